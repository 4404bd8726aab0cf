/*
 * Drives the adaptive estimate window by keys, menus and clicks and checks its list, messages and
 * print jobs. Two windows share the input: the start weight, goal and weekly rate stand in the
 * Goal Projections boxes, while sex, age, height, activity and intake change stand in the estimate
 * window. A test therefore opens both through open(), fills the boxes of each, and presses F5 to
 * have them read. The expected model figures come from modelWeights, run directly on the same
 * inputs in metric units, or from literal lines.
 */
#include "calculators/adaptive1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "calculators/adaptive_model.h"
#include "calculators/goalwt.h"
#include "common/number_text.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"
#include "support/window_test.h"

namespace tw {
namespace {

class Adaptive1Test : public testing::WindowTest {
 protected:
  // The main window has to be loaded first, because open() dereferences it without a check.
  Adaptive1Test() { app->get<Form1>(); }

  // Goal Projections from the main window's Skill-Areas menu, then F7.
  Adaptive1& open() {
    // Keys go to the active window, so the main window must be in front for Alt+S to reach its
    // menu.
    app->bringToFront(*app->find<Form1>());
    // The menu opens on its first entry, so four Downs land on the fifth; F7 then goes to the
    // window that entry has just opened.
    send({Event::alt('s'), key(Key::Down), key(Key::Down), key(Key::Down), key(Key::Down),
          key(Key::Enter), key(Key::F7)});
    Adaptive1* f = app->find<Adaptive1>();
    // A reference cannot report a missing window, and the ASSERT macros need a void function, so a
    // throw ends the test here.
    if (f == nullptr) throw std::runtime_error("the window did not open");
    return *f;
  }
  // Needs open() to have run and Goal Projections to be still loaded, since the pointer is not
  // checked.
  GoalWt& goalWt() { return *app->find<GoalWt>(); }
  // Fills the boxes without computing, and leaves the estimate window active, so that a following
  // F5 goes there.
  void plan(const char* start, const char* goal, const char* rate) {
    goalWt().Text1.setText(start);
    goalWt().Text2.setText(goal);
    goalWt().Text3.setText(rate);
  }
  static std::vector<std::string> items(const ListBox& list) {
    std::vector<std::string> v;
    for (int i = 0; i < list.listCount(); ++i) v.push_back(list.item(i));
    return v;
  }
};

TEST_F(Adaptive1Test, F7InGoalProjectionsOpensItCentredAndEscClosesIt) {
  Adaptive1& f = open();
  EXPECT_EQ(app->activeForm(), &f);
  EXPECT_EQ(f.Caption, "Adaptive Weight Estimate");
  EXPECT_EQ(f.Left, 1);
  EXPECT_EQ(f.Top, 1);
  EXPECT_EQ(f.Combo1.text(), "Male");
  EXPECT_EQ(f.Combo2.text(), "1.5 light");
  EXPECT_EQ(f.Combo2.item(0), "1.4 sedentary");
  EXPECT_EQ(f.Combo2.item(4), "1.8 very active");
  EXPECT_EQ(f.List1.listCount(), 0);
  EXPECT_EQ(f.focused(), &f.Combo1);
  expectGoldenImage("adaptive1_first", f);

  // Flattens the menus into one list, with items indented by two blanks under their title. An item
  // without a shortcut ends in a blank, because keyName gives an empty text for it.
  std::vector<std::string> menus;
  for (MenuTitle* t : f.menuTitles()) {
    menus.push_back(t->name() + " " + t->caption());
    for (MenuItem* i : t->items())
      menus.push_back("  " + i->name() + " " + i->caption() + " " + keyName(i->shortcut()));
  }
  EXPECT_EQ(menus,
            (std::vector<std::string>{"Mfile &File", "  Mprint &Print List ", "  Mexit E&xit ",
                                      "Mhelp &Help", "  Mestimate &Estimate Help F1"}));

  // Esc closes it, and Goal Projections is in front again as it was; F7 opens it afresh.
  f.Text1.setText("50");
  send({key(Key::Escape)});
  EXPECT_FALSE(app->isLoaded<Adaptive1>());
  EXPECT_EQ(app->activeForm(), &goalWt());
  EXPECT_FALSE(menuActive());
  send({key(Key::F7)});
  // The age is 40 again and not the 50 typed before. The window is looked up anew, as f belonged
  // to the closed one.
  EXPECT_EQ(app->find<Adaptive1>()->Text1.text(), "40");
  // So do File, Exit; and Goal Projections' Exit closes it with its own window.
  send({Event::alt('f'), Event::typed('x')});
  EXPECT_FALSE(app->isLoaded<Adaptive1>());
  send({key(Key::F7)});
  // F7 put the estimate in front, so without this the next File, Exit would go to it instead of to
  // Goal Projections.
  app->bringToFront(goalWt());
  send({Event::alt('f'), Event::typed('x')});
  EXPECT_FALSE(app->isLoaded<GoalWt>());
  EXPECT_FALSE(app->isLoaded<Adaptive1>());
  EXPECT_TRUE(messages().empty());
}

// Each week is the model's day 7 (k - 1) beside the plan Goal Projections lists for it, until
// the model reaches the goal.
TEST_F(Adaptive1Test, TheListPutsTheModelBesideThePlanWeekByWeek) {
  Adaptive1& f = open();
  send({key(Key::F5)});
  // The defaults of both windows in metric units. They must follow any change of those defaults;
  // the activity is left at the model's own default, which matches the box's 1.5.
  const ModelInputs man{.sex = Sex::Male,
                        .age = 40,
                        .heightCm = 70 * kCmPerInch,
                        .weightKg = 200 * kKgPerPound,
                        .intakeChange = -500};
  EXPECT_EQ(f.Label8.caption(), "Maintenance: 2739 kcal/day");  // 1825.7 x 1.5
  // Day 0 counts too, so this gives 1814 weights with the last index 1813 = 7 x 259. That is week
  // 260, the longest list the window makes.
  const std::vector<double> kg = modelWeights(man, 7 * 259);
  const std::vector<std::string> lines = items(f.List1);
  // At least 28 weeks must be listed, so that the loop also meets a week after the plan's 27,
  // where the Plan column is missing.
  ASSERT_GT(lines.size(), 28u);
  // The last line is the closing sentence and not a week.
  const size_t weeks = lines.size() - 1;
  EXPECT_EQ(lines[0], "Week # 1   Plan =200.00   Model =200.00");
  EXPECT_EQ(lines[1], "Week # 2   Plan =198.50   Model =198.17");
  for (size_t k = 1; k <= weeks; ++k) {
    const std::string model = fixedTwo(kg[7 * (k - 1)] / kKgPerPound);
    // The plan's 27 weeks run from 200 to 161 (goalwt's list); then the model alone.
    const std::string planned =
        k <= 27 ? "   Plan =" + fixedTwo(200 - 1.5 * static_cast<double>(k - 1)) : "";
    EXPECT_EQ(lines[k - 1], "Week # " + std::to_string(k) + planned + "   Model =" + model);
    // The goal counts as reached in the last listed week and in no earlier one, judged on the
    // weight as rounded for display.
    EXPECT_EQ(numberValue(model) <= 160, k == weeks) << k;
  }
  EXPECT_EQ(lines[weeks], "The model reaches the goal in week " + std::to_string(weeks));
  expectGoldenImage("adaptive1_computed", f);

  // The boxes of both windows are read when it computes, by the button as by F5.
  goalWt().Text1.setText("180");
  // Without a change of intake the model stays at 180.00 while the plan still falls by 1.5 to
  // 178.50, so the line shows that both windows were read again.
  f.Text3.setText("0");
  f.Command1.click();
  EXPECT_EQ(f.List1.item(1), "Week # 2   Plan =178.50   Model =180.00");
}

// Where the list ends: at the goal (already at the start, or reached from either side), or
// after five years with the weight the model levels off near.
TEST_F(Adaptive1Test, TheListEndsAtTheGoalOrAfterFiveYears) {
  struct Case {
    const char *start, *goal, *rate, *change;
    // Counts the closing sentence as well: five years are 260 weeks and give 261 lines.
    size_t lines;
    const char *first, *last;
  };
  // A rate of 0, or one too small to move the weight, drops the Plan column but not the model.
  // With -1 and +250 the weight rises, and the model reaches 153 from below in week 7, giving 8
  // lines.
  const Case cases[] = {
      {"200", "160", "1.5", "-100", 261, "Week # 1   Plan =200.00   Model =200.00",
       "The model levels off near 189.64 lb: the goal is not reached in 5 years"},
      {"160", "160", "1.5", "-500", 2, "Week # 1   Plan =160.00   Model =160.00",
       "The model reaches the goal in week 1"},
      {"200", "160", "0", "0", 261, "Week # 1   Model =200.00",
       "The model levels off near 200.00 lb: the goal is not reached in 5 years"},
      {"150", "153", "-1", "+250", 8, "Week # 1   Plan =150.00   Model =150.00",
       "The model reaches the goal in week 7"},
      {"200", "199", "1E-30", "-500", 3, "Week # 1   Model =200.00",
       "The model reaches the goal in week 2"},
  };
  Adaptive1& f = open();
  for (const Case& c : cases) {
    plan(c.start, c.goal, c.rate);
    f.Text3.setText(c.change);
    send({key(Key::F5)});
    const std::string label = std::string(c.start) + "/" + c.goal + "/" + c.change;
    ASSERT_EQ(static_cast<size_t>(f.List1.listCount()), c.lines) << label;
    EXPECT_EQ(f.List1.item(0), c.first) << label;
    EXPECT_EQ(f.List1.item(f.List1.listCount() - 1), c.last) << label;
    // Goal Projections answers a rate of 1E-30 with a box; here the same rate passes silently.
    EXPECT_TRUE(messages().empty()) << label;
  }
  // A woman, sedentary, as chosen from the drop-downs (or typed: the first word counts).
  plan("200", "160", "1.5");
  f.Text3.setText("-500");
  f.Combo1.setListIndex(1);
  f.Combo2.setListIndex(0);
  send({key(Key::F5)});
  EXPECT_EQ(f.Label8.caption(), "Maintenance: 2324 kcal/day");  // 1659.73 x 1.4
  // Still the woman chosen above: 1659.73 x 1.45 = 2406.6, shown as 2407.
  f.Combo2.setText("1.45");
  send({key(Key::F5)});
  EXPECT_EQ(f.Label8.caption(), "Maintenance: 2407 kcal/day");
}

// An input outside the model is refused in a box, in the window's units, and nothing is
// listed.
TEST_F(Adaptive1Test, InputsTheModelRefusesAreToldAndListNothing) {
  struct Case {
    const char *sex, *age, *height, *activity, *change, *weight;
    const char* text;
  };
  // The limits in the texts are the metric ones rounded inwards, so that a value typed at a quoted
  // limit is accepted: 120 cm is 47.24 inches and becomes 47.3, 300 kg is 661.39 lb and becomes
  // 661.3. An empty age counts as outside the range. A cut of 2739 is refused because the
  // unrounded maintenance is 2738.6.
  const Case cases[] = {
      {"Male", "17", "70", "1.5", "-500", "200", "The age must be 18 to 100 years."},
      {"Male", "", "70", "1.5", "-500", "200", "The age must be 18 to 100 years."},
      {"Male", "40", "47", "1.5", "-500", "200", "The height must be 47.3 to 90.5 inches."},
      {"Male", "40", "70", "1.5", "-500", "662", "The weight must be 66.2 to 661.3 lb."},
      {"Male", "40", "70", "very", "-500", "200", "The activity level must be 1.2 to 2.5."},
      {"Male", "18", "79", "1.5", "-500", "120",
       "The body fat estimated from this weight, height and age comes out at or below zero: "
       "the model does not hold for so lean a body."},
      {"Female", "40", "48", "1.5", "-500", "661",
       "The body fat estimated from this weight, height and age comes out at the whole weight "
       "or more: the model does not hold for such a body."},
      {"Male", "40", "70", "1.5", "-2739", "200",
       "The intake comes out at or below zero: a cut must be smaller than the maintenance "
       "intake of 2739 kcal a day."},
      {"Male", "40", "70", "1.5", "-2600", "200",
       "The weight leaves the range the model holds for (66.2 to 661.3 lb) on day 208: the "
       "change is too large."},
      {"Other", "40", "70", "1.5", "-500", "200", "Please choose the sex: Male or Female."},
  };
  Adaptive1& f = open();
  for (const Case& c : cases) {
    // A goal of 0 lies below the model's range, so the list cannot end at the goal before the
    // weight leaves the range on day 208.
    plan(c.weight, "0", "1.5");
    f.Combo1.setText(c.sex);
    f.Text1.setText(c.age);
    f.Text2.setText(c.height);
    f.Combo2.setText(c.activity);
    f.Text3.setText(c.change);
    send({key(Key::F5)});
    ASSERT_EQ(messages().size(), 1u) << c.text;
    // The same reasons as refusalReason gives, but with a capital and a full stop.
    EXPECT_EQ(lastMessage().text, c.text);
    EXPECT_EQ(lastMessage().type, 48);
    EXPECT_EQ(lastMessage().title, "Adaptive Weight Estimate");
    EXPECT_EQ(f.List1.listCount(), 0) << c.text;
    EXPECT_EQ(f.Label8.caption(), "") << c.text;
    // Emptied for each case, so that the count of one above belongs to this case alone.
    clearMessages();
  }
}

// Print List prints at once the maintenance line and the list as shown, then a new page, as
// one job.
TEST_F(Adaptive1Test, PrintListPrintsTheEstimateAsOneJobWithoutAQuestion) {
  Adaptive1& f = open();
  send({Event::alt('f'), Event::typed('p')});
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(lastMessage().text, "There is no estimate to print yet: press F5 to compute it first.");
  // The refusal comes before the printer is touched.
  EXPECT_EQ(printer.opened, 0);
  clearMessages();

  send({key(Key::F5), Event::alt('f'), Event::typed('p')});
  EXPECT_TRUE(messages().empty());
  std::string expected = "Maintenance: 2739 kcal/day\r\n";
  for (const std::string& line : items(f.List1)) expected += line + "\r\n";
  expected += "\f";
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], expected);
  // The rows above were taken from the window itself, so the start is also pinned to literal text:
  // 28 and 41 characters with their line ends make 69.
  EXPECT_EQ(printer.jobs[0].substr(0, 69),
            "Maintenance: 2739 kcal/day\r\nWeek # 1   Plan =200.00   Model =200.00\r\n");

  // A printer that fails is told, and the list stays.
  printer.failOpen = true;
  f.Mprint.click();
  ASSERT_EQ(messages().size(), 1u);
  // Compares the beginning only, as the printer's own reason follows on the next line.
  EXPECT_EQ(lastMessage().text.rfind("The list could not be printed:\r\n", 0), 0u);
  EXPECT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(f.List1.item(0), "Week # 1   Plan =200.00   Model =200.00");
}

TEST_F(Adaptive1Test, F1ShowsItsHelpDocument) {
  // Puts the help document where the viewer looks for it, before F1 asks for it.
  copyData({"Adaptive.Doc"});
  Adaptive1& f = open();
  send({key(Key::F1)});
  EXPECT_EQ(DocFile, "Adaptive.Doc");
  Doc1form* viewer = app->find<Doc1form>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(app->activeForm(), viewer);
  EXPECT_NE(viewer->List1.item(0).find("ADAPTIVE WEIGHT ESTIMATE"), std::string::npos);
  send({Event::alt('f'), Event::typed('q')});
  EXPECT_EQ(app->activeForm(), &f);
}

}  // namespace
}  // namespace tw
