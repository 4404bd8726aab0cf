#pragma once
// The loss vs. calories window: from the pounds lost, the weeks taken and the calories eaten
// per week, the average weekly loss, the calories that would keep the weight steady, and the
// daily calories that would lose or gain a pound a week. Every value lives in its box, and
// each step reads back the text that the step before has just written.

#include "facility/form.h"

namespace tw {

// A label drawn as a line (across when wider than high, else down its middle), setting the
// result columns apart; its caption is never shown.
class RuleLabel : public Label {
 public:
  using Label::Label;
  void draw(ScreenBuffer& screen, Rect rect, bool focused, const Theme& theme) const override;
};

class WtLoss : public Form {
 public:
  WtLoss();
  void Load() override;

  // Label3 and Label8 have a row more, and Text8 and Text9 three columns more, than a tight
  // fit around them: in fewer cells the captions are cut off and the two boxes show four
  // characters, so that " 1700" reads " 170". The cells they take were empty.
  // clang-format off
  Label Label7{this, {.name = "Label7", .top = 0, .left = 1, .height = 1, .width = 17,
                      .caption = "Enter Amounts:"}};
  Label Label1{this, {.name = "Label1", .top = 1, .left = 9, .height = 1, .width = 19,
                      .caption = "Total Pounds Lost"}};
  TextBox Text1{this, {.name = "Text1", .top = 0, .left = 28, .height = 3, .width = 7}};
  Label Label2{this, {.name = "Label2", .top = 1, .left = 41, .height = 1, .width = 17,
                      .caption = "Weeks Taken ==>"}};
  TextBox Text2{this, {.name = "Text2", .top = 0, .left = 58, .height = 3, .width = 6}};
  Label Label3{this, {.name = "Label3", .top = 3, .left = 1, .height = 3, .width = 20,
                      .caption = "Calories per week you ate while losing weight =====>"}};
  TextBox Text3{this, {.name = "Text3", .top = 3, .left = 24, .height = 3, .width = 9,
                       .caption = "8400"}};
  Label Label5{this, {.name = "Label5", .top = 5, .left = 17, .height = 1, .width = 7,
                      .caption = "Woman"}};
  Label Label4{this, {.name = "Label4", .top = 4, .left = 38, .height = 1, .width = 4,
                      .caption = "OR"}};
  TextBox Text4{this, {.name = "Text4", .top = 3, .left = 46, .height = 3, .width = 8,
                       .caption = "10000"}};
  Label Label6{this, {.name = "Label6", .top = 4, .left = 55, .height = 1, .width = 7,
                      .caption = "Man"}};
  CommandButton Command1{this, {.name = "Command1", .top = 7, .left = 2, .height = 2, .width = 30,
                                .caption = "Calculate data for Woman(F5)"}};
  CommandButton Command2{this, {.name = "Command2", .top = 7, .left = 35, .height = 2,
                                .width = 32, .caption = "Calculate data for Man(F6)"}};
  RuleLabel Label14{this, {.name = "Label14", .top = 9, .left = 2, .height = 1, .width = 58}};
  RuleLabel Label11{this, {.name = "Label11", .top = 10, .left = 31, .height = 8, .width = 2,
                           .caption = "Label11"}};
  Label Label8{this, {.name = "Label8", .top = 11, .left = 3, .height = 2, .width = 18,
                      .caption = "Average Lbs./Week Lost"}};
  TextBox Text5{this, {.name = "Text5", .top = 10, .left = 22, .height = 3, .width = 7}};
  Label Label12{this, {.name = "Label12", .top = 10, .left = 36, .height = 3, .width = 20,
                       .caption = "Calories per day required to LOSE One Pound ===> per Week"}};
  TextBox Text8{this, {.name = "Text8", .top = 10, .left = 58, .height = 3, .width = 9}};
  Label Label9{this, {.name = "Label9", .top = 13, .left = 3, .height = 2, .width = 16,
                      .caption = "Calories/Wk to Stabilize"}};
  TextBox Text6{this, {.name = "Text6", .top = 13, .left = 19, .height = 3, .width = 10}};
  Label Label13{this, {.name = "Label13", .top = 14, .left = 36, .height = 3, .width = 21,
                       .caption = "Calories per day required to GAIN One Pound ===> per Week"}};
  TextBox Text9{this, {.name = "Text9", .top = 14, .left = 58, .height = 3, .width = 9}};
  Label Label10{this, {.name = "Label10", .top = 16, .left = 5, .height = 2, .width = 16,
                       .caption = "Calories/Day to Stabilize"}};
  TextBox Text7{this, {.name = "Text7", .top = 16, .left = 22, .height = 3, .width = 7}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
  MenuTitle Mprint{this, {.name = "Mprint", .caption = "&Print"}};
  MenuItem MprintScreen{&Mprint, {.name = "MprintScreen", .caption = "&This Screen with Data"}};
  MenuTitle Mcalc{this, {.name = "Mcalc", .caption = "&Calculate Values(F5/F6)"}};
  MenuItem Mwoman{&Mcalc, {.name = "Mwoman", .caption = "Calculate/&Woman", .shortcut = Key::F5}};
  MenuItem Mman{&Mcalc, {.name = "Mman", .caption = "Calculate/&Man", .shortcut = Key::F6}};
  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help"}};
  MenuItem Mabout{&Mhelp, {.name = "Mabout", .caption = "&About Program"}};
  // clang-format on

 private:
  // The five results, from the pounds and weeks boxes and the weekly-calories box given.
  void calculate(const TextBox& weeklyCalories);
  void printScreen();
};

}  // namespace tw
