#pragma once
// The document viewer: lists the text file named by DocFile, one item per line,
// and prints the file as it is on disk.

#include <string>

#include "facility/form.h"

namespace tw {

class App;

class Doc1form : public Form {
 public:
  Doc1form();
  void Load() override;

  // clang-format off
  ListBox List1{this, {.name = "List1", .top = 0, .left = 0, .height = 21, .width = 76}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mqmian{&Mfile, {.name = "Mqmian", .caption = "&Quit to Main Menu"}};
  MenuTitle Mdocprint{this, {.name = "Mdocprint", .caption = "&Print"}};
  MenuItem Mprintprinter{&Mdocprint, {.name = "Mprintprinter", .caption = "Printer"}};

  // clang-format on

 private:
  void print();
};

// Shows the document file in the viewer; the viewer reads it again by that name to print.
Doc1form& showDocument(App& app, std::string file);

}  // namespace tw
