/*
 * Works out the average weekly loss and the calorie figures from the numbers typed in the window.
 * Buttons and menu items alike lead to calculate, which differs only in the weekly-calories box it
 * is given. The boxes are the only store: each result is written as text and read back for the
 * next step, so the order of the steps matters.
 */
#include "calculators/wtloss.h"

#include "calculators/calorie_balance.h"
#include "common/number_text.h"
#include "facility/app.h"
#include "facility/glyphs.h"
#include "facility/theme.h"
#include "shell/dialogs.h"
#include "shell/doc1form.h"

namespace tw {

namespace {

// The number a box holds, in double precision.
double valueOf(const TextBox& box) {
  return numberValue(box.text());
}

void showValue(TextBox& box, double value) {
  box.setText(numberText(value, Precision::Double));
}

}  // namespace

void RuleLabel::draw(ScreenBuffer& s, Rect r, bool, const Theme& t) const {
  s.fill(r, ' ', t.label);
  // The line runs through the middle by whole-number halves: a rule 58 wide and 1 high is drawn on
  // its only row, one 2 wide and 8 high in its second column.
  if (r.width >= r.height) {
    for (int x = r.left; x < r.right(); ++x) s.put(x, r.top + r.height / 2, pc::kHLine, t.label);
  } else {
    for (int y = r.top; y < r.bottom(); ++y) s.put(r.left + r.width / 2, y, pc::kVLine, t.label);
  }
}

WtLoss::WtLoss()
    : Form({.name = "WtLoss",
            .top = 0,
            .left = 0,
            .height = 22,
            .width = 73,
            .caption = "Wt. Loss Vs. Calories Burned"}) {
  // Each button follows the boxes it reads.
  setTabOrder({&Text1, &Text2, &Command1, &Text3, &Text4, &Command2, &Text5, &Text6, &Text7, &Text8,
               &Text9});
  Command1.onClick = [this] { calculate(Text3); };
  Command2.onClick = [this] { calculate(Text4); };
  Mwoman.onClick = [this] { calculate(Text3); };
  Mman.onClick = [this] { calculate(Text4); };
  Mexit.onClick = [this] { closeToolWindow(*this, false); };
  MprintScreen.onClick = [this] { printScreen(); };
  Mabout.onClick = [this] { showDocument(app(), "Calories.Doc"); };
}

void WtLoss::Load() {
  centre();
  app().show(*this);
}

void WtLoss::calculate(const TextBox& weeklyCalories) {
  // Stops before the division by the weeks. The five result boxes then keep whatever they showed
  // before.
  if (valueOf(Text1) == 0 || valueOf(Text2) == 0) {
    MsgBox("Can't compute values with Zero in either of First Two Boxes", MsgIcon::Information,
           "Error, No Data");
    return;
  }
  // Each result is read back from its box, so the next step uses the 15 digits shown.
  showValue(Text5, valueOf(Text1) / valueOf(Text2));
  // With 10 pounds in 4 weeks Text5 holds 2.5, so this is 2.5 times the calories per pound, plus
  // the calories eaten per week.
  showValue(Text6, valueOf(Text5) * kCaloriesPerPound + valueOf(weeklyCalories));
  showValue(Text7, valueOf(Text6) / kDaysPerWeek);
  // Text8 and Text9 lie equally far below and above the steady daily figure in Text7, so Text7
  // must be written first.
  showValue(Text8, valueOf(Text7) - kCaloriesPerDayForAPoundAWeek);
  showValue(Text9, valueOf(Text7) + kCaloriesPerDayForAPoundAWeek);
}

void WtLoss::printScreen() {
  printWindow(*this,
              joinLines({"You are about to print this ", "screen on your printer.", "",
                         " DO YOU WANT TO CONTINUE?", ""}),
              "Print Main Screen");
}

}  // namespace tw
