#include "common/print_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

TEST(PrintLine, ItemsAndZones) {
  PrintLine p;
  EXPECT_EQ(p.text("Total").zone().number(5).end(), "Total" + std::string(9, ' ') + " 5 \r\n");
  // A zone move from the start of a line, and from text ending exactly at a zone start.
  EXPECT_EQ(p.zone().text("x").end(), std::string(14, ' ') + "x\r\n");
  EXPECT_EQ(p.text("12345678901234").zone().text("y").end(),
            "12345678901234" + std::string(14, ' ') + "y\r\n");
  EXPECT_EQ(p.text("123456789012345").zone().text("z").end(),
            "123456789012345" + std::string(13, ' ') + "z\r\n");
  EXPECT_EQ(p.end(), "\r\n");  // the empty line
}

TEST(PrintLine, ColumnMoves) {
  PrintLine p;
  // The shopper's checklist line: nine blanks, the number text, the box and the item.
  EXPECT_EQ(p.column(10).number(1).text("[____] ").text("Milk").end(),
            std::string(10, ' ') + "1 [____] Milk\r\n");
  EXPECT_EQ(p.text("ab").column(3).text("c").end(), "abc\r\n");
  EXPECT_EQ(p.text("abcdef").column(3).text("x").end(), "abcdef\r\n  x\r\n");
  EXPECT_EQ(p.column(0).text("y").end(), "y\r\n");
}

TEST(PrintLine, JoinedStatementsKeepTheColumn) {
  PrintLine p;
  EXPECT_EQ(p.text("Week").number(1).endJoined(), "Week 1 ");
  EXPECT_EQ(p.currentColumn(), 8);
  EXPECT_EQ(p.zone().text("x").end(), std::string(7, ' ') + "x\r\n");
  EXPECT_EQ(p.currentColumn(), 1);
  // A carriage return inside a text item starts the column afresh; a line feed does not move it.
  p.text("abc\r\nde");
  EXPECT_EQ(p.currentColumn(), 3);
}

TEST(WriteLine, QuotedForm) {
  EXPECT_EQ(writeLine({"Salt, iodized", 2.5}), "\"Salt, iodized\",2.5\r\n");
  EXPECT_EQ(writeLine({"Dec 21, 2026", -0.75, 0, 1400}), "\"Dec 21, 2026\",-.75,0,1400\r\n");
  EXPECT_EQ(writeLine({WriteItem::doubleNumber(1.0 / 3), 1.0 / 3}),
            ".333333333333333,.3333333\r\n");
  std::string owned = "owned";
  std::vector<WriteItem> items{owned, std::string("temporary"), 2e7};
  EXPECT_EQ(writeLine(items), "\"owned\",\"temporary\",2E+07\r\n");
}

}  // namespace
}  // namespace tw
