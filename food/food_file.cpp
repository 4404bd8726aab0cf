#include "food/food_file.h"

#include <algorithm>

#include "common/failure.h"
#include "common/file_io.h"
#include "common/program_state.h"
#include "common/rounding.h"
#include "common/text_reader.h"

namespace tw {

namespace {

const ProgramStateReset resetFoods{[] { FoodTable.clear(); }};

// Tabs before a field are skipped like blanks, so that a file aligned with tabs reads as it
// looks: a quoted name after a tab is still one field. The reader skips blanks only, so such
// tabs become blanks; tabs inside a field are kept.
void blankLeadingTabs(std::string& content) {
  bool fieldStart = true;
  for (size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (fieldStart) {
      if (c == '\t') {
        content[i] = ' ';
      } else if (c == '"') {
        const size_t close = content.find('"', i + 1);
        if (close == std::string::npos) return;
        i = close;  // after the closing quote the next field may begin at once
      } else if (c != ' ' && c != ',' && c != '\r' && c != '\n') {
        fieldStart = false;
      }
    } else if (c == ',' || c == '\r' || c == '\n') {
      fieldStart = true;
    }
  }
}

}  // namespace

namespace {

// Reads the foods of a file's bytes, giving each complete one to take as views into the
// bytes, which live until the read ends; returns the cut-short line, or 0.
template <class Take>
int readFoods(std::string content, Take take) {
  blankLeadingTabs(content);
  // Blank lines after the last record would otherwise read as the start of one more record
  // that the file cuts short. The line end of the last line stays, so that an empty last
  // field reads as 0 as it does on any other line.
  const size_t last = content.find_last_not_of(" \t\r\n");
  if (last == std::string::npos) {
    content.clear();
  } else if (const size_t end = content.find_first_of("\r\n", last); end != std::string::npos) {
    content.erase(end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1));
  }
  // A file cut short ends inside a record on its last line that is not blank.
  int lastLine = 1;
  for (size_t i = 0; last != std::string::npos && i < last; ++i) {
    if (content[i] == '\n' || (content[i] == '\r' && content[i + 1] != '\n')) ++lastLine;
  }

  TextReader in(std::move(content));
  take.reserve(in.filledLines());  // a food takes a line or more
  while (!in.atEnd()) {
    FoodView food;
    try {
      food.FoodName = in.readTextView();
      food.CalorieText = in.readTextView();
      food.CaloriesPerUnit = toSingle(in.readNumberField());
      food.FatText = in.readTextView();
      food.FatPerUnit = toSingle(in.readNumberField());
    } catch (const Failure&) {
      // The only failure of a field read: the file ended inside this record.
      return lastLine;
    }
    take(food);
  }
  return 0;
}

}  // namespace

FoodFileContent readFoodRecords(std::string content) {
  struct Take {
    std::vector<FoodRecord>& records;
    void reserve(size_t n) { records.reserve(n); }
    void operator()(const FoodView& f) {
      records.push_back({std::string(f.FoodName), std::string(f.CalorieText), f.CaloriesPerUnit,
                         std::string(f.FatText), f.FatPerUnit});
    }
  };
  FoodFileContent file;
  file.endLine = readFoods(std::move(content), Take{file.records});
  file.cutShort = file.endLine != 0;
  return file;
}

FoodTableContent readFoodTable(std::string content) {
  struct Take {
    FoodLines& foods;
    size_t bytes;
    // A food's line is never longer than its record in the file and the seven bytes that
    // join and end it: reserving that much touches no memory it does not fill.
    void reserve(size_t n) { foods.reserve(n, bytes + 7 * n); }
    void operator()(const FoodView& f) { foods.add(f); }
  };
  FoodTableContent file;
  const size_t bytes = content.size();
  file.endLine = readFoods(std::move(content), Take{*file.foods, bytes});
  file.cutShort = file.endLine != 0;
  return file;
}

void FoodLines::reserve(size_t foods, size_t bytes) {
  entries_.reserve(foods);
  bytes_.reserve(bytes);
}

void FoodLines::add(const FoodView& food) {
  const size_t start = bytes_.size();
  bytes_ += food.FoodName;
  bytes_ += " @ ";
  bytes_ += food.CalorieText;
  bytes_ += " & ";
  bytes_ += food.FatText;
  const std::string_view line = std::string_view(bytes_).substr(start);
  lineEnds_ = lineEnds_ || line.find_first_of("\r\n") != std::string_view::npos;
  widest_ = std::max(widest_, line.size());
  bytes_ += '\n';
  while (start >> 32 > wraps_.size()) wraps_.push_back(entries_.size());
  entries_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(food.FoodName.size()),
                      static_cast<uint32_t>(food.CalorieText.size()), food.CaloriesPerUnit,
                      food.FatPerUnit});
}

std::string_view FoodLines::line(size_t p) const {
  const size_t start = lineStart(p);
  return std::string_view(bytes_).substr(start, lineStart(p + 1) - 1 - start);
}

FoodView FoodLines::operator[](size_t p) const {
  const Entry& e = entries_[p];
  const std::string_view text = line(p);
  const size_t fat = e.nameSize + 3 + e.calorieSize + 3;
  return {text.substr(0, e.nameSize), text.substr(e.nameSize + 3, e.calorieSize), e.calories,
          text.substr(fat), e.fat};
}

size_t FoodLines::lineAt(size_t offset) const {
  // The last food whose line starts at or before offset.
  if (entries_.empty()) return static_cast<size_t>(-1);
  size_t low = 0, high = entries_.size();
  while (high - low > 1) {
    const size_t middle = low + (high - low) / 2;
    if (lineStart(middle) <= offset)
      low = middle;
    else
      high = middle;
  }
  return low;
}

std::string foodListLine(const FoodView& food) {
  std::string line;
  line.reserve(food.FoodName.size() + food.CalorieText.size() + food.FatText.size() + 6);
  line.append(food.FoodName).append(" @ ").append(food.CalorieText).append(" & ");
  return line.append(food.FatText);
}

std::string foodPrintLine(const FoodView& food) {
  std::string line(food.FoodName);
  line.append(" : calories = ").append(food.CalorieText).append(" & fats = ");
  return line.append(food.FatText);
}

FoodTableContent readFoodFile() {
  return readFoodTable(readWholeFile(findFile(kFoodFile)));
}

}  // namespace tw
