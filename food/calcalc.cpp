#include "food/calcalc.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "common/date_text.h"
#include "common/failure.h"
#include "common/number_text.h"
#include "facility/app.h"
#include "facility/item_list.h"
#include "food/food_file.h"
#include "shell/dialogs.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"

namespace tw {

namespace {

// The food list shows the table's lines where they lie.
class FoodListItems : public ItemSource {
 public:
  explicit FoodListItems(std::shared_ptr<const FoodLines> foods) : foods_(std::move(foods)) {}
  int count() const override { return static_cast<int>(foods_->size()); }
  std::string_view at(int index) const override {
    if (index < 0 || index >= count()) return {};
    return foods_->line(static_cast<size_t>(index));
  }
  int widest() const override { return static_cast<int>(foods_->widest()); }
  // A food whose text holds a line end of its own would split in a search of the block.
  std::string_view block() const override {
    return foods_->lineEnds() ? std::string_view() : foods_->bytes();
  }
  size_t offsetOf(int index) const override {
    return foods_->lineStart(static_cast<size_t>(index));
  }
  int itemAt(size_t offset) const override { return static_cast<int>(foods_->lineAt(offset)); }

 private:
  std::shared_ptr<const FoodLines> foods_;
};

// Nearest whole number, halves to the even neighbour: the default floating-point rounding
// mode, which the program never changes. Works for totals of any size.
double wholeNumber(double value) {
  return std::nearbyint(value);
}

}  // namespace

Calcalc::Calcalc()
    : Form({.name = "Calcalc",
            .top = 1,
            .left = 2,
            .height = 24,
            .width = 77,
            .caption = "Meal Calorie/Fat Calculator"}) {
  // The food list first: the window opens ready to pick a food with the arrow keys.
  setTabOrder({&List1, &Text1, &Combo1, &Text2, &Text3, &Text4, &Command1, &List2, &Text5, &Text6});
  List1.onClick = [this] { SelectFood(); };
  Command1.onClick = [this] { EnterItem(); };
  // The combo box raises its change event when its text changes, and its click when an item
  // of its list is chosen, even the name it already shows.
  Combo1.onChange = [this] { mealNameChosen(); };
  Combo1.onClick = [this] { mealNameChosen(); };

  Mexit.onClick = [this] { closeToolWindow(*this, true); };
  Mmeal.onClick = [this] { PrintMeal(); };
  Mtodisk.onClick = [this] { AppendMealToLog(); };
  Mallfoods.onClick = [this] { PrintFoodFile(); };
  Mprnscreen.onClick = [this] {
    printWindow(*this,
                joinLines({"You are about to print this ", "screen on your printer.", "",
                           " DO YOU WANT TO CONTINUE?", ""}),
                "Print Main Screen");
  };
  Maddtofile.onClick = [this] { AppendMealToLog(); };
  Mviewdisk.onClick = [this] { ShowLogFile(); };
  Mprindiskfile.onClick = [this] { PrintLogFile(); };
  madditem.onClick = [this] { EnterItem(); };

  Mrunprogram.onClick = [this] {
    MsgBox(std::string("This meal/calorie/fat calculator is designed to let you ") +
               "select the foods you eat at each meal during the day " +
               "and total them up.  You click on a food item on the big list on the right.  " +
               "This will enter it in the foods/calories/fats boxes.  Then you select how many  " +
               "units of the food you ate.  The default is 1 unit.  Then click on the Enter Item "
               "bar and it will be added to your meal list. " +
               "When finished, you can select various PRINT options.  It's a good idea to store "
               "each meal in the CALCALC.LOG file. " +
               "\r\n\r\n",
           MsgIcon::Information, "How To Run CalCalc");
  };
  Mfilehelp.onClick = [this] {
    MsgBox(std::string("The File CALCALC.LOG stores the meals in order you placed them there.  ") +
               "You can view this file at any time, or you can print it on your printer. " +
               " You can also EDIT this file.  Simply use the NOTEPAD editor in Windows 3.0  " +
               "to change whatever you wish.  " + "  " + "\r\n\r\n",
           MsgIcon::Information, "About CALCALC.LOG disk file");
  };
  Mabout.onClick = [this] {
    MsgBox(std::string("This module will let you enter foods you eat, their amounts, ") +
               "and let you total them up for printing.  You should " +
               "always know how much food and how many calories/fats you  " +
               "have consumed each day.  Keep the printouts in a file.  " +
               "OR, you may choose to manually use the Diet-Log form elsewhere in the Trimwell. " +
               "\r\n\r\n" + joinLines({"Meal Calorie/Fat Calculator of the Trimwell", "V 9.303"}),
           MsgIcon::Information, "About Calorie Calculator");
  };
}

void Calcalc::Load() {
  centre();
  app().show(*this);
  Text1.setText(todayText());
  // The meal box starts empty, so this is a change and starts the first meal.
  Combo1.setText("Breakfast");
  for (const char* name : {"Breakfast", "Lunch", "Dinner", "Snack1", "Snack2"})
    Combo1.addItem(name);
  LoadFoodFile();
}

Meal Calcalc::meal() const {
  Meal m{.name = Combo1.text(),
         .date = Text1.text(),
         .lines = {},
         .totalCalories = Label7.caption(),
         .totalFat = Text5.text()};
  for (int i = 0; i < List2.listCount(); ++i) m.lines.push_back(List2.item(i));
  return m;
}

// The food at list position p is the food at table position p.
void Calcalc::SelectFood() {
  const int p = List1.listIndex();
  if (p < 0 || static_cast<size_t>(p) >= FoodTable.size()) return;
  const FoodView food = FoodTable[static_cast<size_t>(p)];
  Text4.setText("1");
  Text2.setText(std::string(food.FoodName));
  Text3.setText(numberText(food.CaloriesPerUnit));
  Text6.setText(numberText(food.FatPerUnit));
}

// The shown totals carry this item exactly; the held totals are then rounded to whole
// numbers from the shown texts, so a fraction shows only until the next item.
void Calcalc::EnterItem() {
  List2.addItem(MealLine(Text2.text(), Text3.text(), Text6.text(), Text4.text()));
  List2.scrollBy(List2.listCount());  // the newest line in view, nothing selected
  const ItemAmounts item = itemAmounts(Text3.text(), Text6.text(), Text4.text());
  Label7.setCaption(numberText(TotalCalories + numberValue(item.calories), Precision::Double));
  Text5.setText(numberText(TotalFat + numberValue(item.fat), Precision::Double));
  TotalFat = wholeNumber(numberValue(Text5.text()));
  TotalCalories = wholeNumber(numberValue(Label7.caption()));
}

// Only a real change of the name starts a new meal: picking the name the meal already has, or
// a key that leaves it as it was, keeps a meal that may not be saved yet.
void Calcalc::mealNameChosen() {
  if (Combo1.text() != mealName_) StartNewMeal();
}

void Calcalc::StartNewMeal() {
  mealName_ = Combo1.text();
  List2.clear();
  for (TextBox* box : {&Text2, &Text3, &Text4, &Text5, &Text6}) box->setText("");
  Label7.setCaption("");
  TotalCalories = 0;
  TotalFat = 0;
}

// Fills the food table and the food list from Calcalc.Dta. A file that is missing or
// unreadable leaves both empty, one that ends inside a record keeps the complete records;
// either way a box says so.
void Calcalc::LoadFoodFile() {
  FoodTable.clear();
  FoodTableContent file;
  try {
    file = readFoodFile();
  } catch (const Failure& e) {
    // Each line fits the box's 60 columns: a longer one would wrap before its line end.
    MsgBox(joinLines({e.what(), "", "The food list is empty. You can still type a food's name,",
                      "calories and fat into the boxes and enter it."}),
           MsgIcon::Exclamation, Caption);
    return;
  }
  // The list never changes after the file is read: it shows the table's lines.
  List1.setItems(std::make_shared<FoodListItems>(file.foods));
  FoodTable.assign(std::move(file.foods));
  if (file.cutShort) {
    MsgBox(joinLines({std::string(kFoodFile) + " ends early, at line " +
                          std::to_string(file.endLine) + ", in the middle of a food.",
                      "The " + std::to_string(FoodTable.size()) +
                          " complete foods before it are listed."}),
           MsgIcon::Exclamation, Caption);
  }
}

void Calcalc::PrintFoodFile() {
  if (!confirmPrint(app(),
                    "You are about to print ALL of the foods & calories in the file CALCALC.DTA. "
                    "\r\nDO YOU WANT TO CONTINUE?\r\n",
                    "Print Whole List Options"))
    return;
  Printer& printer = app().printer();
  auto channel = printer.openChannel();
  for (size_t p = 0; p < FoodTable.size(); ++p) channel->writeLine(foodPrintLine(FoodTable[p]));
  channel->close();
  printer.endDoc();
}

void Calcalc::AppendMealToLog() {
  if (!confirmYesNo(app(),
                    "You are about to ADD THIS meal to disk file CALCALC.LOG. "
                    "Is this what you want to do?  ",
                    "Add Meal to Disk file"))
    return;
  try {
    appendMealToLog(meal());
  } catch (const Failure& e) {
    MsgBox(joinLines({"The meal was not added to CALCALC.LOG:", e.what(), "",
                      "CALCALC.LOG is as it was before."}),
           MsgIcon::Exclamation, "Add Meal to Disk file");
  }
}

void Calcalc::PrintMeal() {
  if (!confirmYesNo(app(),
                    "You are about to print THIS meal on your printer. "
                    "Is this what you want to do?  ",
                    "Print Meal on Printer"))
    return;
  Printer& printer = app().printer();
  for (const std::string& line : mealPrintLines(meal())) printer.printLine(line);
  printer.endDoc();
}

void Calcalc::ShowLogFile() {
  showDocument(app(), kMealLogFile);
}

void Calcalc::PrintLogFile() {
  // Before the first meal is added there is nothing to print; saying so beats a question
  // followed by a failure.
  if (!mealLogExists()) {
    MsgBox(joinLines({"There is no meal log yet: CALCALC.LOG does not exist.",
                      "Use \"Add to disk file\" to add a meal to it first."}),
           MsgIcon::Exclamation, "Print CALCALC.LOG");
    return;
  }
  if (!confirmPrint(app(),
                    "You are about to print your menu file, CALCALC.LOG to your printer. "
                    "\r\nDO YOU WANT TO CONTINUE?\r\n",
                    "Print CALCALC.LOG"))
    return;
  copyFileToPrinter(app(), "Calcalc.Log");
  app().printer().endDoc();
}

}  // namespace tw
