#pragma once
// A meal as the calculator holds it, its lines, and what is done with it: appended to the
// meal log CALCALC.LOG, printed, and the log shown or printed.

#include <string>
#include <string_view>
#include <vector>

#include "facility/app.h"

namespace tw {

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

// Asks Yes or No, then appends the meal's entry to CALCALC.LOG, creating it when missing.
// The entry is written whole or not at all: when the write fails the log is left as it was
// and a message box says so.
void AppendMealToLog(App& app, const Meal& meal);

// Asks Yes or No, then prints the meal on the printer stream and ends the document.
void PrintMeal(App& app, const Meal& meal);

// Shows CALCALC.LOG in the document viewer.
void ShowLogFile(App& app);

// Asks, then copies CALCALC.LOG to a printer file channel and ends the document. Before
// any meal was added there is no log: a message box says so and nothing is printed.
void PrintLogFile(App& app);

}  // namespace tw
