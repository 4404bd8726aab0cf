/*
 * Declares the start window as a set of member controls whose text and layout are given right
 * where they are declared. Labels and menu titles take the window as their parent, and menu items
 * take the title they belong to. The click handlers are attached separately in the constructor, so
 * a new entry needs both a member here and a handler there.
 */
#pragma once
// The main window: the banner, the credit line, and the menu bar from which every
// skill area is reached.

#include "facility/form.h"

namespace tw {

// The controls are handed pointers to this window and to its menu titles, so the window has to
// remain one object at one address. kBanner may stand below its use because member initialisers
// see the whole class.
class Form1 : public Form {
 public:
  // The body runs after the member controls are built, which is why it can assign their handlers.
  Form1();
  void Load() override;

  // clang-format off
  Label Label1{this, {.name = "Label1", .top = 1, .left = 7, .height = 13, .width = 62,
                      .caption = kBanner}};
  // The caption has 52 characters and the label is 54 wide, so little room is left for longer
  // text. The number 9.303 also stands in the Mabtauthor message; change both together.
  Label Label2{this, {.name = "Label2", .top = 16, .left = 10, .height = 1, .width = 54,
                      .caption = "Trimwell 9.303 - your diet and weight-loss workbench"}};

  // The letter after & opens the menu with Alt: x, S, H and A are taken by the four titles.
  MenuTitle Mfile{this, {.name = "Mfile", .caption = "E&xit"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};

  // A title must be declared before its items: members are built in declaration order, and the
  // items receive its address.
  MenuTitle Mrunmain{this, {.name = "Mrunmain", .caption = "&Skill-Areas"}};
  MenuItem Mdieteval{&Mrunmain, {.name = "Mdieteval", .caption = "Diet Evaluation Questions"}};
  MenuItem Mcalcalc{&Mrunmain, {.name = "Mcalcalc", .caption = "Meal Calorie/Fat Calculator"}};
  MenuItem Mfoodshop{&Mrunmain, {.name = "Mfoodshop", .caption = "Diet Food Shopper"}};
  MenuItem Mwtloss{&Mrunmain, {.name = "Mwtloss", .caption = "Calculate Avg. Wt. Loss"}};
  MenuItem Mgoal{&Mrunmain, {.name = "Mgoal", .caption = "Goal Projections"}};
  MenuItem Mcaloss{&Mrunmain, {.name = "Mcaloss", .caption = "Loss vs. Calories"}};
  MenuItem Mprinciples{&Mrunmain, {.name = "Mprinciples", .caption = "Principles of Dieting"}};
  MenuItem Mreasons{&Mrunmain, {.name = "Mreasons", .caption = "Reasons to Diet"}};
  MenuItem Mheart{&Mrunmain, {.name = "Mheart", .caption = "Heart Rate Calculator"}};
  MenuItem Mhomealone{&Mrunmain, {.name = "Mhomealone", .caption = "Diet: Home Alone"}};
  MenuItem Mfoodlog{&Mrunmain, {.name = "Mfoodlog", .caption = "Food Log Form"}};
  MenuItem Mfoodlist{&Mrunmain, {.name = "Mfoodlist", .caption = "Food List"}};
  MenuItem Mconvert{&Mrunmain, {.name = "Mconvert", .caption = "Converting Values"}};

  // These entries follow the order of the skill areas, with the general Mdocdoc in front and none
  // for Mfoodlist. Only caption and position link an area to its help.
  MenuTitle Mdocs{this, {.name = "Mdocs", .caption = "&Help"}};
  MenuItem Mdocdoc{&Mdocs, {.name = "Mdocdoc", .caption = "Skill Areas Overview"}};
  MenuItem Mevaldoc{&Mdocs, {.name = "Mevaldoc", .caption = "Diet Evaluation Questions"}};
  MenuItem Mcalcacldoc{&Mdocs, {.name = "Mcalcacldoc", .caption = "Meal Calorie Calculator"}};
  MenuItem Mdietshopdoc{&Mdocs, {.name = "Mdietshopdoc", .caption = "Diet Food Shopper"}};
  MenuItem Mwtlossdoc{&Mdocs, {.name = "Mwtlossdoc", .caption = "Calc. Avg. Wt. Loss"}};
  MenuItem Mgoaldoc{&Mdocs, {.name = "Mgoaldoc", .caption = "Goal Projections"}};
  // The counterpart of Mcaloss, although the two names are spelled differently.
  MenuItem Mlosscaldoc{&Mdocs, {.name = "Mlosscaldoc", .caption = "Loss vs. Calories"}};
  MenuItem Mprinciplesdoc{&Mdocs, {.name = "Mprinciplesdoc", .caption = "Principles of Dieting"}};
  MenuItem Mreasonsdoc{&Mdocs, {.name = "Mreasonsdoc", .caption = "Reasons to Diet"}};
  MenuItem Mhelpheart{&Mdocs, {.name = "Mhelpheart", .caption = "Heart Rate Calculator"}};
  MenuItem MhomealoneDoc{&Mdocs, {.name = "MhomealoneDoc", .caption = "Diet: Home Alone"}};
  MenuItem Mfoodlogdoc{&Mdocs, {.name = "Mfoodlogdoc", .caption = "Food Log Form"}};
  MenuItem Mhelpconvert{&Mdocs, {.name = "Mhelpconvert", .caption = "Converting Values"}};

  MenuTitle Mabout{this, {.name = "Mabout", .caption = "&About"}};
  MenuItem Mabtpgms{&Mabout, {.name = "Mabtpgms", .caption = "The Programs"}};
  MenuItem Mabtauthor{&Mabout, {.name = "Mabtauthor", .caption = "Author"}};

  // clang-format on

  static constexpr const char* kBanner =
      "The Trimwell    --   Lose the weight you want to lose.  Use the proven, self motivation "
      "and evaluation principles contained in this program.     Use the ALT key to highlight "
      "the menus.  Use the Arrow keys to move around the menus and then press <Enter> when you "
      "have selected an item.  To move between boxes in the programs, use the TAB and Shift-TAB "
      "keys.  Then use the Arrow Keys and the <Enter> key to select an item.   If you have a "
      "mouse, just select and \"Click\" the item you wish.    Now, select a Skill-Area and "
      "begin the programs.";
};

}  // namespace tw
