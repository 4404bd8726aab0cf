#pragma once
// The goal weight projection: lists, week by week, the weight of someone who loses
// a fixed amount each week from a beginning weight down to a goal weight, and the
// number of weeks that takes. Nothing is kept once the window is closed.

#include "facility/form.h"

namespace tw {

class GoalWt : public Form {
 public:
  GoalWt();
  void Load() override;

  // clang-format off
  Label Label1{this, {.name = "Label1", .top = 0, .left = 2, .height = 2, .width = 17,
                      .caption = "Enter Your Beginning Weight"}};
  TextBox Text1{this, {.name = "Text1", .top = 0, .left = 20, .height = 3, .width = 8,
                       .caption = "200"}};
  ListBox List1{this, {.name = "List1", .top = 1, .left = 30, .height = 16, .width = 32}};
  Label Label2{this, {.name = "Label2", .top = 3, .left = 2, .height = 2, .width = 17,
                      .caption = "Enter Your Goal Weight =====>"}};
  TextBox Text2{this, {.name = "Text2", .top = 3, .left = 20, .height = 3, .width = 8,
                       .caption = "160"}};
  Label Label3{this, {.name = "Label3", .top = 6, .left = 1, .height = 3, .width = 18,
                      .caption = "How many pounds per week will you will lose ======>"}};
  TextBox Text3{this, {.name = "Text3", .top = 6, .left = 20, .height = 3, .width = 8,
                       .caption = "1.5"}};
  CommandButton Command1{this, {.name = "Command1", .top = 10, .left = 1, .height = 2,
                                .width = 28, .caption = "Compute Projections (F5)"}};
  Label Label4{this, {.name = "Label4", .top = 13, .left = 1, .height = 3, .width = 17,
                      .caption = "Total number of weeks to reach your goal =================>"}};
  TextBox Text4{this, {.name = "Text4", .top = 13, .left = 20, .height = 3, .width = 7}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
  MenuTitle Mprint{this, {.name = "Mprint", .caption = "&Print"}};
  MenuItem Mprinscreen{&Mprint, {.name = "Mprinscreen", .caption = "Print this Screen"}};
  MenuItem Mprinwindow{&Mprint, {.name = "Mprinwindow", .caption = "Print Window Data"}};
  MenuTitle mcomp{this, {.name = "mcomp", .caption = "&Compute totals"}};
  MenuItem mcomputetotal{&mcomp, {.name = "mcomputetotal", .caption = "Comp&Ute Totals",
                                  .shortcut = Key::F5}};
  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help(F1)"}};
  MenuItem Mhelpabout{&Mhelp, {.name = "Mhelpabout", .caption = "&About",
                               .shortcut = Key::F1}};
  // clang-format on

  // The longest projection listed: a hundred years of weeks. A rate that small is no
  // plan, and the list and its printout stay of a size one can scroll through.
  static constexpr int kMaxWeeks = 5200;

 private:
  void ComputeProjection();
  void PrintProjection();
  void printScreen();
};

}  // namespace tw
