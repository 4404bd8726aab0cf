#pragma once
// The heart rate calculator: from the age and the morning (resting) pulse, the
// maximum heart rate for the age and the low and high ends of the aerobic training
// range by the heart-rate reserve (Karvonen) method. The main window stays hidden
// while this window is open.

#include "facility/form.h"

namespace tw {

class Heart2 : public Form {
 public:
  Heart2();
  void Load() override;

  // clang-format off
  Label Label1{this, {.name = "Label1", .top = 1, .left = 3, .height = 3, .width = 62,
                      .caption = "Enter information in boxes for AGE and RESTING PULSE to "
                                 "calculate the upper and lower ranges you should maintain "
                                 "while exercising for the maximum benefit without overdoing "
                                 "it."}};
  Label Label2{this, {.name = "Label2", .top = 6, .left = 3, .height = 1, .width = 8,
                      .caption = "AGE"}};
  // One column wider than designed, so that "Pulse rate" fits its row and no word is lost.
  Label Label3{this, {.name = "Label3", .top = 6, .left = 17, .height = 2, .width = 10,
                      .caption = "Morning Pulse rate"}};
  Label Label4{this, {.name = "Label4", .top = 6, .left = 34, .height = 2, .width = 21,
                      .caption = "KARVONAN TRAINING HEART RATE"}};
  TextBox Text1{this, {.name = "Text1", .top = 8, .left = 3, .height = 3, .width = 8}};
  TextBox Text2{this, {.name = "Text2", .top = 8, .left = 17, .height = 3, .width = 9}};
  CommandButton Command1{this, {.name = "Command1", .top = 9, .left = 29, .height = 2,
                                .width = 37, .caption = "Click or (F5) to compute values"}};
  TextBox Text3{this, {.name = "Text3", .top = 12, .left = 45, .height = 3, .width = 11,
                       .caption = "3"}};
  Label Label5{this, {.name = "Label5", .top = 13, .left = 1, .height = 1, .width = 43,
                      .caption = "Absolute MAX heart rate for your age====>"}};
  TextBox Text4{this, {.name = "Text4", .top = 15, .left = 45, .height = 3, .width = 11,
                       .caption = "4"}};
  Label Label6{this, {.name = "Label6", .top = 16, .left = 3, .height = 1, .width = 39,
                      .caption = "Low End Aerobic Training rate is===>"}};
  TextBox Text5{this, {.name = "Text5", .top = 18, .left = 45, .height = 3, .width = 11,
                       .caption = "5"}};
  Label Label8{this, {.name = "Label8", .top = 19, .left = 2, .height = 1, .width = 38,
                      .caption = "High End Aerobic Training rate is===>"}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
  MenuTitle Mprint{this, {.name = "Mprint", .caption = "&Print"}};
  MenuItem Mpscreen{&Mprint, {.name = "Mpscreen", .caption = "Print Screen"}};
  MenuTitle mcomp{this, {.name = "mcomp", .caption = "&Compute(F5)"}};
  MenuItem Mcomprate{&mcomp, {.name = "Mcomprate", .caption = "Comp&Ute Rate\tF5",
                              .shortcut = Key::F5}};
  MenuTitle mhelp{this, {.name = "mhelp", .caption = "&Help(F1)"}};
  MenuItem Mhow{&mhelp, {.name = "Mhow", .caption = "How & Info\tF1", .shortcut = Key::F1}};
  MenuItem mabout{&mhelp, {.name = "mabout", .caption = "About"}};
  // clang-format on

 private:
  void compute();
  void printScreen();
};

}  // namespace tw
