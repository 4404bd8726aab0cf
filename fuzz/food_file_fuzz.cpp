// Reads arbitrary bytes as Calcalc.Dta with the meal calculator's reader and makes each
// food list line: the reader ends, a record cut short keeps the complete ones before it and
// names a line of the file, and every food's list and printout lines hold its three texts.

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

  for (const tw::FoodRecord& food : file.records) {
    const std::string line = tw::foodListLine(food);
    FUZZ_CHECK(line.size() ==
               food.FoodName.size() + food.CalorieText.size() + food.FatText.size() + 6);
    FUZZ_CHECK(tw::foodPrintLine(food).size() ==
               food.FoodName.size() + food.CalorieText.size() + food.FatText.size() + 24);
  }
  return 0;
}
