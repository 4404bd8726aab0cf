#include "calculators/goalwt.h"

#include <exception>
#include <functional>
#include <string>

#include "calculators/adaptive1.h"
#include "calculators/projection.h"
#include "common/number_text.h"
#include "common/print_line.h"
#include "facility/app.h"
#include "shell/dialogs.h"
#include "shell/doc1form.h"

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

  // The estimate reads this window's boxes, so it goes with it.
  Mexit.onClick = [this] {
    app().unload<Adaptive1>();
    closeToolWindow(*this, false);
  };
  Mprinscreen.onClick = [this] { printScreen(); };
  Mprinwindow.onClick = [this] { PrintProjection(); };
  mcomputetotal.onClick = [this] { ComputeProjection(); };
  Mhelpabout.onClick = [this] { showDocument(app(), "Weight.Doc"); };
  // F7: the adaptive estimate of the same plan.
  onKey = [this](const Event& e) {
    if (e.type != EventType::Key || e.key != Key::F7 || e.mods != Mod::None) return false;
    app().show<Adaptive1>();
    return true;
  };
}

void GoalWt::Load() {
  centre();
  app().show(*this);
}

// Lists the projection of the three boxes; a rate too small to change the weight and a
// projection cut at the cap are each told in a box.
void GoalWt::ComputeProjection() {
  List1.clear();
  Text4.setText("");
  const Projection projection = projectWeeks(numberValue(Text1.text()), numberValue(Text2.text()),
                                             numberValue(Text3.text()), kMaxWeeks);
  if (projection.stop == ProjectionStop::StepTooSmall) {
    MsgBox(joinLines({"The pounds per week are too small to change",
                      "the weight, so the goal would never be reached.", "",
                      "Please enter a larger amount."}),
           MsgIcon::Exclamation, Caption);
    return;
  }
  for (const ProjectedWeek& week : projection.weeks) List1.addItem(week.line);
  Text4.setText(projection.weeksText);
  if (projection.stop == ProjectionStop::Capped) {
    const std::string weeks = std::to_string(kMaxWeeks);
    MsgBox(joinLines({"The projection stops after " + weeks + " weeks (100 years):",
                      "at this rate the goal is not reached in that time."}),
           MsgIcon::Exclamation, Caption);
  }
}

// Under the trap each print statement that fails shows the box once and the job goes on
// with the next statement.
void GoalWt::PrintProjection() {
  if (!confirmPrint(app(),
                    joinLines({"You are about to print the list ", "data on your printer.", "",
                               " DO YOU WANT TO CONTINUE?", ""}),
                    "Print Goal Wt. List"))
    return;
  Printer& printer = app().printer();
  auto trapped = [this](const std::function<void()>& statement) {
    try {
      statement();
    } catch (const std::exception&) {
      formNotPrinted(app());
    }
  };
  trapped([&] {
    printer.printLine(" ***** Weight Loss Projection to lose from " + Text1.text() + " lbs. to " +
                      Text2.text() + " lbs. ***");
  });
  trapped([&] {
    printer.printLine("   at a rate of " + Text3.text() + " lbs. a week and take " + Text4.text() +
                      " weeks to reach goal.");
  });
  trapped([&] { printer.printLine(""); });
  for (int i = 0; i < List1.listCount(); ++i) {
    trapped([&] {
      PrintLine line;
      printer.print(line.column(10).text(List1.item(i)).end());
    });
  }
  trapped([&] { printer.endDoc(); });
}

void GoalWt::printScreen() {
  printWindow(*this,
              joinLines({"You are about to print this ", "screen on your printer.", "",
                         " DO YOU WANT TO CONTINUE?", ""}),
              "Print Main Screen");
}

}  // namespace tw
