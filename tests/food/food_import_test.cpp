// Foods from a spreadsheet's CSV into the food file: the records in the file's own form, read
// back by the calculator's reader, and every refusal with its line.

#include "food/food_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

// Reads the file back through readFoodRecords, so the lines compared are those the calculator
// would show; cutShort is not looked at here.
std::vector<std::string> listLines(const std::string& foodFile) {
  std::vector<std::string> lines;
  for (const FoodRecord& food : readFoodRecords(foodFile).records)
    lines.push_back(foodListLine(food));
  return lines;
}

TEST(FoodImport, SpreadsheetRowsBecomeRecordsTheCalculatorReads) {
  // The columns stand out of order, in mixed case and beside an extra Notes column, after a UTF-8
  // byte order mark. The row of bare commas is skipped rather than refused for its empty name.
  const std::string csv =
      "\xEF\xBB\xBFNotes,FAT,Name,Calories\r\n"
      "from the box,2.50,  Oat bran muffin ,80.5\r\n"
      ",,,\r\n"
      "\"two\r\nlines\",0,\"Crackers, whole wheat\",120\r\n"
      ",\" 0.5 \",\"Tea, \"\"green\"\" style\",0\r\n";
  const FoodImport bad = importFoods(csv, "");
  ASSERT_EQ(bad.refusals.size(), 1u);  // the quote inside the last name
  // Lines are counted as in the text, not as rows: the header is 1, the muffin 2, the bare commas
  // 3, the quoted note takes 4 and 5, so the tea stands on 6.
  EXPECT_EQ(bad.refusals[0].line, 6);

  // Cuts the csv where its last row starts and puts in the same tea without quotes in its name, so
  // the other rows are tested unchanged.
  const std::string good = csv.substr(0, csv.rfind(",\" 0.5")) + ", 0.5 ,Tea (green),0\r\n";
  // The import has to supply the CR LF itself, or the first new name would run on from the last
  // .5.
  const std::string existing = "Apple,80,80,.5,.5";  // its last line has no line end
  const FoodImport out = importFoods(good, existing);
  ASSERT_TRUE(out.refusals.empty()) << out.refusals[0].reason;
  // Each number is written twice, as text and as value, in the file's own form: 2.50 becomes 2.5
  // and 0.5 becomes .5. Names are trimmed and quoted, with or without a comma.
  EXPECT_EQ(out.foodFile,
            "Apple,80,80,.5,.5\r\n"
            "\"Oat bran muffin\",80.5,80.5,2.5,2.5\r\n"
            "\"Crackers, whole wheat\",120,120,0,0\r\n"
            "\"Tea (green)\",0,0,.5,.5\r\n");
  EXPECT_EQ(listLines(out.foodFile),
            (std::vector<std::string>{"Apple @ 80 & .5", "Oat bran muffin @ 80.5 & 2.5",
                                      "Crackers, whole wheat @ 120 & 0", "Tea (green) @ 0 & .5"}));
  // 19 is the 17 characters of the Apple record plus the CR LF added after it; with no existing
  // file nothing comes before the first new record.
  EXPECT_EQ(importFoods(good, "").foodFile, out.foodFile.substr(19));
  // More digits than the file keeps: the food's value is the one its 7 digits read back as.
  const FoodImport longer = importFoods("name,calories,fat\r\nBig,123456789,0.123456789\r\n", "");
  ASSERT_EQ(longer.foods.size(), 1u);
  EXPECT_EQ(longer.foodFile, "\"Big\",1.234568E+08,1.234568E+08,.1234568,.1234568\r\n");
  EXPECT_EQ(longer.foods[0].CaloriesPerUnit,
            readFoodRecords(longer.foodFile).records[0].CaloriesPerUnit);
  // A last line ending in a bare LF is kept as it is: 17 characters and the LF make 18.
  EXPECT_EQ(importFoods(good, "Apple,80,80,.5,.5\n").foodFile.substr(0, 18), "Apple,80,80,.5,.5\n");
}

