#include "food/food_file.h"

#include "common/failure.h"
#include "common/file_io.h"
#include "common/program_state.h"
#include "common/rounding.h"
#include "common/text_reader.h"
#include "facility/app.h"
#include "shell/dialogs.h"

namespace tw {

namespace {

constexpr const char* kFoodFile = "Calcalc.Dta";
constexpr const char* kTitle = "Meal Calorie/Fat Calculator";

const ProgramStateReset resetFoods{[] {
  FoodTable.assign(1, FoodRecord{});
  FoodCount = 0;
}};

}  // namespace

FoodFileContent readFoodRecords(std::string content) {
  // Blanks and empty lines after the last record would otherwise read as the start of one
  // more record that the file cuts short. The last field of a record is a number, which
  // trailing blanks never change.
  const size_t kept = content.find_last_not_of(" \t\r\n");
  content.erase(kept == std::string::npos ? 0 : kept + 1);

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
      file.endLine = in.line();
      break;
    }
    file.records.push_back(std::move(food));
  }
  return file;
}

std::string foodListLine(const FoodRecord& food) {
  return food.FoodName + " @ " + food.CalorieText + " & " + food.FatText;
}

void LoadFoodFile(ListBox& list) {
  FoodTable.assign(1, FoodRecord{});
  FoodCount = 0;
  FoodFileContent file;
  try {
    file = readFoodRecords(readWholeFile(findFile(kFoodFile)));
  } catch (const Failure& e) {
    MsgBox(joinLines({e.what(), "",
                      "The food list is empty. You can still type a food's name, calories",
                      "and fat into the boxes and enter it."}),
           48, kTitle);
    return;
  }
  for (FoodRecord& food : file.records) {
    list.addItem(foodListLine(food));
    FoodTable.push_back(std::move(food));
  }
  FoodCount = static_cast<int>(FoodTable.size()) - 1;
  if (file.cutShort) {
    MsgBox(
        joinLines({std::string(kFoodFile) + " ends early, at line " + std::to_string(file.endLine) +
                       ", in the middle of a food.",
                   "The " + std::to_string(FoodCount) + " complete foods before it are listed."}),
        48, kTitle);
  }
}

void PrintFoodFile() {
  if (!confirmPrint("You are about to print ALL of the foods & calories in the file CALCALC.DTA. "
                    "\r\nDO YOU WANT TO CONTINUE?\r\n",
                    "Print Whole List Options"))
    return;
  Printer& printer = App::current().printer();
  auto channel = printer.openChannel();
  for (int k = 1; k <= FoodCount; ++k) {
    const FoodRecord& food = FoodTable[static_cast<size_t>(k)];
    channel->writeLine(food.FoodName + " : calories = " + food.CalorieText +
                       " & fats = " + food.FatText);
  }
  channel->close();
  printer.endDoc();
}

}  // namespace tw
