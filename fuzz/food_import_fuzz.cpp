// Imports arbitrary bytes as a CSV of foods into a small food file: the import ends, a refusal
// names a line of the CSV, and when nothing is refused the food file written reads back, with
// the calculator's reader, as the foods it had and the new ones, each within the food list's
// width and printable.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "food/food_file.h"
#include "food/food_import.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string csv(reinterpret_cast<const char*>(data), size);
  const std::string existing = "\"Milk, skim\",83,83,.2,.2\r\nApple,80,80,.5,.5";
  const tw::FoodImport out = tw::importFoods(csv, existing);
  const int lines = 1 + static_cast<int>(std::count(csv.begin(), csv.end(), '\n') +
                                         std::count(csv.begin(), csv.end(), '\r'));
  for (const tw::FoodImportRefusal& r : out.refusals) FUZZ_CHECK(r.line >= 1 && r.line <= lines);
  if (!out.refusals.empty()) {
    FUZZ_CHECK(out.foodFile.empty());
    return 0;
  }
  const tw::FoodFileContent back = tw::readFoodRecords(out.foodFile);
  FUZZ_CHECK(!back.cutShort && back.records.size() == 2 + out.foods.size());
  for (size_t i = 0; i < out.foods.size(); ++i) {
    const tw::FoodRecord& a = out.foods[i];
    const tw::FoodRecord& b = back.records[i + 2];
    FUZZ_CHECK(a.FoodName == b.FoodName && a.CalorieText == b.CalorieText &&
               a.FatText == b.FatText);
    FUZZ_CHECK(a.CaloriesPerUnit == b.CaloriesPerUnit && a.FatPerUnit == b.FatPerUnit);
    const std::string line = tw::foodListLine(b);
    FUZZ_CHECK(line.size() <= 36 && !a.FoodName.empty());
    for (const char c : line) FUZZ_CHECK(c >= 0x20 && c <= 0x7E);
  }
  return 0;
}
