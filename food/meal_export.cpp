/*
 * Flattens the entries parsed by readMealLog into CSV rows, repeating each entry's date and meal
 * name on its lines, and hands the parser's problems on to the caller.
 */
#include "food/meal_export.h"

#include "common/csv.h"
#include "common/date_text.h"
#include "common/number_text.h"

namespace tw {

MealExport exportMeals(std::string_view logBytes) {
  MealLog log = readMealLog(logBytes);
  MealExport out;
  out.csv = csvRow({"date", "date_text", "meal", "item", "units", "calories", "fat"});
  for (const MealLogEntry& entry : log.entries) {
    const std::string iso = isoDate(entry.dateText);
    for (const MealLogLine& line : entry.lines) {
      const MealLineParts& p = line.parts;
      // The cells must keep the order of the header row above.
      out.csv += csvRow({iso, entry.dateText, entry.meal, p.item, p.units,
                         csvNumber(numberValue(p.calories)), csvNumber(numberValue(p.fat))});
    }
  }
  out.problems = std::move(log.problems);
  return out;
}

}  // namespace tw
