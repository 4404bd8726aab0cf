#pragma once
// The food data file Calcalc.Dta and the food table it fills: the meal calculator offers
// its foods from the table, one food list line per food, and prints the whole table.
// Nothing here knows a window: the calculator lists, prints and reports from the records.

#include <string>
#include <vector>

namespace tw {

// The food file's name as it is created; an existing file is found without regard to case.
inline constexpr const char* kFoodFile = "Calcalc.Dta";

// One food, its five fields in file order. The texts are what lists and printouts show;
// the numbers are what meals are computed from. Nothing checks that the two agree.
struct FoodRecord {
  std::string FoodName;
  std::string CalorieText;
  float CaloriesPerUnit = 0;
  std::string FatText;
  float FatPerUnit = 0;
};

// The foods of the last file read, in file order: the food at position p is the one at
// position p of the calculator's food list, and the table's size is the number of foods read
// (the design's FoodCount). It holds whatever the file holds, so no food of a long file is
// dropped.
inline std::vector<FoodRecord> FoodTable;

// What a food file holds: its complete records and, when the file ends inside a record,
// the place of that end.
struct FoodFileContent {
  std::vector<FoodRecord> records;
  bool cutShort = false;
  int endLine = 0;  // the line the file ends on, counted from 1, when cut short
};

// Reads the records of a food file: five fields each, separated by commas or line ends,
// with no header or count. Blank lines after the last record are no record.
FoodFileContent readFoodRecords(std::string content);

// The food list line: FoodName + " @ " + CalorieText + " & " + FatText.
std::string foodListLine(const FoodRecord& food);

// The line of the food printout: FoodName + " : calories = " + CalorieText + " & fats = " +
// FatText.
std::string foodPrintLine(const FoodRecord& food);

// Reads the records of Calcalc.Dta. Throws Failure when the file is missing or unreadable
// ("File not found: Calcalc.Dta", "Cannot read Calcalc.Dta: reason").
FoodFileContent readFoodFile();

}  // namespace tw
