#pragma once
// Foods from a spreadsheet's CSV added to the food file Calcalc.Dta.
//
// The CSV's header names at least the columns name, calories and fat, in any order and any
// letter case; other columns are ignored, and rows whose cells are all empty are skipped. Each
// food becomes one record in the food file's own form, its number texts as the food list will
// show them:
//
//   Oat bran muffin,80.5,2.5   ->   "Oat bran muffin",80.5,80.5,2.5,2.5
//
// Every row is checked before anything is written: one bad row refuses the whole file.

#include <string>
#include <string_view>
#include <vector>

#include "food/food_file.h"

namespace tw {

// A row that cannot be added, or a fault of the CSV or the food file; the line is the CSV's
// physical line (the header is line 1), or 0 for the food file.
struct FoodImportRefusal {
  int line = 0;
  std::string reason;
};

struct FoodImport {
  std::vector<FoodRecord> foods;            // the new foods, in CSV order
  std::vector<FoodImportRefusal> refusals;  // in line order; none when the foods may be added
  std::string foodFile;                     // the food file with the new records, when none
};

// A name loses its outer blanks and must then be non-empty printable ASCII without a double
// quote, and its food-list line at most 36 characters; calories and fat are plain decimals (an
// optional minus, digits, an optional point and digits, blanks around), not negative, within
// single precision. `foodFile` is the food file as it stands (empty for a new one); a last line
// without its line end gets one before the new records, and a file that ends inside a food is
// refused, since records appended to it would be read one field out of step.
FoodImport importFoods(std::string_view csv, std::string_view foodFile);

// The record of one food in the food file's form, ended by CR LF.
std::string foodRecordLine(const FoodRecord& food);

}  // namespace tw
