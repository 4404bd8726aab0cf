#pragma once
// The food data file Calcalc.Dta and the food table it fills: the meal calculator offers
// its foods from the table, one food list line per food, and prints the whole table.
// Nothing here knows a window: the calculator lists, prints and reports from the records.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The food file's name as it is created; an existing file is found without regard to case.
inline constexpr const char* kFoodFile = "Calcalc.Dta";

// One food as the table holds it: its texts are views into the table's bytes.
struct FoodView {
  std::string_view FoodName;
  std::string_view CalorieText;
  float CaloriesPerUnit = 0;
  std::string_view FatText;
  float FatPerUnit = 0;
};

// One food, its five fields in file order. The texts are what lists and printouts show;
// the numbers are what meals are computed from. Nothing checks that the two agree.
struct FoodRecord {
  std::string FoodName;
  std::string CalorieText;
  float CaloriesPerUnit = 0;
  std::string FatText;
  float FatPerUnit = 0;

  operator FoodView() const {
    return {FoodName, CalorieText, CaloriesPerUnit, FatText, FatPerUnit};
  }
};

// The foods of a file kept together: each food's list line (see foodListLine), one after
// another with a line end after each, and for each food where its texts lie in its line
// and its numbers. A food costs its line and a few bytes instead of three strings, and
// the food list shows the lines in place.
class FoodLines {
 public:
  void reserve(size_t foods, size_t bytes);
  void add(const FoodView& food);

  size_t size() const { return entries_.size(); }
  FoodView operator[](size_t p) const;
  std::string_view line(size_t p) const;
  // Every line, each followed by a line end; where line p starts in it (p up to size());
  // the line an offset of it lies in.
  std::string_view bytes() const { return bytes_; }
  size_t lineStart(size_t p) const {
    if (p >= entries_.size()) return bytes_.size();
    // The starts grow with p: the 4 GiB steps below p give the high part.
    const size_t high =
        static_cast<size_t>(std::upper_bound(wraps_.begin(), wraps_.end(), p) - wraps_.begin());
    return high << 32 | entries_[p].start;
  }
  size_t lineAt(size_t offset) const;
  size_t widest() const { return widest_; }
  // True when a text holds a line end of its own, so that the bytes do not split into the
  // lines at their line ends.
  bool lineEnds() const { return lineEnds_; }

 private:
  // 20 bytes a food: the start's low 32 bits, its higher ones in wraps_.
  struct Entry {
    uint32_t start;
    uint32_t nameSize;
    uint32_t calorieSize;
    float calories;
    float fat;
  };
  std::string bytes_;
  std::vector<Entry> entries_;
  std::vector<size_t> wraps_;  // the first food of each further 4 GiB of lines
  size_t widest_ = 0;
  bool lineEnds_ = false;
};

// The table of foods the calculator works from, shared with the food list that shows
// its lines.
class Foods {
 public:
  size_t size() const { return lines_ ? lines_->size() : 0; }
  bool empty() const { return size() == 0; }
  FoodView operator[](size_t p) const { return (*lines_)[p]; }
  void clear() { lines_.reset(); }
  void assign(std::shared_ptr<const FoodLines> lines) { lines_ = std::move(lines); }
  const std::shared_ptr<const FoodLines>& lines() const { return lines_; }

 private:
  std::shared_ptr<const FoodLines> lines_;
};

// The foods of the last file read, in file order: the food at position p is the one at
// position p of the calculator's food list, and the table's size is the number of foods read
// (the design's FoodCount). It holds whatever the file holds, so no food of a long file is
// dropped.
inline Foods FoodTable;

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

// The same records kept as a table's lines, read without a string for each field.
struct FoodTableContent {
  std::shared_ptr<FoodLines> foods = std::make_shared<FoodLines>();
  bool cutShort = false;
  int endLine = 0;
};
FoodTableContent readFoodTable(std::string content);

// The food list line: FoodName + " @ " + CalorieText + " & " + FatText.
std::string foodListLine(const FoodView& food);

// The line of the food printout: FoodName + " : calories = " + CalorieText + " & fats = " +
// FatText.
std::string foodPrintLine(const FoodView& food);

// Reads the foods of Calcalc.Dta. Throws Failure when the file is missing or unreadable
// ("File not found: Calcalc.Dta", "Cannot read Calcalc.Dta: reason").
FoodTableContent readFoodFile();

}  // namespace tw
