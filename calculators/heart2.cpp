#include "calculators/heart2.h"

#include "common/number_text.h"
#include "common/rounding.h"
#include "facility/app.h"
#include "shell/dialogs.h"
#include "shell/doc1form.h"

namespace tw {

Heart2::Heart2()
    : Form({.name = "Heart2",
            .top = 0,
            .left = 5,
            .height = 24,
            .width = 71,
            .caption = "Heart Rate Exercise Calculator"}) {
  Command1.onClick = [this] { compute(); };

  // The main window was hidden when this window opened.
  Mexit.onClick = [this] { closeToolWindow(*this, true); };
  Mpscreen.onClick = [this] { printScreen(); };
  Mcomprate.onClick = [this] { compute(); };
  Mhow.onClick = [this] { showDocument(app(), "Heart.Doc"); };
  mabout.onClick = [] {
    MsgBox(joinLines({"This program helps you determine ", "what your heart rate should be",
                      "during any sort of exercise.", "", "", "V 9.203"}),
           64, "Heart Program and Author");
  };
}

void Heart2::Load() {
  centre();
}

// The training range lies the given share of the heart-rate reserve (maximum less resting
// pulse) above the resting pulse. The factors are the 4-byte reals 0.6 and 0.85, and each
// result is rounded to single precision once, after its product and sum (rounding the
// product on its own would turn the high end 1.999998 of age 230, pulse 70 into 2).
void Heart2::compute() {
  const float age = toSingle(numberValue(Text1.text()));
  const float rest = toSingle(numberValue(Text2.text()));
  const float max = toSingle(220.0 - age);
  const double reserve = static_cast<double>(max) - rest;
  const float low = toSingle(reserve * static_cast<double>(0.6F) + rest);
  const float high = toSingle(reserve * static_cast<double>(0.85F) + rest);
  Text3.setText(numberText(max));
  Text4.setText(numberText(low));
  Text5.setText(numberText(high));
}

void Heart2::printScreen() {
  printWindow(*this,
              joinLines({"You are about to print this ", "screen on your printer.", "",
                         " DO YOU WANT TO CONTINUE?", ""}),
              "Print Main Screen");
}

}  // namespace tw
