#pragma once
// The weight-loss entries: the list that outlives the weight-loss window, and the records of
// the file Loss.Dta that keeps it from one run to the next.
//
// Loss.Dta holds two lines per entry, in entry order, with no header and no count: the amount
// as a printed number (" 2 ", "-.75 ") and the date text in double quotes. Blank lines after
// the last record end the file cleanly; a file of nothing else holds no entry.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_reader.h"

namespace tw {

// The list file's name as it is created; an existing file is found without regard to case.
inline constexpr const char* kLossFile = "Loss.Dta";

// One record of the file: its date text and its amount in pounds (negative for a loss).
struct LossEntry {
  std::string date;
  float amount = 0;
};

// One entry of the list as it holds it: its date text, a view into the list's lines, and its
// amount.
struct LossEntryView {
  std::string_view date;
  float amount = 0;
};

// The weight-loss entries held for the whole run, outside the weight-loss window. The window
// fills them and lists them; other views (a chart of the list) read them through lossList().
// Each entry is kept as its list line, the date text, "  =  " and the amount as the list
// shows it, one line after another with a line end after each, and beside it where its line
// starts, the date's length and the amount: a few bytes an entry instead of strings.
class LossList {
 public:
  // The number of entries held: the design's LossCount.
  int LossCount() const { return static_cast<int>(entries_.size()); }
  // Entry k at position k, in the order they arrived: the design's LossDates and LossAmounts.
  // They grow as entries arrive, so that no entry is ever dropped.
  LossEntryView entry(int k) const;
  // Entry k's list line.
  std::string_view line(int k) const;

  // Appends an entry and adds its amount to the total (the sum rounded to single precision;
  // the entry keeps the amount rounded to single precision). Its line shows `shown` for the
  // amount: the text it was typed as, or the number text of the amount read.
  void add(std::string_view date, double amount, std::string_view shown);
  // Room for this many entries in all and their lines' bytes, so that a list filled from a
  // file grows once.
  void reserve(size_t entries, size_t bytes);
  // Takes out `count` entries from position `from`; the total is left as it is.
  void erase(int from, int count);
  // No entries and a total of 0; ListLoaded stays.
  void clear();

  // Every line, each followed by a line end; where line k starts in it (k up to LossCount(),
  // which gives the end); the line an offset of it lies in; the longest line's length; and
  // whether a date holds a line end of its own, so that the lines do not split at line ends.
  std::string_view lines() const { return lines_; }
  size_t lineStart(int k) const {
    return k < LossCount() ? entries_[static_cast<size_t>(k)].start : lines_.size();
  }
  int lineAt(size_t offset) const;
  int widest() const { return static_cast<int>(widest_); }
  bool lineEnds() const { return lineEnds_; }

  // The sum of the entries' amounts, in single precision.
  float LossTotal = 0;
  // Set once Load List has brought the file in; cleared by the window's Exit, so that the file
  // is not loaded twice into one list.
  bool ListLoaded = false;

 private:
  struct Entry {
    size_t start;
    uint32_t dateSize;
    float amount;
  };
  // The longest line and the line ends, found again after entries are taken out.
  void measure();

  std::string lines_;
  std::vector<Entry> entries_;
  size_t widest_ = 0;
  bool lineEnds_ = false;
};

// The program's weight-loss list.
LossList& lossList();

// The two lines of one record. A double quote inside the date would end the quoted field early
// and shift every later record, so it is written as an apostrophe.
std::string lossRecord(float amount, std::string_view date);

// Reads the next record: the amount field (an empty line reads as 0), then the date field.
// Throws Failure "Input past end of file" when the file ends before the record is complete.
LossEntry readLossRecord(TextReader& in);
// The same record with its date as a view into the reader's bytes.
LossEntryView readLossView(TextReader& in);

// Appends every record left in the reader to the list, each line showing the number text of
// its amount, until only blank lines are left. A failure (a record cut short) comes after the
// records before it were added.
void appendLossRecords(TextReader& in, LossList& list);

}  // namespace tw
