#include "calculators/loss_file.h"

#include <algorithm>
#include <utility>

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

void LossList::add(std::string_view date, double amount, std::string_view shown) {
  LossTotal = toSingle(LossTotal + amount);
  const size_t start = lines_.size();
  lines_ += date;
  lines_ += "  =  ";
  lines_ += shown;
  const std::string_view line = std::string_view(lines_).substr(start);
  lineEnds_ = lineEnds_ || line.find_first_of("\r\n") != std::string_view::npos;
  widest_ = std::max(widest_, line.size());
  lines_ += '\n';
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
    lineEnds_ = lineEnds_ || text.find_first_of("\r\n") != std::string_view::npos;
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

const ProgramStateReset resetLossList{[] { lossList() = LossList{}; }};

}  // namespace tw
