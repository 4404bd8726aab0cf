#pragma once
// The inspirational message window: lists the message file named by DocFile, one line per
// row, for reading.

#include "facility/form.h"

namespace tw {

class Time2form : public Form {
 public:
  Time2form();
  void Load() override;

  ListBox List1{this, {.name = "List1", .top = 0, .left = 0, .height = 21, .width = 75}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mqmian{&Mfile, {.name = "Mqmian", .caption = "&Quit to Main Menu"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit entire program"}};

  // Whether the load read the message file; a window whose file could not be read is empty.
  bool messagesRead = false;
};

}  // namespace tw
