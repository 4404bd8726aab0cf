#include "calculators/goalwt.h"

#include <exception>
#include <string>

#include "common/number_text.h"
#include "common/print_line.h"
#include "common/rounding.h"
#include "facility/app.h"
#include "shell/dialogs.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"

namespace tw {

GoalWt::GoalWt()
    : Form({.name = "GoalWt",
            .top = 0,
            .left = 0,
            .height = 21,
            .width = 65,
            .caption = "Goal Weight Projections"}) {
  setTabOrder({&List1, &Text1, &Text2, &Text3, &Command1, &Text4});
  Command1.onClick = [this] { ComputeProjection(); };

  Mexit.onClick = [this] { closeToolWindow(*this, false); };
  Mprinscreen.onClick = [this] { printScreen(); };
  Mprinwindow.onClick = [this] { PrintProjection(); };
  mcomputetotal.onClick = [this] { ComputeProjection(); };
  Mhelpabout.onClick = [this] {
    DocFile = "Weight.Doc";
    app().show<Doc1form>();
  };
}

void GoalWt::Load() {
  centre();
  app().show(*this);
}

// One line per week from the beginning weight while the weight has not passed the goal.
// The weight is carried from week to week in single precision, so each week's rounding
// carries into the next (200 less ten steps of 0.1 ends just below 199).
void GoalWt::ComputeProjection() {
  List1.clear();
  float WeekCount = 0;
  Text4.setText("");
  const float StartWeight = toSingle(numberValue(Text1.text()));
  const float GoalWeight = toSingle(numberValue(Text2.text()));
  const float WeeklyLoss = toSingle(numberValue(Text3.text()));
  if (WeeklyLoss == 0) return;

  const float step = -WeeklyLoss;
  float WeekWeight = StartWeight;
  auto goalNotPassed = [&] {
    return step < 0 ? WeekWeight >= GoalWeight : WeekWeight <= GoalWeight;
  };
  // A step lost in the rounding of the weight would list the same week for ever.
  if (goalNotPassed() && toSingle(WeekWeight + step) == WeekWeight) {
    MsgBox(joinLines({"The pounds per week are too small to change",
                      "the weight, so the goal would never be reached.", "",
                      "Please enter a larger amount."}),
           48, Caption);
    return;
  }
  bool capped = false;
  while (goalNotPassed()) {
    if (WeekCount >= kMaxWeeks) {
      capped = true;
      break;
    }
    WeekCount = WeekCount + 1;
    List1.addItem("Week #" + numberText(WeekCount) + "   Weight =" + fixedTwo(WeekWeight));
    WeekWeight = toSingle(WeekWeight + step);
  }
  Text4.setText(numberText(WeekCount));
  if (capped) {
    const std::string weeks = std::to_string(kMaxWeeks);
    MsgBox(joinLines({"The projection stops after " + weeks + " weeks (100 years):",
                      "at this rate the goal is not reached in that time."}),
           48, Caption);
  }
}

// Under the trap of a window print. The first failing statement ends the job with one box:
// a printer that stays unavailable would otherwise show it once for every line.
void GoalWt::PrintProjection() {
  if (!confirmPrint(joinLines({"You are about to print the list ", "data on your printer.", "",
                               " DO YOU WANT TO CONTINUE?", ""}),
                    "Print Goal Wt. List"))
    return;
  Printer& printer = app().printer();
  const Printer::Trap trap(printer, formNotPrintedBox());
  try {
    printer.printLine(" ***** Weight Loss Projection to lose from " + Text1.text() + " lbs. to " +
                      Text2.text() + " lbs. ***");
    printer.printLine("   at a rate of " + Text3.text() + " lbs. a week and take " + Text4.text() +
                      " weeks to reach goal.");
    printer.printLine("");
    for (int i = 0; i < List1.listCount(); ++i) {
      PrintLine line;
      printer.print(line.column(10).text(List1.item(i)).end());
    }
    printer.endDoc();
  } catch (const std::exception&) {
    formNotPrinted();
  }
}

void GoalWt::printScreen() {
  printWindow(*this,
              joinLines({"You are about to print this ", "screen on your printer.", "",
                         " DO YOU WANT TO CONTINUE?", ""}),
              "Print Main Screen");
}

}  // namespace tw
