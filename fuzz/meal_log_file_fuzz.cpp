// Reads arbitrary bytes as CALCALC.LOG and writes every entry read back as the calculator
// would append it: the reader ends, every line it read is either in an entry or reported, each
// meal line comes apart into texts that make the line again, and the entries written back read
// back as the same entries with nothing to report. The same bytes exported as CSV, as a meal log
// and as a weight list, read back as the rows they were made from.

#include <cstddef>
#include <cstdint>
#include <string>

#include "calculators/weight_export.h"
#include "common/csv.h"
#include "food/meal_export.h"
#include "food/meal_log.h"
#include "food/meal_log_file.h"
#include "fuzz/fuzz_check.h"

namespace {

std::string joined(const tw::MealLineParts& p) {
  return p.item + " = " + p.calories + "c, " + p.fat + "f,(" + p.units + " units)";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const tw::MealLog log = tw::readMealLog(bytes);

  int last = 0;
  for (const tw::MealLogProblem& problem : log.problems) {
    FUZZ_CHECK(problem.line > last);
    last = problem.line;
  }
  FUZZ_CHECK(log.entries.size() <= size);

  std::string written;
  for (const tw::MealLogEntry& entry : log.entries) {
    tw::Meal meal{entry.meal, entry.dateText, {}, entry.totalCalories, entry.totalFat};
    for (const tw::MealLogLine& line : entry.lines) {
      FUZZ_CHECK(line.line > entry.line);
      const std::string text = joined(line.parts);
      const std::optional<tw::MealLineParts> again = tw::splitMealLine(text);
      FUZZ_CHECK(again && joined(*again) == text && again->item == line.parts.item);
      meal.lines.push_back(text);
    }
    written += tw::logEntry(meal);
  }

  const tw::MealLog back = tw::readMealLog(written);
  FUZZ_CHECK(back.problems.empty());
  FUZZ_CHECK(back.entries.size() == log.entries.size());
  for (size_t i = 0; i < back.entries.size(); ++i) {
    const tw::MealLogEntry& a = log.entries[i];
    const tw::MealLogEntry& b = back.entries[i];
    FUZZ_CHECK(a.meal == b.meal && a.dateText == b.dateText);
    FUZZ_CHECK(a.totalCalories == b.totalCalories && a.totalFat == b.totalFat);
    FUZZ_CHECK(b.hasTotals && b.closed && a.lines.size() == b.lines.size());
    for (size_t k = 0; k < a.lines.size(); ++k)
      FUZZ_CHECK(joined(a.lines[k].parts) == joined(b.lines[k].parts) &&
                 a.lines[k].parts.item == b.lines[k].parts.item);
  }

  // One row a meal line, each with the texts as read; the header first.
  const tw::CsvTable meals = tw::readCsv(tw::exportMeals(bytes).csv);
  FUZZ_CHECK(meals.errorLine == 0 && !meals.rows.empty());
  size_t row = 1;
  for (const tw::MealLogEntry& entry : log.entries) {
    for (const tw::MealLogLine& line : entry.lines) {
      FUZZ_CHECK(row < meals.rows.size());
      const std::vector<std::string>& f = meals.rows[row++].fields;
      FUZZ_CHECK(f.size() == 7 && f[1] == entry.dateText && f[2] == entry.meal);
      FUZZ_CHECK(f[3] == line.parts.item && f[4] == line.parts.units);
      FUZZ_CHECK(f[0].empty() || f[0].size() == 10);
    }
  }
  FUZZ_CHECK(row == meals.rows.size());

  const tw::WeightExport weights = tw::exportWeights(bytes);
  const tw::CsvTable table = tw::readCsv(weights.csv);
  FUZZ_CHECK(table.errorLine == 0 && !table.rows.empty());
  for (size_t i = 1; i < table.rows.size(); ++i)
    FUZZ_CHECK(table.rows[i].fields.size() == 5 && table.rows[i].fields[0] == std::to_string(i));
  return 0;
}
