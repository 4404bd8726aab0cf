#pragma once
// The weight-loss entries: program-wide tables that outlive the weight-loss window, and the
// records of the file Loss.Dta that keeps them from one run to the next.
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

// Entry k's date text and amount in pounds (negative for a loss) at position k. The tables
// start with room for 201 entries and grow as more arrive, so that no entry is ever dropped.
inline std::vector<std::string> LossDates(201);
inline std::vector<float> LossAmounts(201);
// The number of entries held, at positions 0 to LossCount - 1.
inline int LossCount = 0;
// The sum of the entries' amounts, in single precision.
inline float LossTotal = 0;
// Set once Load List has brought the file in; cleared by the window's Exit, so that the file is
// not loaded twice into one list.
inline bool ListLoaded = false;

// Puts an entry at position `at` of both tables, growing them when needed.
void storeLossEntry(int at, std::string date, float amount);

// The two lines of one record. A double quote inside the date would end the quoted field early
// and shift every later record, so it is written as an apostrophe.
std::string lossRecord(float amount, std::string_view date);

struct LossRecord {
  float amount = 0;
  std::string date;
};

// Reads the next record: the amount field (an empty line reads as 0), then the date field.
// Throws Failure "Input past end of file" when the file ends before the record is complete.
LossRecord readLossRecord(TextReader& in);

}  // namespace tw
