#pragma once
// The meal calorie/fat calculator: a meal is composed from the food list one item at a
// time, with running totals of calories and grams of fat; the meal can be printed and
// added to the meal log, and the food file and the log printed or viewed.

#include <string>

#include "common/program_state.h"
#include "facility/form.h"
#include "food/meal_log.h"

namespace tw {

// The meal's running totals, held as whole numbers outside the window for the whole run.
// A double holds every whole number a meal can reach exactly (up to 2^53) and never wraps
// around, so the shown totals and the held ones cannot silently disagree.
inline double TotalCalories = 0;
inline double TotalFat = 0;

inline const ProgramStateReset resetMealTotals{[] {
  TotalCalories = 0;
  TotalFat = 0;
}};

class Calcalc : public Form {
 public:
  Calcalc();
  void Load() override;

  // The window is one row taller than its 23-row design, and Label10 two rows high, so that
  // the advice line is shown whole rather than cut after "healthy".
  // The fat box is one column wider than designed, so a fat of 10 g or more ("10.5") shows
  // whole inside its frame.
  // clang-format off
  Label Label1{this, {.name = "Label1", .top = 1, .left = 1, .height = 1, .width = 17,
                      .caption = "Date"}};
  Label Label2{this, {.name = "Label2", .top = 1, .left = 23, .height = 1, .width = 10,
                      .caption = "NEW Meal"}};
  ListBox List1{this, {.name = "List1", .top = 0, .left = 39, .height = 19, .width = 36}};
  TextBox Text1{this, {.name = "Text1", .top = 2, .left = 1, .height = 1, .width = 20}};
  ComboBox Combo1{this, {.name = "Combo1", .top = 2, .left = 22, .height = 1, .width = 13}};
  Label Label3{this, {.name = "Label3", .top = 3, .left = 1, .height = 1, .width = 11,
                      .caption = "Food Item"}};
  Label Label4{this, {.name = "Label4", .top = 3, .left = 21, .height = 1, .width = 8,
                      .caption = "Cal/Unit"}};
  Label Label9{this, {.name = "Label9", .top = 3, .left = 32, .height = 1, .width = 6,
                      .caption = "Gm.Fat"}};
  TextBox Text2{this, {.name = "Text2", .top = 4, .left = 1, .height = 3, .width = 19}};
  TextBox Text3{this, {.name = "Text3", .top = 4, .left = 22, .height = 3, .width = 7}};
  TextBox Text6{this, {.name = "Text6", .top = 4, .left = 32, .height = 3, .width = 7}};
  Label Label6{this, {.name = "Label6", .top = 7, .left = 2, .height = 1, .width = 20,
                      .caption = "Enter # of Units ->"}};
  TextBox Text4{this, {.name = "Text4", .top = 7, .left = 23, .height = 1, .width = 6}};
  CommandButton Command1{this, {.name = "Command1", .top = 9, .left = 1, .height = 2,
                                .width = 33, .caption = "Click(F5):enter item into list"}};
  ListBox List2{this, {.name = "List2", .top = 11, .left = 1, .height = 7, .width = 38}};
  Label Label5{this, {.name = "Label5", .top = 18, .left = 1, .height = 1, .width = 12,
                      .caption = "Tot/calories"}};
  Label Label7{this, {.name = "Label7", .top = 18, .left = 13, .height = 1, .width = 7}};
  Label Label8{this, {.name = "Label8", .top = 18, .left = 23, .height = 1, .width = 5,
                      .caption = "Fats"}};
  TextBox Text5{this, {.name = "Text5", .top = 18, .left = 28, .height = 1, .width = 7}};
  Label Label10{this, {.name = "Label10", .top = 19, .left = 1, .height = 2, .width = 74,
                       .caption = "Try to keep Calories to 1400 and Grams of Fat to 30 per day "
                                  "for healthy eating and weight loss."}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
  MenuTitle Mprint{this, {.name = "Mprint", .caption = "&Print Options"}};
  MenuItem Mmeal{&Mprint, {.name = "Mmeal", .caption = "Print Meal"}};
  MenuItem Mtodisk{&Mprint, {.name = "Mtodisk", .caption = "Add to disk file"}};
  MenuItem Mallfoods{&Mprint, {.name = "Mallfoods", .caption = "Print All foods list"}};
  MenuItem Mprnscreen{&Mprint, {.name = "Mprnscreen", .caption = "Print this screen"}};
  MenuTitle Mdiskfile{this, {.name = "Mdiskfile", .caption = "&Disk File(Calcalc.Log)"}};
  MenuItem Maddtofile{&Mdiskfile, {.name = "Maddtofile", .caption = "Add to disk file"}};
  MenuItem Mviewdisk{&Mdiskfile, {.name = "Mviewdisk", .caption = "View Disk File"}};
  MenuItem Mprindiskfile{&Mdiskfile, {.name = "Mprindiskfile", .caption = "Print Disk File"}};
  MenuTitle madd{this, {.name = "madd", .caption = "&Add to List(F5)"}};
  MenuItem madditem{&madd, {.name = "madditem", .caption = "Add Food Item\tF5",
                            .shortcut = Key::F5}};
  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help(F1)"}};
  MenuItem Mrunprogram{&Mhelp, {.name = "Mrunprogram", .caption = "Running Program\tF1",
                                .shortcut = Key::F1}};
  MenuItem Mfilehelp{&Mhelp, {.name = "Mfilehelp", .caption = "Disk File Use"}};
  MenuItem Mabout{&Mhelp, {.name = "Mabout", .caption = "About"}};
  // clang-format on

  // The meal as the window shows it now.
  Meal meal() const;

 private:
  void SelectFood();
  void EnterItem();
  void mealNameChosen();
  void StartNewMeal();

  void LoadFoodFile();
  void PrintFoodFile();
  void AppendMealToLog();
  void PrintMeal();
  void ShowLogFile();
  void PrintLogFile();

  std::string mealName_;  // the name the meal was started under
};

}  // namespace tw
