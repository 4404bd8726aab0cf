// Reads arbitrary bytes as CALCALC.LOG and writes every entry read back as the calculator
// would append it: the reader ends, every line it read is either in an entry or reported, each
// meal line comes apart into texts that make the line again, and the entries written back read
// back as the same entries with nothing to report.

#include <cstddef>
#include <cstdint>
#include <string>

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
  return 0;
}
