#pragma once
// The unit converter: lists the conversions of Convert.dta, puts the chosen one into the
// two value boxes, and converts the value of one box into the other. Its menus print the
// conversion, the whole list or the window, and explain the window.

#include <cstdint>
#include <memory>

#include "converter/convert_file.h"
#include "facility/form.h"

namespace tw {

// The value box that last received the focus: 0 neither yet, 1 the left box (Text1), 2 the
// right box (Text2). Set to 0 at program start and kept for the whole run, across showings
// of the window.
extern int16_t LastBoxEntered;

class Convert1 : public Form {
 public:
  Convert1();
  void Load() override;

  // clang-format off
  TextBox Text1{this, {.name = "Text1", .top = 1, .left = 2, .height = 3, .width = 23}};
  Label Label3{this, {.name = "Label3", .top = 2, .left = 28, .height = 1, .width = 4,
                      .caption = "="}};
  TextBox Text2{this, {.name = "Text2", .top = 1, .left = 34, .height = 3, .width = 25}};
  Label Label1{this, {.name = "Label1", .top = 4, .left = 3, .height = 3, .width = 21,
                      .caption = " "}};
  Label Label2{this, {.name = "Label2", .top = 4, .left = 35, .height = 3, .width = 23,
                      .caption = " "}};
  CommandButton Command1{this, {.name = "Command1", .top = 7, .left = 14, .height = 2,
                                .width = 33, .caption = "Convert (Click or press F5)"}};
  ListBox List1{this, {.name = "List1", .top = 10, .left = 3, .height = 8, .width = 54}};
  Label Label4{this, {.name = "Label4", .top = 18, .left = 4, .height = 1, .width = 52,
                      .caption = "Trimwell 9.303 - add your own lines to Convert.dta"}};

  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit to Main Menu"}};

  MenuTitle Mprint{this, {.name = "Mprint", .caption = "&Print"}};
  MenuItem Mprintitem{&Mprint, {.name = "Mprintitem", .caption = "Item in Box"}};
  MenuItem Mprintlist{&Mprint, {.name = "Mprintlist", .caption = "Whole List"}};
  MenuItem Mprintform{&Mprint, {.name = "Mprintform", .caption = "Print Form"}};

  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help"}};
  MenuItem Mhowto{&Mhelp, {.name = "Mhowto", .caption = "How to Run"}};
  MenuItem Madditems{&Mhelp, {.name = "Madditems", .caption = "Add Items"}};
  MenuItem Mabout{&Mhelp, {.name = "Mabout", .caption = "About"}};

  MenuTitle Mconvertbutton{this, {.name = "Mconvertbutton", .caption = "&Convert Button (F5)"}};
  MenuItem Mconvertnow{&Mconvertbutton, {.name = "Mconvertnow", .caption = "Con&Vert Value NOW ",
                                         .shortcut = Key::F5}};
  // clang-format on

  // The conversion table as read at this showing's load, in file order; list position k
  // shows line k. The table grows to whatever the file holds; the list shares it and makes
  // each line from it when the line is shown.
  std::shared_ptr<const ConversionTable> table = std::make_shared<ConversionTable>();
  int TableCount = 0;

 private:
  void select(int k);
  void convert();

  void printItem();
  void printList();
  void printForm();
};

}  // namespace tw
