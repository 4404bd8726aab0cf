#include "food/dietshop.h"

#include <exception>

#include "common/file_io.h"
#include "common/print_line.h"
#include "common/text_reader.h"
#include "facility/app.h"
#include "shell/dialogs.h"
#include "shell/doc1form.h"

namespace tw {

dietshop::dietshop()
    : Form({.name = "dietshop",
            .top = 0,
            .left = 4,
            .height = 24,
            .width = 69,
            .caption = "Diet Shopping List"}) {
  Command1.onClick = [this] { addItem(); };
  Command2.onClick = [this] { deleteItem(); };
  Command3.onClick = [this] { printList(); };

  Mexit.onClick = [this] { closeToolWindow(*this, true); };
  Mprinlist.onClick = [this] { printList(); };
  maddtolist.onClick = [this] { addItem(); };
  Mabout.onClick = [this] { showDocument(app(), "Dietshop.Doc"); };
}

void dietshop::Load() {
  centre();
  app().show(*this);
  // A missing or unreadable item file still opens the window, with an empty left list
  // and a box naming the file, so the user sees why there is nothing to choose.
  try {
    TextReader in = TextReader::fromFile(findFile("dietshop.Dta"));
    for (std::string& item : in.readLines()) List1.addItem(std::move(item));
  } catch (const std::exception& e) {
    MsgBox(e.what(), 48, Caption);
  }
}

// The selection on the left stays, so repeating the add repeats the item. The new item is
// brought into view, so an add past the list's last row is seen to happen.
void dietshop::addItem() {
  List2.addItem(List1.item(List1.listIndex()));
  List2.scrollBy(List2.listCount());
}

void dietshop::deleteItem() {
  const int at = List2.listIndex();
  if (at < 0) return;
  List2.removeItem(at);
}

void dietshop::printList() {
  if (!confirmPrint(joinLines({"You are about to print the ", "food list on your printer.", "",
                               " DO YOU WANT TO CONTINUE?", ""}),
                    "Print Food List"))
    return;
  Printer& printer = app().printer();
  printer.printLine("    ******* Items to Buy at Grocery Store *******");
  printer.printLine("");
  // Each item after a move to column 10: its number, then an empty box to tick.
  for (int i = 0; i < List2.listCount(); ++i) {
    PrintLine line;
    line.column(10).number(i + 1).text("[____] ").text(List2.item(i));
    printer.print(line.end());
  }
  printer.newPage();
  printer.endDoc();
}

}  // namespace tw
