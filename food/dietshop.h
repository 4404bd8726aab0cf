#pragma once
// The diet food shopper: copies items of the shopping item file from the left list to
// a shopping list on the right and prints that list as a numbered checklist. Nothing
// is saved; the list lasts as long as the window is loaded.

#include "facility/form.h"

namespace tw {

class dietshop : public Form {
 public:
  dietshop();
  void Load() override;

  // clang-format off
  Label Label1{this, {.name = "Label1", .top = 1, .left = 1, .height = 1, .width = 31,
                      .caption = "Items to choose. Select/add."}};
  Label Label2{this, {.name = "Label2", .top = 1, .left = 36, .height = 1, .width = 27,
                      .caption = "Items for list on Printer"}};
  ListBox List1{this, {.name = "List1", .top = 2, .left = 1, .height = 17, .width = 31}};
  ListBox List2{this, {.name = "List2", .top = 2, .left = 34, .height = 17, .width = 30}};
  CommandButton Command1{this, {.name = "Command1", .top = 19, .left = 1, .height = 2,
                                .width = 22, .caption = "Add Item(F5) ===>"}};
  CommandButton Command2{this, {.name = "Command2", .top = 19, .left = 24, .height = 2,
                                .width = 21, .caption = "<=== Delete Item"}};
  CommandButton Command3{this, {.name = "Command3", .top = 19, .left = 46, .height = 2,
                                .width = 20, .caption = "Print/Printer(F10)"}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
  MenuTitle Mprint{this, {.name = "Mprint", .caption = "&Print List(F10)"}};
  MenuItem Mprinlist{&Mprint, {.name = "Mprinlist", .caption = "Print Shopping &List\tF10",
                               .shortcut = Key::F10}};
  MenuTitle maddto{this, {.name = "maddto", .caption = "&Add-to-List(F5)"}};
  MenuItem maddtolist{&maddto, {.name = "maddtolist",
                                .caption = "Add &Item to List on Right\tF5",
                                .shortcut = Key::F5}};
  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help(F1)"}};
  MenuItem Mabout{&Mhelp, {.name = "Mabout", .caption = "&About\tF1", .shortcut = Key::F1}};
  // clang-format on

 private:
  void addItem();
  void deleteItem();
  void printList();
};

}  // namespace tw
