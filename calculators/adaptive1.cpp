#include "calculators/adaptive1.h"

#include <exception>
#include <string>

#include "calculators/adaptive_model.h"
#include "calculators/goalwt.h"
#include "calculators/projection.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "facility/app.h"
#include "shell/dialogs.h"
#include "shell/doc1form.h"

namespace tw {

namespace {

// The activity levels offered, the first word of each being its value.
constexpr const char* kActivities[] = {"1.4 sedentary", "1.5 light", "1.6 moderate", "1.7 active",
                                       "1.8 very active"};

// Sentence case with a stop, for a box.
std::string sentence(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text + ".";
}

}  // namespace

Adaptive1::Adaptive1()
    : Form({.name = "Adaptive1",
            .top = 0,
            .left = 0,
            .height = 23,
            .width = 78,
            .caption = "Adaptive Weight Estimate"}) {
  setTabOrder({&Combo1, &Text1, &Text2, &Combo2, &Text3, &Command1, &List1});
  for (const char* sex : {"Male", "Female"}) Combo1.addItem(sex);
  Combo1.setListIndex(0);
  for (const char* level : kActivities) Combo2.addItem(level);
  Combo2.setListIndex(1);

  Command1.onClick = [this] { compute(); };
  Mprint.onClick = [this] { printList(); };
  Mexit.onClick = [this] { closeToolWindow(*this, false); };
  onEscape = [this] { closeToolWindow(*this, false); };
  Mestimate.onClick = [this] { showDocument(app(), "Adaptive.Doc"); };
  onKey = [this](const Event& e) {
    if (e.type != EventType::Key || e.key != Key::F5 || e.mods != Mod::None) return false;
    compute();
    return true;
  };
}

void Adaptive1::Load() {
  centre();
}

// Week k of the list is the model's day 7 (k - 1), beside the plan's week k while the plan
// lasts. The goal is reached from the side of the beginning weight, as shown in two decimals.
void Adaptive1::compute() {
  List1.clear();
  Label8.setCaption("");
  const GoalWt* goalWt = app().find<GoalWt>();
  if (goalWt == nullptr) {
    tell("Goal Projections is closed: open it and press F7 there.");
    return;
  }
  const double start = numberValue(goalWt->Text1.text());
  const double goal = toSingle(numberValue(goalWt->Text2.text()));
  // The plan's weight for each week, as Goal Projections lists it after "Weight =".
  const std::vector<ProjectedWeek> plan =
      projectWeeks(start, goal, numberValue(goalWt->Text3.text()), kMaxWeeks).weeks;

  // A typed sex counts by its first letter.
  const char sex = Combo1.text().empty() ? ' ' : static_cast<char>(Combo1.text()[0] | 0x20);
  if (sex != 'm' && sex != 'f') {
    tell("Please choose the sex: Male or Female.");
    return;
  }
  AdaptiveModel model({.sex = sex == 'f' ? Sex::Female : Sex::Male,
                       .age = numberValue(Text1.text()),
                       .heightCm = numberValue(Text2.text()) * kCmPerInch,
                       .weightKg = start * kKgPerPound,
                       .activity = numberValue(Combo2.text()),
                       .intakeChange = numberValue(Text3.text())});
  if (model.refusal() != Refusal::None) {
    tell(sentence(refusalReason(model.refusal(), model, Units::Imperial)));
    return;
  }
  Label8.setCaption("Maintenance: " + std::to_string(roundHalfEven(model.maintenance())) +
                    " kcal/day");

  const bool gaining = goal > start;
  std::string weight;
  for (int k = 1; k <= kMaxWeeks; ++k) {
    while (model.day() < 7 * (k - 1) && model.refusal() == Refusal::None) model.step();
    if (model.refusal() != Refusal::None) {
      List1.clear();
      Label8.setCaption("");
      tell(sentence(refusalReason(model.refusal(), model, Units::Imperial)));
      return;
    }
    weight = fixedTwo(model.weightKg() / kKgPerPound);
    std::string line = "Week # " + std::to_string(k);
    if (k <= static_cast<int>(plan.size()))
      line += "   Plan =" + plan[static_cast<size_t>(k - 1)].weightText;
    List1.addItem(line + "   Model =" + weight);
    const double shown = numberValue(weight);
    if (gaining ? shown >= goal : shown <= goal) {
      List1.addItem("The model reaches the goal in week " + std::to_string(k));
      return;
    }
  }
  List1.addItem("The model levels off near " + weight + " lb: the goal is not reached in 5 years");
}

// The maintenance line and the list as shown, then a new page, handed over as one job.
void Adaptive1::printList() {
  if (List1.listCount() == 0) {
    tell("There is no estimate to print yet: press F5 to compute it first.");
    return;
  }
  std::string job = Label8.caption() + "\r\n";
  for (int i = 0; i < List1.listCount(); ++i) job += List1.item(i) + "\r\n";
  job += '\f';
  Printer& printer = app().printer();
  try {
    printer.print(job);
    printer.endDoc();
  } catch (const std::exception& e) {
    tell(joinLines({"The list could not be printed:", e.what()}));
  }
}

void Adaptive1::tell(const std::string& text) {
  MsgBox(text, MsgIcon::Exclamation, Caption);
}

}  // namespace tw
