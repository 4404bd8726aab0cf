#include "calculators/loss_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/number_text.h"
#include "common/rounding.h"

namespace tw {
namespace {

// Amounts that repeat and amounts that share a slot of the reader's number texts: every line
// still shows its own amount's number text, and the total is the running sum.
TEST(LossFile, AppendedRecordsShowEachAmountsNumberText) {
  std::string bytes;
  std::vector<float> amounts;
  for (int k = 0; k < 600; ++k) {
    const float amount = k % 5 == 0 ? -0.75F : static_cast<float>((k * 37) % 401 - 200) / 8;
    amounts.push_back(amount);
    bytes += numberText(amount) + " \r\n\"Day " + std::to_string(k) + "\"\r\n";
  }
  bytes += "\r\n";
  LossList list;
  list.add("Hand", -1, "-1.0");
  TextReader in(bytes);
  appendLossRecords(in, list);
  ASSERT_EQ(list.LossCount(), 601);
  float total = -1;
  for (int k = 0; k < 600; ++k) {
    const float amount = amounts[static_cast<size_t>(k)];
    EXPECT_EQ(list.line(k + 1), "Day " + std::to_string(k) + "  =  " + numberText(amount));
    EXPECT_EQ(list.entry(k + 1).amount, amount);
    total = toSingle(total + static_cast<double>(amount));
  }
  EXPECT_EQ(list.LossTotal, total);
  EXPECT_EQ(list.line(0), "Hand  =  -1.0");
}

// Taking entries out closes the lines up: each line, the block's offsets, the widest line and
// whether a date holds a line end all follow.
TEST(LossFile, ErasedEntriesLeaveTheOthersLinesWhole) {
  LossList list;
  list.add("a", 1, " 1");
  list.add("a much longer date", -2, "-2");
  list.add("b\r\nc", 3, " 3");
  list.add("d", 4, " 4");
  EXPECT_TRUE(list.lineEnds());
  EXPECT_EQ(list.widest(), 25);
  list.erase(1, 2);
  ASSERT_EQ(list.LossCount(), 2);
  EXPECT_EQ(list.lines(), "a  =   1\nd  =   4\n");
  EXPECT_EQ(list.entry(1).date, "d");
  EXPECT_EQ(list.entry(1).amount, 4.0F);
  EXPECT_EQ(list.lineStart(1), 9u);
  EXPECT_EQ(list.lineStart(2), 18u);
  EXPECT_EQ(list.lineAt(12), 1);
  EXPECT_EQ(list.widest(), 8);
  EXPECT_FALSE(list.lineEnds());
  list.clear();
  EXPECT_EQ(list.LossCount(), 0);
  EXPECT_EQ(list.LossTotal, 0.0F);
}

}  // namespace
}  // namespace tw
