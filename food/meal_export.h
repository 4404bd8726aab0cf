#pragma once
// The meal log as CSV for a spreadsheet: one row per meal line, in log order.
//
//   date,date_text,meal,item,units,calories,fat
//   2026-12-21,"Dec 21, 2026",Lunch,Apple,1,80,0.5
//
// The date is the ISO form of the heading's date text when that is exactly the program's own
// form and a real date, else empty; calories and fat are the number values of the line's
// texts. An entry without meal lines gives no row.

#include <string>
#include <string_view>
#include <vector>

#include "food/meal_log_file.h"

namespace tw {

struct MealExport {
  std::string csv;                       // the header row and every well-formed row
  std::vector<MealLogProblem> problems;  // the lines left out, in line order
};

MealExport exportMeals(std::string_view logBytes);

}  // namespace tw
