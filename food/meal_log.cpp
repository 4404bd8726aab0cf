/*
 * Makes the texts of a meal and appends its entry to the log. itemAmounts feeds MealLine, while
 * logEntry and mealPrintLines frame lines and totals that the meal already holds as text, so the
 * totals are not added up or checked here. readMealLog recognises entries by the exact wording
 * logEntry and MealLine produce, so a change must be made on both sides.
 */
#include "food/meal_log.h"

#include <filesystem>

#include "common/failure.h"
#include "common/file_io.h"
#include "common/number_text.h"

namespace tw {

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
  // The number texts bring their own leading blank, so 80 calories, .5 fat and 1 unit give "Apple
  // =  80c,  .5f,(1 units)".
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

std::vector<std::string> mealPrintLines(const Meal& meal) {
  std::vector<std::string> lines{"List of Foods & Calories for " + meal.name + " on " + meal.date,
                                 ""};
  lines.insert(lines.end(), meal.lines.begin(), meal.lines.end());
  lines.push_back("Total calories = " + meal.totalCalories + " ---  Total Fats = " + meal.totalFat);
  return lines;
}

// One append of the whole entry, cut back to the old length when it fails part-way, so the log
// holds either the complete entry or nothing of it.
void appendMealToLog(const Meal& meal) {
  appendToFile(findFile(kMealLogFile), logEntry(meal));
}

bool mealLogExists() {
  std::error_code ec;
  // With ec passed, an error in the existence check gives false instead of throwing.
  return std::filesystem::exists(findFile(kMealLogFile), ec);
}

}  // namespace tw
