#include "food/meal_log.h"

#include <filesystem>

#include "common/failure.h"
#include "common/file_io.h"
#include "common/number_text.h"
#include "facility/app.h"
#include "shell/dialogs.h"
#include "shell/doc1form.h"

namespace tw {

namespace {

constexpr const char* kLogFile = "CALCALC.LOG";

}  // namespace

ItemAmounts itemAmounts(std::string_view caloriesBox, std::string_view fatBox,
                        std::string_view unitsBox) {
  const double units = numberValue(unitsBox);
  return {numberText(numberValue(caloriesBox) * units, Precision::Double),
          numberText(numberValue(fatBox) * units, Precision::Double)};
}

std::string MealLine(std::string_view itemBox, std::string_view caloriesBox,
                     std::string_view fatBox, std::string_view unitsBox) {
  const ItemAmounts amounts = itemAmounts(caloriesBox, fatBox, unitsBox);
  std::string line(itemBox);
  line += " = " + amounts.calories + "c, " + amounts.fat + "f,(";
  line += unitsBox;
  line += " units)";
  return line;
}

std::string logEntry(const Meal& meal) {
  std::string entry = "List of Foods/Calories/Fats for " + meal.name + " on " + meal.date + "\r\n";
  entry += "\r\n";
  for (const std::string& line : meal.lines) entry += line + "\r\n";
  entry +=
      "Total calories = " + meal.totalCalories + " ---  Total Fats = " + meal.totalFat + "\r\n";
  entry += std::string(60, '-') + "\r\n";
  return entry;
}

void AppendMealToLog(App& app, const Meal& meal) {
  if (!confirmYesNo(app,
                    "You are about to ADD THIS meal to disk file CALCALC.LOG. "
                    "Is this what you want to do?  ",
                    "Add Meal to Disk file"))
    return;
  // One append of the whole entry, cut back to the old length when it fails part-way, so
  // the log holds either the complete entry or nothing of it.
  try {
    appendToFile(findFile(kLogFile), logEntry(meal));
  } catch (const Failure& e) {
    app.msgBox(joinLines({"The meal was not added to CALCALC.LOG:", e.what(), "",
                          "CALCALC.LOG is as it was before."}),
               MsgIcon::Exclamation, "Add Meal to Disk file");
  }
}

void PrintMeal(App& app, const Meal& meal) {
  if (!confirmYesNo(app,
                    "You are about to print THIS meal on your printer. "
                    "Is this what you want to do?  ",
                    "Print Meal on Printer"))
    return;
  Printer& printer = app.printer();
  printer.printLine("List of Foods & Calories for " + meal.name + " on " + meal.date);
  printer.printLine("");
  for (const std::string& line : meal.lines) printer.printLine(line);
  printer.printLine("Total calories = " + meal.totalCalories +
                    " ---  Total Fats = " + meal.totalFat);
  printer.endDoc();
}

void ShowLogFile(App& app) {
  showDocument(app, kLogFile);
}

void PrintLogFile(App& app) {
  // Before the first meal is added there is nothing to print; saying so beats a question
  // followed by a failure.
  std::error_code ec;
  if (!std::filesystem::exists(findFile("Calcalc.Log"), ec)) {
    app.msgBox(joinLines({"There is no meal log yet: CALCALC.LOG does not exist.",
                          "Use \"Add to disk file\" to add a meal to it first."}),
               MsgIcon::Exclamation, "Print CALCALC.LOG");
    return;
  }
  if (!confirmPrint(app,
                    "You are about to print your menu file, CALCALC.LOG to your printer. "
                    "\r\nDO YOU WANT TO CONTINUE?\r\n",
                    "Print CALCALC.LOG"))
    return;
  copyFileToPrinter(app, "Calcalc.Log");
  app.printer().endDoc();
}

}  // namespace tw
