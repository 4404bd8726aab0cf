#pragma once
// A meal as the calculator holds it, its lines, and the entry it makes in the meal log
// CALCALC.LOG. Nothing here knows a window: the calculator asks, prints and reports.

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The meal log's name as it is created; an existing log is found without regard to case.
inline constexpr const char* kMealLogFile = "CALCALC.LOG";

// The number texts of one item's calories and fat: the box values times the units, in
// double precision.
struct ItemAmounts {
  std::string calories;
  std::string fat;
};
ItemAmounts itemAmounts(std::string_view caloriesBox, std::string_view fatBox,
                        std::string_view unitsBox);

// A line of the meal list, from the item, calories, fat and units boxes as typed:
// item + " = " + calories + "c, " + fat + "f,(" + units + " units)".
std::string MealLine(std::string_view itemBox, std::string_view caloriesBox,
                     std::string_view fatBox, std::string_view unitsBox);

// The meal at the moment an operation runs, taken from the calculator's controls.
struct Meal {
  std::string name;  // the meal box
  std::string date;  // the date box
  std::vector<std::string> lines;
  std::string totalCalories;  // the total calories label
  std::string totalFat;       // the total fat box
};

// The bytes of one log entry: heading, empty line, the meal lines, the totals line and a
// line of 60 hyphens, each ended by CR LF.
std::string logEntry(const Meal& meal);

// The lines of the meal printout: the entry's lines under another heading ("List of Foods &
// Calories for " where the log says "List of Foods/Calories/Fats for "), without the hyphens.
std::vector<std::string> mealPrintLines(const Meal& meal);

// Appends the meal's entry to CALCALC.LOG, creating it when missing. The entry is written
// whole or not at all: when the write fails the log is left as it was and a Failure is thrown
// ("Disk full writing CALCALC.LOG").
void appendMealToLog(const Meal& meal);

// True when CALCALC.LOG exists, that is once a meal has been added to it.
bool mealLogExists();

}  // namespace tw
