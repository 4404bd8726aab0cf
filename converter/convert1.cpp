#include "converter/convert1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "common/number_text.h"
#include "common/program_state.h"
#include "facility/app.h"
#include "facility/item_list.h"
#include "shell/dialogs.h"

namespace tw {

int16_t LastBoxEntered = 0;

namespace {

const ProgramStateReset resetConverter{[] { LastBoxEntered = 0; }};

// The list's lines, made from the table when they are shown, printed or searched, so that
// a table of any size costs its file's bytes and a few numbers a line. The last lines made
// are kept, one for each of as many positions as a screen has rows, so that a view stays
// good while the next rows are made.
class ConversionItems : public ItemSource {
 public:
  explicit ConversionItems(std::shared_ptr<const ConversionTable> table)
      : table_(std::move(table)) {}
  int count() const override { return static_cast<int>(table_->size()); }
  std::string_view at(int index) const override {
    if (index < 0 || index >= count()) return {};
    Line& line = lines_[static_cast<size_t>(index) % lines_.size()];
    if (line.index != index) {
      writeListLine((*table_)[static_cast<size_t>(index)], line.text);
      line.index = index;
    }
    return line.text;
  }
  // Asked for only when the list scrolls sideways or finds a text: measured then, once.
  int widest() const override {
    if (widest_ < 0) {
      std::string line;
      size_t widest = 0;
      for (size_t k = 0; k < table_->size(); ++k) {
        writeListLine((*table_)[k], line);
        widest = std::max(widest, line.size());
      }
      widest_ = static_cast<int>(widest);
    }
    return widest_;
  }

