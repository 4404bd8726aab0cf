#pragma once
// The weight-loss entries: the list that outlives the weight-loss window, and the records of
// the file Loss.Dta that keeps it from one run to the next.
//
// Loss.Dta holds two lines per entry, in entry order, with no header and no count: the amount
// as a printed number (" 2 ", "-.75 ") and the date text in double quotes.

#include <string>
#include <string_view>
#include <vector>

#include "common/text_reader.h"

namespace tw {

// The list file's name as it is created; an existing file is found without regard to case.
inline constexpr const char* kLossFile = "Loss.Dta";

// One entry of the list: its date text and its amount in pounds (negative for a loss).
struct LossEntry {
  std::string date;
  float amount = 0;
};

// The weight-loss entries held for the whole run, outside the weight-loss window. The window
// fills them; other views (a chart of the list) read them through lossList().
struct LossList {
  // Entry k at position k, in the order they arrived: the design's LossDates and LossAmounts.
  // They grow as entries arrive, so that no entry is ever dropped.
  std::vector<LossEntry> entries;
  // The sum of the entries' amounts, in single precision.
  float LossTotal = 0;
  // Set once Load List has brought the file in; cleared by the window's Exit, so that the file
  // is not loaded twice into one list.
  bool ListLoaded = false;

  // The number of entries held.
  int LossCount() const { return static_cast<int>(entries.size()); }
  // Appends an entry and adds its amount to the total (the sum rounded to single precision;
  // the entry keeps the amount rounded to single precision).
  void add(std::string date, double amount);
};

// The program's weight-loss list.
LossList& lossList();

// The two lines of one record. A double quote inside the date would end the quoted field early
// and shift every later record, so it is written as an apostrophe.
std::string lossRecord(float amount, std::string_view date);

// Reads the next record: the amount field (an empty line reads as 0), then the date field.
// Throws Failure "Input past end of file" when the file ends before the record is complete.
LossEntry readLossRecord(TextReader& in);

}  // namespace tw
