// The weight-loss list as CSV: the entries of a saved list with their running total, and a
// file that ends inside an entry.

#include "calculators/weight_export.h"

#include <gtest/gtest.h>

#include <string>

#include "calculators/loss_file.h"

namespace tw {
namespace {

TEST(WeightExport, EntriesOfASavedListWithTheirRunningTotal) {
  const std::string saved = lossRecord(-0.75F, "Dec 21, 2026") + lossRecord(2, "Dec 28, 2026") +
                            lossRecord(-3.1F, "week 3, at last") + lossRecord(0, "Jan 4, 2027");
  const WeightExport out = exportWeights(saved + "\r\n\r\n");
  EXPECT_EQ(out.csv,
            "entry,date_text,date,change_lb,total_lb\r\n"
            "1,\"Dec 21, 2026\",2026-12-21,-0.75,-0.75\r\n"
            "2,\"Dec 28, 2026\",2026-12-28,2,1.25\r\n"
            "3,\"week 3, at last\",,-3.1,-1.85\r\n"
            "4,\"Jan 4, 2027\",2027-01-04,0,-1.85\r\n");
  EXPECT_EQ(out.cutAtLine, 0);
}

TEST(WeightExport, EmptiedAndCutShortLists) {
  const std::string header = "entry,date_text,date,change_lb,total_lb\r\n";
  EXPECT_EQ(exportWeights("").csv, header);
  EXPECT_EQ(exportWeights("\r\n").csv, header);  // what Delete List leaves
  const WeightExport cut = exportWeights(lossRecord(1, "Dec 21, 2026") + "-2 \r\n");
  EXPECT_EQ(cut.csv, header + "1,\"Dec 21, 2026\",2026-12-21,1,1\r\n");
  EXPECT_EQ(cut.cutAtLine, 3);
}

}  // namespace
}  // namespace tw
