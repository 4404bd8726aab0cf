// The meal log as CSV: a row per meal line with the heading's meal and date, the numbers as
// values, hand edits left out and reported.

#include "food/meal_export.h"

#include <gtest/gtest.h>

#include <string>

#include "food/meal_log.h"

namespace tw {
namespace {

TEST(MealExport, RowsOfEveryMealLineInLogOrder) {
  const std::string log =
      logEntry({"Lunch",
                "Dec 21, 2026",
                {MealLine("Apple", " 80", " .5", "2"),
                 MealLine("Milk, skim \"fresh\"", "83", ".2", "1 cup")},
                " 326",
                " 1.2"}) +
      logEntry({"Snack", "Dec 22, 2026", {}, "", ""}) +
      logEntry({"Late, late dinner",
                "Feb 30, 2026",
                {MealLine(" Rice", "1E+20", "-.75", "1")},
                " 1E+20",
                "-.75"}) +
      "my own note\r\n" +
      logEntry({"Tea", "tomorrow", {MealLine("Tea", "1", "0", "1")}, " 1", " 0"});
  const MealExport out = exportMeals(log);
  EXPECT_EQ(out.csv,
            "date,date_text,meal,item,units,calories,fat\r\n"
            "2026-12-21,\"Dec 21, 2026\",Lunch,Apple,2,160,1\r\n"
            "2026-12-21,\"Dec 21, 2026\",Lunch,\"Milk, skim \"\"fresh\"\"\",1 cup,83,0.2\r\n"
            ",\"Feb 30, 2026\",\"Late, late dinner\",\" Rice\",1,1e+20,-0.75\r\n"
            ",tomorrow,Tea,Tea,1,1,0\r\n");
  ASSERT_EQ(out.problems.size(), 1u);
  EXPECT_EQ(out.problems[0].line, 16);
  EXPECT_EQ(out.problems[0].reason, "not a meal line");
  EXPECT_EQ(out.problems[0].text, "my own note");
  EXPECT_EQ(exportMeals("").csv, "date,date_text,meal,item,units,calories,fat\r\n");
}

}  // namespace
}  // namespace tw
