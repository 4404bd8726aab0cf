// Reading the food file: five fields a record across commas and line ends, quoted names,
// a file cut short inside a record, and files longer than the table once was.

#include "food/food_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;  // the food list lines of the complete records
  bool cutShort;
  int endLine;
};

TEST(FoodFile, RecordsFieldsAndEnds) {
  const std::vector<Case> cases = {
      {"empty", "", {}, false, 0},
      {"one a line",
       "Apple,80,80,.5,.5\r\nBagel,200,200,2,2\r\n",
       {"Apple @ 80 & .5", "Bagel @ 200 & 2"},
       false,
       0},
      {"a quoted name keeps its comma and blanks",
       "\"Milk, skim \",90, 90 ,.2,.2",
       {"Milk, skim  @ 90 & .2"},
       false,
       0},
      {"spread over lines",
       "Apple\r\n80\r\n80,.5\r\n.5\r\nBagel,200\r\n200,2,2\r\n",
       {"Apple @ 80 & .5", "Bagel @ 200 & 2"},
       false,
       0},
      {"empty lines and blanks after the last record",
       "Apple,80,80,.5,.5\r\n\r\n  \r\n\r\n",
       {"Apple @ 80 & .5"},
       false,
       0},
      {"only blank lines", " \r\n\t\r\n\n", {}, false, 0},
      {"texts shown as written, numbers as read",
       "Tea,  two ,x,\"1,5\",&H1F\r\n",
       {"Tea @ two & 1,5"},
       false,
       0},
      // An empty field reads as 0 at the end of the file as anywhere else.
      {"an empty last field",
       "Apple,80,80,.5,.5\r\nJelly,10,10,,\r\n\r\n",
       {"Apple @ 80 & .5", "Jelly @ 10 & "},
       false,
       0},
      {"tabs before the fields",
       "\t\"Milk, skim\",\t90,\t90, \t.2,\t.2\r\n\tTea,0,0,0,0\r\n",
       {"Milk, skim @ 90 & .2", "Tea @ 0 & 0"},
       false,
       0},
      {"a quoted name holding a line end",
       "\"Plum\r\nripe\",1,1,1,1\r\nTea,0,0,0,0\r\n",
       {"Plum\r\nripe @ 1 & 1", "Tea @ 0 & 0"},
       false,
       0},
      {"cut short after two fields",
       "Apple,80,80,.5,.5\r\nBagel,200\r\n\r\n \r\n",
       {"Apple @ 80 & .5"},
       true,
       2},
      {"cut short inside a quote",
       "Apple,80,80,.5,.5\r\nPear,1,1,1,1\r\n\"Plum, ripe\r\n",
       {"Apple @ 80 & .5", "Pear @ 1 & 1"},
       true,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FoodFileContent file = readFoodRecords(c.bytes);
    std::vector<std::string> lines;
    for (const FoodRecord& food : file.records) lines.push_back(foodListLine(food));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(file.cutShort, c.cutShort);
    if (c.cutShort) {
      EXPECT_EQ(file.endLine, c.endLine);
    }
    // The calculator's table holds the same foods as its lines, the texts in place.
    const FoodTableContent table = readFoodTable(c.bytes);
    ASSERT_EQ(table.foods->size(), file.records.size());
    for (size_t p = 0; p < file.records.size(); ++p) {
      const FoodView food = (*table.foods)[p];
      const FoodRecord& record = file.records[p];
      EXPECT_EQ(table.foods->line(p), c.lines[p]);
      EXPECT_EQ(food.FoodName, record.FoodName);
      EXPECT_EQ(food.CalorieText, record.CalorieText);
      EXPECT_EQ(food.FatText, record.FatText);
      EXPECT_EQ(food.CaloriesPerUnit, record.CaloriesPerUnit);
      EXPECT_EQ(food.FatPerUnit, record.FatPerUnit);
    }
    EXPECT_EQ(table.cutShort, file.cutShort);
    EXPECT_EQ(table.endLine, file.endLine);
  }
  FoodRecord tea = readFoodRecords("Tea,  two ,x,\"1,5\",&H1F\r\n").records.at(0);
  EXPECT_EQ(tea.CaloriesPerUnit, 0);  // "x" is no number
  EXPECT_EQ(tea.FatPerUnit, 31);
}

TEST(FoodFile, NoRecordOfALongFileIsDropped) {
  std::string bytes;
  for (int k = 1; k <= 450; ++k) bytes += "Food " + std::to_string(k) + ",1,1,0,0\r\n";
  FoodFileContent file = readFoodRecords(bytes);
  ASSERT_EQ(file.records.size(), 450u);
  EXPECT_EQ(file.records.back().FoodName, "Food 450");
  EXPECT_FALSE(file.cutShort);
}

}  // namespace
}  // namespace tw
