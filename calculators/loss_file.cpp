#include "calculators/loss_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "common/number_text.h"
#include "common/print_line.h"
#include "common/program_state.h"
#include "common/rounding.h"

namespace tw {

LossEntryView LossList::entry(int k) const {
  const Entry& e = entries_[static_cast<size_t>(k)];
  return {std::string_view(lines_).substr(e.start, e.dateSize), e.amount};
}

std::string_view LossList::line(int k) const {
  const size_t start = lineStart(k);
  return std::string_view(lines_).substr(start, lineStart(k + 1) - 1 - start);
}

namespace {

bool holdsLineEnd(std::string_view text) {
  for (const char c : text)
    if (c == '\r' || c == '\n') return true;
  return false;
}

}  // namespace

void LossList::add(std::string_view date, double amount, std::string_view shown) {
  LossTotal = toSingle(LossTotal + amount);
  constexpr std::string_view kBetween = "  =  ";
  const size_t start = lines_.size(), size = date.size() + kBetween.size() + shown.size();
  // One copy of each part into place, with no growth check between them.
  lines_.resize(start + size + 1);
  char* to = lines_.data() + start;
  to = std::copy(date.begin(), date.end(), to);
  to = std::copy(kBetween.begin(), kBetween.end(), to);
  to = std::copy(shown.begin(), shown.end(), to);
  *to = '\n';
  lineEnds_ = lineEnds_ || holdsLineEnd(date) || holdsLineEnd(shown);
  widest_ = std::max(widest_, size);
  entries_.push_back({start, static_cast<uint32_t>(date.size()), toSingle(amount)});
}

void LossList::reserve(size_t entries, size_t bytes) {
  entries_.reserve(entries);
  lines_.reserve(bytes);
}

void LossList::erase(int from, int count) {
  const size_t begin = lineStart(from), end = lineStart(from + count);
  lines_.erase(begin, end - begin);
  const auto first = entries_.begin() + from;
  entries_.erase(first, first + count);
  for (auto e = entries_.begin() + from; e != entries_.end(); ++e) e->start -= end - begin;
  measure();
}

void LossList::clear() {
  lines_.clear();
  entries_.clear();
  widest_ = 0;
  lineEnds_ = false;
  LossTotal = 0;
}

void LossList::measure() {
  widest_ = 0;
  lineEnds_ = false;
  for (int k = 0; k < LossCount(); ++k) {
    const std::string_view text = line(k);
    widest_ = std::max(widest_, text.size());
    lineEnds_ = lineEnds_ || holdsLineEnd(text);
  }
}

int LossList::lineAt(size_t offset) const {
  const auto it = std::upper_bound(entries_.begin(), entries_.end(), offset,
                                   [](size_t o, const Entry& e) { return o < e.start; });
  return static_cast<int>(it - entries_.begin()) - 1;
}

LossList& lossList() {
  static LossList list;
  return list;
}

std::string lossRecord(float amount, std::string_view date) {
  std::string saved(date);
  std::replace(saved.begin(), saved.end(), '"', '\'');
  return PrintLine().number(amount).end() + writeLine({saved});
}

LossEntry readLossRecord(TextReader& in) {
  const LossEntryView record = readLossView(in);
  return {std::string(record.date), record.amount};
}

LossEntryView readLossView(TextReader& in) {
  LossEntryView record;
  record.amount = toSingle(in.readNumberField());
  record.date = in.readTextView();
  return record;
}

void appendLossRecords(TextReader& in, LossList& list) {
  // Two lines a record: the list and its lines grow once. A line is no longer than its
  // record and a few bytes ("  =  " in place of the quotes and line ends, and a number text
  // longer than the file's); room that is never filled is never touched.
  const size_t expected = in.filledLines() / 2;
  list.reserve(static_cast<size_t>(list.LossCount()) + expected,
               list.lines().size() + in.bytes().size() + 8 * expected);
  // A list of weekly changes holds a few dozen amounts over and over, so each amount's
  // number text is made once for as long as its slot keeps it.
  struct Shown {
    uint32_t bits = 0;
    bool made = false;
    std::string text;
  };
  std::array<Shown, 256> shown;
  // Blank lines after the last record, as editors leave them, end the file cleanly.
  while (!in.atBlankEnd()) {
    const LossEntryView record = readLossView(in);
    const auto bits = std::bit_cast<uint32_t>(record.amount);
    Shown& slot = shown[(bits * 2654435769U) >> 24];
    if (!slot.made || slot.bits != bits) slot = {bits, true, numberText(record.amount)};
    list.add(record.date, record.amount, slot.text);
  }
}

const ProgramStateReset resetLossList{[] { lossList() = LossList{}; }};

}  // namespace tw
