/*
 * Builds printed lines and comma-separated write lines as byte strings. Print items gather in one
 * buffer beside a running column, from which zones and column moves work out their blanks, and
 * ending a statement hands the buffer over.
 */
#include "common/print_line.h"

namespace tw {

PrintLine& PrintLine::text(std::string_view s) {
  out_ += s;
  for (char c : s) {
    if (c == '\r') {
      column_ = 1;
    } else if (c != '\n') {
      ++column_;
    }
  }
  return *this;
}

PrintLine& PrintLine::number(double value, Precision p) {
  return text(printedNumber(value, p));
}

PrintLine& PrintLine::zone() {
  // Integer division finds the current zone: at column 20, 19 / 14 is 1, so the target is 29.
  blanksTo(((column_ - 1) / 14 + 1) * 14 + 1);
  return *this;
}

PrintLine& PrintLine::column(int n) {
  if (n < 1) n = 1;
  // Already at n, neither a line end nor blanks are added.
  if (column_ > n) newLine();
  blanksTo(n);
  return *this;
}

std::string PrintLine::end() {
  newLine();
  return endJoined();
}

std::string PrintLine::endJoined() {
  std::string bytes;
  // The swap empties out_ for the next statement and leaves column_ alone.
  bytes.swap(out_);
  return bytes;
}

void PrintLine::newLine() {
  out_ += "\r\n";
  column_ = 1;
}

void PrintLine::blanksTo(int n) {
  if (n > column_) {
    out_.append(static_cast<size_t>(n - column_), ' ');
    column_ = n;
  }
}

std::string WriteItem::written() const {
  if (isText_) return '"' + text_ + '"';
  std::string s = numberText(value_, precision_);
  // front() needs a non-empty number text.
  if (s.front() == ' ') s.erase(0, 1);
  return s;
}

std::string writeLine(std::initializer_list<WriteItem> items) {
  return writeLine(std::span<const WriteItem>(items.begin(), items.size()));
}

std::string writeLine(std::span<const WriteItem> items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += items[i].written();
  }
  return out + "\r\n";
}

}  // namespace tw
