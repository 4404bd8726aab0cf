#pragma once
// The food data file Calcalc.Dta and the food table it fills: the meal calculator offers
// its foods from the table, one food list line per food, and prints the whole table.

#include <string>
#include <string_view>
#include <vector>

#include "facility/app.h"
#include "facility/controls.h"

namespace tw {

// One food, its five fields in file order. The texts are what lists and printouts show;
// the numbers are what meals are computed from. Nothing checks that the two agree.
struct FoodRecord {
  std::string FoodName;
  std::string CalorieText;
  float CaloriesPerUnit = 0;
  std::string FatText;
  float FatPerUnit = 0;
};

// Food k of the last file read at position k, from 1; position 0 is never used. The table
// grows to whatever the file holds, so no food of a long file is dropped.
inline std::vector<FoodRecord> FoodTable(1);
// The number of foods read by the last load.
inline int FoodCount = 0;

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

// Fills the food table from Calcalc.Dta and appends each food's list line to `list`. A file
// that is missing or unreadable leaves the table and the list empty, one that ends inside a
// record keeps the complete records; either way a message box says so.
void LoadFoodFile(ListBox& list);

// Asks, then writes one line per food of the table to a printer file channel, then ends
// the printer stream's document.
void PrintFoodFile(App& app);

}  // namespace tw