TEST(FoodImport, RefusalsNameTheirLine) {
  const std::string header = "name,calories,fat\r\n";
  const struct {
    const char* what;
    std::string csv;
    int line;
    std::string reason;
  } cases[] = {
      {"no header", "", 1,
       "no header: the first line must name the columns name, calories and fat"},
      {"a column missing", "name,kcal,fat\r\nApple,1,1\r\n", 1,
       "the header names no calories column"},
      {"a column twice", "name,calories,fat,Name\r\n", 1, "the header names name more than once"},
      {"empty name", header + "Apple,1,1\r\n  ,80,1\r\n", 3, "the name is empty"},
      {"not printable", header + "Cr\xE8me,80,1\r\n", 2,
       "the name holds a character that is not printable ASCII"},
      {"a tab", header + "a\tb,80,1\r\n", 2,
       "the name holds a character that is not printable ASCII"},
      {"a quote", header + "\"6\"\" sub\",80,1\r\n", 2,
       "the name holds a double quote, which the food file cannot keep"},
      {"empty number", header + "Apple,,1\r\n", 2, "calories is empty"},
      {"a comma decimal", header + "Apple,\"1,5\",1\r\n", 2, "calories is not a plain number: 1,5"},
      {"an exponent", header + "Apple,80,1e3\r\n", 2, "fat is not a plain number: 1e3"},
      {"a word", header + "Apple,80,some\r\n", 2, "fat is not a plain number: some"},
      {"two points", header + "Apple,1.2.3,1\r\n", 2, "calories is not a plain number: 1.2.3"},
      {"a minus alone", header + "Apple,-,1\r\n", 2, "calories is not a plain number: -"},
      {"negative", header + "Apple,-80,1\r\n", 2, "calories is negative: -80"},
      {"too large", header + "Apple,1" + std::string(40, '0') + ",1\r\n", 2,
       "calories is too large: 1" + std::string(40, '0')},
      {"too long a list line", header + "\"Bran muffin with raisins, large\",180,5\r\n", 2,
       "the food list line \"Bran muffin with raisins, large @ 180 & 5\" would be 41 "
       "characters, more than 36"},
      {"an open quote", header + "Apple,1,1\r\n\"Pear,1,1\r\n", 3, "a quoted field is not closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FoodImport out = importFoods(c.csv, "Apple,80,80,.5,.5\r\n");
    // Exactly one refusal also shows that the good rows beside a bad one are not reported.
    ASSERT_EQ(out.refusals.size(), 1u);
    EXPECT_EQ(out.refusals[0].line, c.line);
    EXPECT_EQ(out.refusals[0].reason, c.reason);
    // One refusal withholds the whole output, the existing Apple record included, so no partly
    // extended file is handed back.
    EXPECT_TRUE(out.foodFile.empty());
  }
  // Exactly 36 characters is allowed; every bad row is named, not only the first.
  EXPECT_TRUE(importFoods(header + "Bran muffins with raisins!,180,5\r\n", "").refusals.empty());
  // A is negative and the last name is empty; B between them is good and adds no refusal.
  EXPECT_EQ(importFoods(header + "A,-1,0\r\nB,1,1\r\n,1,1\r\n", "").refusals.size(), 2u);
}

TEST(FoodImport, AFoodFileThatEndsInsideAFoodIsNotAddedTo) {
  const FoodImport out =
      importFoods("name,calories,fat\r\nPear,100,0\r\n", "Apple,80,80,.5,.5\r\nBagel,200,200\r\n");
  ASSERT_EQ(out.refusals.size(), 1u);
  EXPECT_EQ(out.refusals[0].line, 0);
  EXPECT_EQ(out.refusals[0].reason,
            "it ends inside a food at line 2; mend that line before adding foods");
  EXPECT_TRUE(out.foodFile.empty());
}

}  // namespace
}  // namespace tw