 private:
  struct Line {
    int index = -1;
    std::string text;
  };
  std::shared_ptr<const ConversionTable> table_;
  mutable std::array<Line, 64> lines_;
  mutable int widest_ = -1;
};

void zeroMessage(App& app) {
  app.msgBox("Can not compute with ZERO values in boxes. Click on one of the conversion amounts.",
             MsgIcon::Exclamation, "No Values in Boxes");
}

// A single-precision value or result beyond about 3.4E+38 would show as a wrong number, so
// the conversion stops before any box changes.
void tooLargeMessage(App& app) {
  app.msgBox(joinLines({"That number is too large to convert.",
                        "Values and their results must lie between", "-3.4E+38 and 3.4E+38."}),
             MsgIcon::Exclamation, "Value Too Large");
}

}  // namespace

Convert1::Convert1()
    : Form({.name = "Convert1",
            .top = 0,
            .left = 0,
            .height = 22,
            .width = 63,
            .caption = "Converting Values"}) {
  setTabOrder({&List1, &Text1, &Text2, &Command1});
  // Every line of the table begins with its first number, so typed letters look for the
  // first unit's name.
  List1.matchFirstLetter = true;
  List1.onClick = [this] { select(List1.listIndex()); };
  Text1.onGotFocus = [] { LastBoxEntered = 1; };
  Text2.onGotFocus = [] { LastBoxEntered = 2; };
  Command1.onClick = [this] { convert(); };

  Mexit.onClick = [this] { closeToolWindow(*this, false); };
  Mprintitem.onClick = [this] { printItem(); };
  Mprintlist.onClick = [this] { printList(); };
  Mprintform.onClick = [this] { printForm(); };
  Mconvertnow.onClick = [this] { convert(); };

  Mhowto.onClick = [this] {
    MsgBox(
        joinLines({"Select a line from the conversion box with",
                   "either arrow keys or mouse. Then ", "the item will appear in the big",
                   "boxes at the top.  You can enter", "a number on either side for converting.",
                   "The conversion appears automatically.", "If you wish, you can print a copy of",
                   "the single conversion or the whole list."}),
        MsgIcon::Information, "How to run program");
  };
  Madditems.onClick = [this] {
    MsgBox(joinLines({"You can add your own conversion data", "to the ASCII file `CONVERT.DTA'",
                      "with any TEXT editor in ASCII mode.",
                      "Follow the same format of a number 1,", "a comma, the first label, a comma,",
                      "the second number(conversion amount),", "another comma, the second label, ",
                      "another comma and finally a `0' ", "unless you must add or subtract a ",
                      "number(like 32 for temp conversion).", ""}),
           MsgIcon::Information, "Modifying CONVERT.DTA");
  };
  Mabout.onClick = [this] {
    MsgBox(joinLines({"This program converts various units", "to other value units. It can ",
                      "handle large numbers, but you", "must be careful to place the cursor",
                      "at the right position.", "V 9.303"}),
           MsgIcon::Information, "Program and Author");
  };
}

void Convert1::Load() {
  centre();
  // A missing or unreadable table, or one whose last record is cut short, still opens the
  // window, with a box saying what is wrong, rather than losing the user's place.
  try {
    auto file = std::make_shared<ConversionFile>(loadConversions());
    table = std::shared_ptr<const ConversionTable>(file, &file->table);
    if (file->cutShortLine > 0) {
      const size_t n = table->size();
      const std::string kept =
          n == 0   ? "No complete conversion comes before it."
          : n == 1 ? "The 1 complete conversion before it is listed."
                   : "The " + std::to_string(n) + " complete conversions before it are listed.";
      MsgBox(joinLines({"Convert.dta ends early: the conversion that begins",
                        "on line " + std::to_string(file->cutShortLine) +
                            " is cut short and is left out.",
                        kept}),
             MsgIcon::Exclamation, "Converting Values");
    }
  } catch (const std::exception& e) {
    MsgBox(joinLines({e.what(), "The list of conversions is empty."}), MsgIcon::Exclamation,
           "Converting Values");
  }
  List1.setItems(std::make_shared<ConversionItems>(table));
  TableCount = static_cast<int>(table->size());
}

// Puts one left-hand unit and what it makes into the boxes, with the units' names.
void Convert1::select(int k) {
  if (k < 0 || k >= TableCount) return;
  const Conversion c = (*table)[static_cast<size_t>(k)];
  Text1.setText(numberText(c.FirstNumber));
  Label1.setCaption(std::string(c.FirstLabel));
  const float one = c.ConversionAmount + c.AddedNumber;
  Text2.setText(numberText(one));
  Label2.setCaption(std::string(c.SecondLabel));
}

// Converts from the box entered last; before either box was entered, left to right and
// then back from the new right value. All arithmetic is in single precision.
void Convert1::convert() {
  const int k = List1.listIndex();
  if (k < 0 || k >= TableCount) return zeroMessage(app());
  const Conversion c = (*table)[static_cast<size_t>(k)];

  if (LastBoxEntered == 0 || LastBoxEntered == 1) {
    const float x = single(numberValue(Text1.text()));
    if (!std::isfinite(x)) return tooLargeMessage(app());
    if (x == 0) return zeroMessage(app());
    const float y = c.ConversionAmount * x;
    if (!std::isfinite(y)) return tooLargeMessage(app());
    if (y == 0) return zeroMessage(app());
    const float right = c.AddedNumber + y;
    if (!std::isfinite(right)) return tooLargeMessage(app());
    Text2.setText(numberText(right));
  }

  if (LastBoxEntered == 0 || LastBoxEntered == 2) {
    const float value = single(numberValue(Text2.text()));
    if (!std::isfinite(value)) return tooLargeMessage(app());
    const float z = value - c.AddedNumber;
    if (!std::isfinite(z)) return tooLargeMessage(app());
    if (z == 0) return zeroMessage(app());
    if (c.ConversionAmount == 0) return zeroMessage(app());
    const float left = z / c.ConversionAmount;
    if (!std::isfinite(left)) return tooLargeMessage(app());
    Text1.setText(numberText(left));
  }
}

void Convert1::printItem() {
  if (!confirmPrint(app(),
                    joinLines({"You are about to print the single", "Values in the top boxes.", "",
                               "DO YOU WANT TO CONTINUE?", ""}),
                    "Printer Options"))
    return;
  Printer& printer = app().printer();
  printer.printLine(Text1.text() + "  " + Label1.caption() + " = " + Text2.text() + "   " +
                    Label2.caption());
  printer.endDoc();
}

void Convert1::printList() {
  if (!confirmPrint(app(),
                    joinLines({"You are about to print the ENTIRE", "list of conversion values.",
                               "", "DO YOU WANT TO CONTINUE?", ""}),
                    "Print Whole List Options"))
    return;
  Printer& printer = app().printer();
  for (int i = 0; i < TableCount; ++i) printer.printLine(List1.item(i));
  printer.endDoc();
}

// The image goes out without a trap of its own: a printer failure is shown by the
// facility, and the window stays as it was.
void Convert1::printForm() {
  if (!confirmPrint(app(),
                    joinLines({"You are about to print the FORM", "that you see on the screen.", "",
                               "DO YOU WANT TO CONTINUE?", ""}),
                    "Print FORM"))
    return;
  printImage(*this);
  app().printer().endDoc();
}

}  // namespace tw
