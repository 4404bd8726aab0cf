/*
 * Moves one cursor, pos_, forward over bytes held in memory and cuts out text fields, numbers or
 * whole lines. A field read throws if nothing is left, takes its value, then lets passSeparator
 * step over what ended it, so the next read starts on the following field. Line numbers and the
 * start of the blank tail are worked out on demand and cached in mutable members, so even const
 * calls change the reader.
 */
#include "common/text_reader.h"

#include <algorithm>
#include <cstring>

#include "common/failure.h"
#include "common/file_io.h"
#include "common/number_text.h"

namespace tw {

namespace {

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

TextReader TextReader::fromFile(const std::filesystem::path& path) {
  return TextReader(readWholeFile(path));
}

bool TextReader::atBlankEnd() const {
  if (blankTail_ == std::string::npos) {
    // For "1,a" with two CR LF after it, the last filled byte is at 2 and the tail starts at 3;
    // text of blanks alone gives 0, so the answer is true at once.
    const size_t last = bytes_.find_last_not_of(" \t\r\n");
    blankTail_ = last == std::string::npos ? 0 : last + 1;
  }
  return pos_ >= blankTail_;
}

size_t TextReader::filledLines() const {
  // Line by line: most lines are found filled at their first byte.
  size_t lines = 0;
  const char* p = bytes_.data();
  const char* const end = p + bytes_.size();
  while (p < end) {
    const void* found = std::memchr(p, '\n', static_cast<size_t>(end - p));
    const char* const stop = found != nullptr ? static_cast<const char*>(found) : end;
    for (; p < stop; ++p) {
      if (*p != ' ' && *p != '\r' && *p != '\t') {
        ++lines;
        break;
      }
    }
    if (stop == end) break;
    // Steps on from the line feed, not from p, which stays at the first filled byte of a counted
    // line.
    p = stop + 1;
  }
  return lines;
}

int TextReader::lineAt(size_t offset) const {
  const size_t end = std::min(offset, bytes_.size());
  if (end < countedTo_) {
    countedTo_ = 0;
    countedLines_ = 1;
  }
  for (; countedTo_ < end; ++countedTo_) {
    const size_t i = countedTo_;
    if (bytes_[i] == '\n' ||
        (bytes_[i] == '\r' && (i + 1 >= bytes_.size() || bytes_[i + 1] != '\n')))
      ++countedLines_;
  }
  return countedLines_;
}

void TextReader::requireMore() const {
  if (atEnd()) throw Failure("Input past end of file");
}

void TextReader::skipBlanks() {
  while (pos_ < bytes_.size() && bytes_[pos_] == ' ') ++pos_;
}

// Consumes the line end at pos_: CR LF, a lone CR or a lone LF.
void TextReader::passLineEnd() {
  if (bytes_[pos_++] == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
}

// Blanks, then one comma or one line end.
void TextReader::passSeparator() {
  skipBlanks();
  // At most one separator goes per call, so "a,,b" keeps its empty middle field.
  if (pos_ >= bytes_.size()) return;
  if (bytes_[pos_] == ',') {
    ++pos_;
  } else if (isLineEnd(bytes_[pos_])) {
    passLineEnd();
  }
}

std::string TextReader::readTextField() {
  return std::string(readTextView());
}

std::string_view TextReader::readTextView() {
  requireMore();
  skipBlanks();
  const size_t size = bytes_.size();
  const std::string_view bytes(bytes_);

  if (pos_ < size && bytes_[pos_] == '"') {
    const size_t start = ++pos_;
    // A doubled quote is no escape: "a""b" reads as two fields, a and b.
    const size_t quote = bytes_.find('"', start);
    pos_ = quote == std::string::npos ? size : quote;
    const std::string_view value = bytes.substr(start, pos_ - start);
    if (pos_ < size) ++pos_;  // the closing quote
    passSeparator();
    return value;
  }

  const size_t start = pos_;
  while (pos_ < size && bytes_[pos_] != ',' && !isLineEnd(bytes_[pos_])) ++pos_;
  std::string_view value = bytes.substr(start, pos_ - start);
  const size_t kept = value.find_last_not_of(' ');
  value = value.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
  passSeparator();
  return value;
}

double TextReader::readNumberField() {
  requireMore();
  skipBlanks();
  const size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != ' ' && bytes_[pos_] != ',' &&
         !isLineEnd(bytes_[pos_])) {
    ++pos_;
  }
  // In "12 ft,5" the number ends at the blank, and "ft" is left for the next read.
  double value = numberValue(std::string_view(bytes_).substr(start, pos_ - start));
  passSeparator();
  return value;
}

std::string TextReader::readLine() {
  requireMore();
  size_t end = bytes_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) end = bytes_.size();
  std::string line = bytes_.substr(pos_, end - pos_);
  pos_ = end;
  if (pos_ < bytes_.size()) passLineEnd();
  return line;
}

std::vector<std::string> TextReader::readLines() {
  std::vector<std::string> lines;
  // Reserved from the lines ahead, so the strings are never moved as the list grows.
  size_t count = 1;
  // Starting from 1 allows for a last line without a line end.
  for (size_t i = pos_; i < bytes_.size(); ++i) {
    if (bytes_[i] == '\n' ||
        (bytes_[i] == '\r' && (i + 1 == bytes_.size() || bytes_[i + 1] != '\n')))
      ++count;
  }
  lines.reserve(count);
  while (!atEnd()) lines.push_back(readLine());
  return lines;
}

}  // namespace tw
