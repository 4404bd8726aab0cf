// The delivered food file, read by the calculator's own reader, and the Food List
// document made from it by scripts/make-foodlist.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "food/food_file.h"

namespace tw {
namespace {

std::string delivered(const std::string& name) {
  std::ifstream in(std::string(TRIMWELL_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a file that must use CR LF throughout, the last one included.
std::vector<std::string> crLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last line lacks its CR LF";
      break;
    }
    std::string line = bytes.substr(start, end - start);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone CR or LF in: " << line;
    lines.push_back(std::move(line));
    start = end + 2;
  }
  return lines;
}

// The text of a value as the food file writes it: its number text without the blank.
std::string fileText(float value) {
  return numberText(value).substr(1);
}

std::vector<FoodRecord> deliveredFoods() {
  const std::string bytes = delivered("Calcalc.Dta");
  crLfLines(bytes);
  FoodFileContent file = readFoodRecords(bytes);
  EXPECT_FALSE(file.cutShort) << "Calcalc.Dta ends inside a record at line " << file.endLine;
  return file.records;
}

TEST(CalcalcData, EveryFoodIsWholeConsistentAndFitsTheFoodList) {
  const std::vector<FoodRecord> foods = deliveredFoods();
  EXPECT_GE(foods.size(), 300u);
  std::set<std::string> names;
  for (const FoodRecord& food : foods) {
    SCOPED_TRACE(food.FoodName);
    ASSERT_FALSE(food.FoodName.empty());
    for (unsigned char c : food.FoodName) EXPECT_TRUE(c >= 32 && c < 127) << int(c);
    EXPECT_NE(food.FoodName.front(), ' ');
    EXPECT_NE(food.FoodName.back(), ' ');
    std::string lower = food.FoodName;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_TRUE(names.insert(lower).second) << "listed twice";

    // The shown texts are the numbers' own texts: whole calories, fat to one decimal.
    EXPECT_EQ(food.CalorieText, fileText(food.CaloriesPerUnit));
    EXPECT_EQ(food.FatText, fileText(food.FatPerUnit));
    EXPECT_EQ(food.CaloriesPerUnit, std::round(food.CaloriesPerUnit));
    EXPECT_NEAR(food.FatPerUnit * 10, std::round(food.FatPerUnit * 10), 1e-4);
    EXPECT_GE(food.CaloriesPerUnit, 0);
    EXPECT_GE(food.FatPerUnit, 0);
    // A gram of fat is 9 calories; the values are rounded to a calorie and a tenth of a gram.
    EXPECT_GE(food.CaloriesPerUnit + 0.5, 9 * (food.FatPerUnit - 0.05));

    // 35 columns: whole in the 36-column food list beside its scroll bar.
    EXPECT_LE(foodListLine(food).size(), 35u) << foodListLine(food);
  }
  // In order of name, so that typing a letter in the food list finds the foods it begins.
  for (size_t k = 1; k < foods.size(); ++k) {
    auto lower = [](std::string s) {
      std::transform(s.begin(), s.end(), s.begin(), ::tolower);
      return s;
    };
    EXPECT_LT(lower(foods[k - 1].FoodName), lower(foods[k].FoodName));
  }
}

// A sample checked against the standard food composition tables. A name that gives no
// variety means the plain food (whole-milk cheese), as "Cottage cheese" beside "Cottage
// cheese 2%" does.
TEST(CalcalcData, SampledFoodsCarryTheirReferenceValues) {
  struct Reference {
    const char* name;
    float calories, fat;
  };
  const std::vector<Reference> sample = {
      {"Apple, medium", 95, .3f},
      {"Banana, medium", 105, .4f},
      {"Bread, white, slice", 67, .8f},
      {"Butter, 1 tsp", 34, 3.8f},
      {"Cheese, cheddar, 1 oz", 114, 9.4f},
      {"Cheese, mozzarella, 1 oz", 85, 6.3f},
      {"Egg, boiled, large", 78, 5.3f},
      {"Milk, skim, 1 cup", 83, .2f},
      {"Peanut butter, 2 Tbsp", 188, 16.1f},
      {"Rice, white, 1 cup", 205, .4f},
      {"Ricotta, 1/2 cup", 216, 16.1f},
      {"Tuna, in water, 3 oz", 99, .7f},
  };
  const std::vector<FoodRecord> foods = deliveredFoods();
  for (const Reference& r : sample) {
    SCOPED_TRACE(r.name);
    auto food = std::find_if(foods.begin(), foods.end(),
                             [&](const FoodRecord& f) { return f.FoodName == r.name; });
    ASSERT_NE(food, foods.end());
    EXPECT_EQ(food->CaloriesPerUnit, r.calories);
    EXPECT_FLOAT_EQ(food->FatPerUnit, r.fat);
  }
}

// Table rows: the food's name in 27 columns, then calories, fat and the fat share.
TEST(CalcalcData, FoodListDocumentListsEveryFoodWithItsValues) {
  const std::vector<FoodRecord> foods = deliveredFoods();
  const std::vector<std::string> lines = crLfLines(delivered("FoodList.All"));
  for (const std::string& line : lines) EXPECT_LE(line.size(), 75u) << line;

  auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Food and serving", 0) == 0;
  });
  ASSERT_NE(header, lines.end());
  bool countNamed = false;
  for (auto it = lines.begin(); it != header; ++it)
    countNamed |= it->find(std::to_string(foods.size()) + " foods") != std::string::npos;
  EXPECT_TRUE(countNamed) << "the introduction does not give the number of foods";

  size_t k = 0;
  for (auto it = header + 2; it != lines.end() && it->rfind("To add a food", 0) != 0; ++it) {
    const std::string& line = *it;
    if (line.empty()) continue;
    ASSERT_LT(k, foods.size()) << "more rows than foods: " << line;
    const FoodRecord& food = foods[k];
    if (line.size() == 1) {  // a letter heading before the foods that begin with it
      EXPECT_EQ(line[0], std::toupper(static_cast<unsigned char>(food.FoodName[0])));
      continue;
    }
    SCOPED_TRACE(line);
    ASSERT_GT(line.size(), 27u);
    std::string name = line.substr(0, 27);
    name.erase(name.find_last_not_of(' ') + 1);
    EXPECT_EQ(name, food.FoodName);
    std::istringstream values(line.substr(27));
    std::string calories, fat, share;
    values >> calories >> fat >> share;
    EXPECT_EQ(numberValue(calories), food.CaloriesPerUnit);
    EXPECT_NEAR(numberValue(fat), food.FatPerUnit, 1e-4);
    if (food.CaloriesPerUnit == 0) {
      EXPECT_EQ(share, "-");
    } else {
      const double percent = std::min(100.0, 900.0 * food.FatPerUnit / food.CaloriesPerUnit);
      EXPECT_NEAR(numberValue(share), percent, 0.501);  // rounded to a whole percent
    }
    ++k;
  }
  EXPECT_EQ(k, foods.size()) << "FoodList.All is out of date: run scripts/make-foodlist";
}

}  // namespace
}  // namespace tw
