// Reading the meal log back: every entry the calculator writes comes back whole, meal lines
// come apart at the right " = ", and a hand-edited log keeps its good entries while each line
// that fits nowhere is reported with its line number.

#include "food/meal_log_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "food/meal_log.h"

namespace tw {
namespace {

struct SplitCase {
  const char* line;
  bool fits;
  MealLineParts parts;
};

TEST(MealLogFile, SplitsMealLines) {
  const std::vector<SplitCase> cases = {
      {"Apple =  160c,  1f,(2 units)", true, {"Apple", " 160", " 1", "2"}},
      {"Apple =  80c,  .5f,(2 cups units)", true, {"Apple", " 80", " .5", "2 cups"}},
      {" =  0c,  0f,( units)", true, {"", " 0", " 0", ""}},
      // The item may hold " = ", the units anything at all.
      {"Tea = hot =  2c,  0f,(1 units)", true, {"Tea = hot", " 2", " 0", "1"}},
      {"Pie =  300c,  12f,(1 = c units)", true, {"Pie", " 300", " 12", "1 = c"}},
      // The last " = " that leaves a well-formed rest wins, even inside what was the units.
      {"Pie =  1c,  2f,(x = c, f,( units)", true, {"Pie =  1c,  2f,(x", "", "", ""}},
      {"Soup = 1c, 2 =  5c,  1f,(1 units)", true, {"Soup = 1c, 2", " 5", " 1", "1"}},
      {"Apple = 80c, .5f,(1 unit)", false, {}},
      {"Apple  80c,  .5f,(1 units)", false, {}},
      {"Apple =  80c  .5f,(1 units)", false, {}},
      {"Apple =  80c,  .5f(1 units)", false, {}},
      {" units)", false, {}},
      {"", false, {}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<MealLineParts> parts = splitMealLine(c.line);
    ASSERT_EQ(parts.has_value(), c.fits);
    if (!parts) continue;
    EXPECT_EQ(parts->item, c.parts.item);
    EXPECT_EQ(parts->calories, c.parts.calories);
    EXPECT_EQ(parts->fat, c.parts.fat);
    EXPECT_EQ(parts->units, c.parts.units);
  }
}

// What the calculator appends, read back: each meal, its lines as typed, its totals.
TEST(MealLogFile, ReadsBackWhatTheCalculatorWrites) {
  const std::vector<Meal> meals = {
      {"Lunch",
       "Dec 21, 2026",
       {MealLine("Apple", " 80", " .5", "1"), MealLine("Bagel", " 200", " 2", "2")},
       " 480",
       " 4"},
      {"Breakfast", "Dec 22, 2026", {MealLine("Apple", " 80", " .5", "2 cups")}, " 160", " 1"},
      // A new meal added at once: no lines, empty totals.
      {"Snack", "Dec 22, 2026", {}, "", ""},
      // Names and items that hold the separators themselves.
      {"Lunch on the go", "Dec 23, 2026", {MealLine("Tea = hot", "2", "0", "1")}, "2", "0"},
      {"", "", {MealLine("", "", "", "")}, " 0", " 0"},
  };
  std::string bytes;
  for (const Meal& meal : meals) bytes += logEntry(meal);
  ASSERT_EQ(meals[0].lines[0], "Apple =  80c,  .5f,(1 units)");

  const MealLog log = readMealLog(bytes);
  EXPECT_TRUE(log.problems.empty());
  ASSERT_EQ(log.entries.size(), meals.size());
  int line = 1;
  for (size_t i = 0; i < meals.size(); ++i) {
    const MealLogEntry& entry = log.entries[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(entry.line, line);
    EXPECT_EQ(entry.meal, meals[i].name);
    EXPECT_EQ(entry.dateText, meals[i].date);
    EXPECT_TRUE(entry.hasTotals);
    EXPECT_EQ(entry.totalCalories, meals[i].totalCalories);
    EXPECT_EQ(entry.totalFat, meals[i].totalFat);
    EXPECT_TRUE(entry.closed);
    ASSERT_EQ(entry.lines.size(), meals[i].lines.size());
    for (size_t k = 0; k < entry.lines.size(); ++k) {
      const MealLineParts& p = entry.lines[k].parts;
      EXPECT_EQ(entry.lines[k].line, line + 2 + static_cast<int>(k));
      EXPECT_EQ(p.item + " = " + p.calories + "c, " + p.fat + "f,(" + p.units + " units)",
                meals[i].lines[k]);
    }
    line += 4 + static_cast<int>(meals[i].lines.size());
  }
  EXPECT_EQ(log.entries[2].totalFat, "");
  EXPECT_EQ(log.entries[3].lines[0].parts.item, "Tea = hot");
  EXPECT_EQ(log.entries[3].lines[0].parts.calories, " 2");
}

TEST(MealLogFile, HandEditedLogKeepsItsGoodLinesAndReportsTheRest) {
  // Edited on Linux (LF ends), an entry without its empty line and totals, a note typed in,
  // a meal line moved below the hyphens, a doubled totals line, a last line without its end.
  const std::string bytes =
      "List of Foods/Calories/Fats for Lunch on Dec 21, 2026\n"         // 1
      "\n"                                                              // 2
      "Apple =  80c,  .5f,(1 units)\n"                                  // 3
      "  remember: less butter\n"                                       // 4
      "Bagel =  400c,  4f,(2 units)\n"                                  // 5
      "Total calories =  480 ---  Total Fats =  4\n"                    // 6
      "Pear =  100c,  0f,(1 units)\n"                                   // 7
      "Total calories =  580 ---  Total Fats =  4\n"                    // 8
      "------------------------------------------------------------\n"  // 9
      "Egg =  78c,  5f,(1 units)\n"                                     // 10
      "\n"                                                              // 11
      "List of Foods/Calories/Fats for Dinner on Dec 21, 2026\r\n"      // 12
      "Rice =  200c,  .4f,(1 units)\r\n"                                // 13
      "List of Foods/Calories/Fats for Snack on Dec 22, 2026\r\n"       // 14
      "Total calories =  0 ---  Total Fats =  0\r\n"                    // 15
      "Nuts =  170c,  15f,(1 units)";                                   // 16
  const MealLog log = readMealLog(bytes);

  ASSERT_EQ(log.entries.size(), 3u);
  const MealLogEntry& lunch = log.entries[0];
  EXPECT_EQ(lunch.meal, "Lunch");
  ASSERT_EQ(lunch.lines.size(), 3u);
  EXPECT_EQ(lunch.lines[1].parts.item, "Bagel");
  EXPECT_EQ(lunch.lines[2].line, 7);
  EXPECT_EQ(lunch.totalCalories, " 480");
  EXPECT_TRUE(lunch.closed);
  const MealLogEntry& dinner = log.entries[1];
  EXPECT_EQ(dinner.line, 12);
  ASSERT_EQ(dinner.lines.size(), 1u);
  EXPECT_FALSE(dinner.hasTotals);
  EXPECT_FALSE(dinner.closed);
  const MealLogEntry& snack = log.entries[2];
  ASSERT_EQ(snack.lines.size(), 1u);
  EXPECT_EQ(snack.lines[0].line, 16);
  EXPECT_EQ(snack.lines[0].parts.units, "1");

  ASSERT_EQ(log.problems.size(), 3u);
  EXPECT_EQ(log.problems[0].line, 4);
  EXPECT_EQ(log.problems[0].reason, "not a meal line");
  EXPECT_EQ(log.problems[0].text, "  remember: less butter");
  EXPECT_EQ(log.problems[1].line, 8);
  EXPECT_EQ(log.problems[1].reason, "a second totals line");
  EXPECT_EQ(log.problems[2].line, 10);
  EXPECT_EQ(log.problems[2].reason, "meal line outside an entry");
}

TEST(MealLogFile, HeadingsAndTotalsThatDoNotFit) {
  const MealLog log = readMealLog(
      "Total calories = ---  Total Fats =  4\r\n"
      "List of Foods/Calories/Fats for Lunch\r\n"
      "List of Foods/Calories/Fats for on Dec 21, 2026\r\n"
      "List of Foods & Calories for Lunch on Dec 21, 2026\r\n"
      "List of Foods/Calories/Fats for  on \r\n");
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].line, 5);
  EXPECT_EQ(log.entries[0].meal, "");
  EXPECT_EQ(log.entries[0].dateText, "");
  ASSERT_EQ(log.problems.size(), 4u);
  EXPECT_EQ(log.problems[0].reason, "not a meal line");
  EXPECT_EQ(log.problems[3].line, 4);
}

}  // namespace
}  // namespace tw
