// Reads arbitrary bytes as Calcalc.Dta with the meal calculator's reader and makes each
// food list line: the reader ends, a record cut short keeps the complete ones before it and
// names a line of the file, every food's list and printout lines hold its three texts, and
// the table the calculator keeps holds the same foods.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "food/food_file.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const tw::FoodFileContent file = tw::readFoodRecords(bytes);
  FUZZ_CHECK(file.records.size() <= size);
  const int lines = 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n') +
                                         std::count(bytes.begin(), bytes.end(), '\r'));
  if (file.cutShort)
    FUZZ_CHECK(file.endLine >= 1 && file.endLine <= lines);
  else
    FUZZ_CHECK(file.endLine == 0);

  // The calculator's table reads the same foods and keeps each list line whole.
  const tw::FoodTableContent table = tw::readFoodTable(bytes);
  FUZZ_CHECK(table.foods->size() == file.records.size());
  FUZZ_CHECK(table.cutShort == file.cutShort && table.endLine == file.endLine);
  for (size_t p = 0; p < file.records.size(); ++p) {
    const tw::FoodRecord& food = file.records[p];
    const tw::FoodView kept = (*table.foods)[p];
    FUZZ_CHECK(kept.FoodName == food.FoodName && kept.CalorieText == food.CalorieText &&
               kept.FatText == food.FatText);
    FUZZ_CHECK(kept.CaloriesPerUnit == food.CaloriesPerUnit && kept.FatPerUnit == food.FatPerUnit);
    const std::string line = tw::foodListLine(food);
    FUZZ_CHECK(table.foods->line(p) == line);
    FUZZ_CHECK(table.foods->lineAt(table.foods->lineStart(p)) == p);
    FUZZ_CHECK(line.size() ==
               food.FoodName.size() + food.CalorieText.size() + food.FatText.size() + 6);
    FUZZ_CHECK(tw::foodPrintLine(food).size() ==
               food.FoodName.size() + food.CalorieText.size() + food.FatText.size() + 24);
  }
  return 0;
}
