#include "food/food_file.h"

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

FoodFileContent readFoodRecords(std::string content) {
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

  FoodFileContent file;
  TextReader in(std::move(content));
  while (!in.atEnd()) {
    FoodRecord food;
    try {
      food.FoodName = in.readTextField();
      food.CalorieText = in.readTextField();
      food.CaloriesPerUnit = toSingle(in.readNumberField());
      food.FatText = in.readTextField();
      food.FatPerUnit = toSingle(in.readNumberField());
    } catch (const Failure&) {
      // The only failure of a field read: the file ended inside this record.
      file.cutShort = true;
      file.endLine = lastLine;
      break;
    }
    file.records.push_back(std::move(food));
  }
  return file;
}

std::string foodListLine(const FoodRecord& food) {
  return food.FoodName + " @ " + food.CalorieText + " & " + food.FatText;
}

std::string foodPrintLine(const FoodRecord& food) {
  return food.FoodName + " : calories = " + food.CalorieText + " & fats = " + food.FatText;
}

FoodFileContent readFoodFile() {
  return readFoodRecords(readWholeFile(findFile(kFoodFile)));
}

}  // namespace tw
