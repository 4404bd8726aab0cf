#pragma once
// The weight-loss list Loss.Dta as CSV for a spreadsheet: one row per entry, in file order.
//
//   entry,date_text,date,change_lb,total_lb
//   1,"Dec 21, 2026",2026-12-21,-0.75,-0.75
//
// The date is the ISO form of the date text when that is exactly the program's own form and a
// real date, else empty; the amount and the running total are single-precision values, summed
// as the weight-loss window sums them.

#include <string>

namespace tw {

struct WeightExport {
  std::string csv;    // the header row and a row for every complete entry
  int cutAtLine = 0;  // the line of an entry that the file ends inside, or 0
};

// Blank lines after the last entry are none (an emptied list is a single empty line).
WeightExport exportWeights(std::string lossBytes);

}  // namespace tw
