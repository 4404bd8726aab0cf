#pragma once
// The adaptive weight estimate beside the goal projection (F7 in Goal Projections): from sex,
// age, height, activity and a lasting change of daily calories, Hall's model gives the weight
// week by week, listed beside the fixed-rate plan's weight for the same week, until the model
// reaches the goal or for five years. The beginning weight, the goal and the pounds a week are
// read from Goal Projections' boxes each time it computes. Nothing is kept once it is closed.

#include <string>

#include "facility/form.h"

namespace tw {

class Adaptive1 : public Form {
 public:
  Adaptive1();
  void Load() override;

  // clang-format off
  Label Label1{this, {.name = "Label1", .top = 0, .left = 1, .height = 1, .width = 20,
                      .caption = "Sex"}};
  ComboBox Combo1{this, {.name = "Combo1", .top = 0, .left = 22, .height = 1, .width = 10}};
  Label Label2{this, {.name = "Label2", .top = 1, .left = 1, .height = 1, .width = 20,
                      .caption = "Age in years"}};
  TextBox Text1{this, {.name = "Text1", .top = 1, .left = 22, .height = 1, .width = 7,
                       .caption = "40"}};
  Label Label3{this, {.name = "Label3", .top = 2, .left = 1, .height = 1, .width = 20,
                      .caption = "Height in inches"}};
  TextBox Text2{this, {.name = "Text2", .top = 2, .left = 22, .height = 1, .width = 7,
                       .caption = "70"}};
  Label Label4{this, {.name = "Label4", .top = 3, .left = 1, .height = 1, .width = 20,
                      .caption = "Activity level"}};
  ComboBox Combo2{this, {.name = "Combo2", .top = 3, .left = 22, .height = 1, .width = 17}};
  Label Label5{this, {.name = "Label5", .top = 4, .left = 1, .height = 1, .width = 20,
                      .caption = "Daily calorie change"}};
  TextBox Text3{this, {.name = "Text3", .top = 4, .left = 22, .height = 1, .width = 7,
                       .caption = "-500"}};
  Label Label6{this, {.name = "Label6", .top = 4, .left = 30, .height = 1, .width = 18,
                      .caption = "(negative to lose)"}};
  CommandButton Command1{this, {.name = "Command1", .top = 0, .left = 47, .height = 2,
                                .width = 27, .caption = "Compute Estimate (F5)"}};
  Label Label7{this, {.name = "Label7", .top = 2, .left = 49, .height = 3, .width = 26,
                      .caption = "Beginning weight, goal and pounds a week: from Goal "
                                 "Projections"}};
  Label Label8{this, {.name = "Label8", .top = 5, .left = 1, .height = 1, .width = 74}};
  ListBox List1{this, {.name = "List1", .top = 6, .left = 1, .height = 14, .width = 74}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mprint{&Mfile, {.name = "Mprint", .caption = "&Print List"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help"}};
  MenuItem Mestimate{&Mhelp, {.name = "Mestimate", .caption = "&Estimate Help",
                              .shortcut = Key::F1}};
  // clang-format on

  // The list's length at most: five years of weeks.
  static constexpr int kMaxWeeks = 260;

 private:
  void compute();
  void printList();
  // The window's refusal or note, in a box of its own.
  void tell(const std::string& text);
};

}  // namespace tw
