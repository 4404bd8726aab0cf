/*
 * Tests the Goal Projections window: the weekly list and its total, the limits that make the
 * computation end, both kinds of printing, help and closing. The tests fill three boxes with start
 * weight, goal and pounds per week, and compute by F5, button or menu; the weeks then stand in
 * List1 and their count in Text4. Printing reads the boxes and the list as they are at that
 * moment, so a test computes first when it wants rows on paper. Message boxes are recorded, and
 * the answers a print command needs are queued with scriptAnswers before the command is given.
 */
#include "calculators/goalwt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"
#include "support/window_test.h"

namespace tw {
namespace {

class GoalWtTest : public testing::WindowTest {
 protected:
  // Loads the main window, whose menu open() uses and to which the focus returns when the window
  // under test closes.
  GoalWtTest() { app->get<Form1>(); }

  // "Goal Projections", the fifth entry of the main window's Skill-Areas menu.
  GoalWt& open() {
    // One test calls open() again while Goal Projections is active; without this step Alt+S would
    // go to that window instead of the main one.
    app->bringToFront(*app->find<Form1>());
    send({Event::alt('s'), key(Key::Down), key(Key::Down), key(Key::Down), key(Key::Down),
          key(Key::Enter)});
    GoalWt* f = app->find<GoalWt>();
    if (f == nullptr) throw std::runtime_error("the window did not open");
    return *f;
  }
  // The boxes as typed, then F5.
  void project(GoalWt& f, const char* start, const char* goal, const char* rate) {
    f.Text1.setText(start);
    f.Text2.setText(goal);
    f.Text3.setText(rate);
    send({key(Key::F5)});
  }
  // Returns a copy, so that a list saved before an edit can be compared with the list after it.
  static std::vector<std::string> items(const ListBox& list) {
    std::vector<std::string> v;
    for (int i = 0; i < list.listCount(); ++i) v.push_back(list.item(i));
    return v;
  }
};

TEST_F(GoalWtTest, OpensCentredWithItsDesignAndDefaults) {
  GoalWt& f = open();
  EXPECT_EQ(app->activeForm(), &f);
  EXPECT_EQ(f.Caption, "Goal Weight Projections");
  EXPECT_EQ(f.Left, 8);  // 7.5 rounds to the even 8
  EXPECT_EQ(f.Top, 2);
  EXPECT_EQ(f.Width, 65);
  EXPECT_EQ(f.Height, 21);
  EXPECT_EQ(f.Text1.text(), "200");
  EXPECT_EQ(f.Text2.text(), "160");
  EXPECT_EQ(f.Text3.text(), "1.5");
  EXPECT_EQ(f.Text4.text(), "");
  EXPECT_EQ(f.List1.listCount(), 0);
  EXPECT_TRUE(app->find<Form1>()->visible());

  // Focus starts on the list and Tab follows the design's order, round to the list again.
  std::vector<Control*> visited{f.focused()};
  // Five other controls take the focus, so the sixth Tab is back at the list.
  for (int i = 0; i < 6; ++i) {
    send({key(Key::Tab)});
    visited.push_back(f.focused());
  }
  EXPECT_EQ(visited, (std::vector<Control*>{&f.List1, &f.Text1, &f.Text2, &f.Text3, &f.Command1,
                                            &f.Text4, &f.List1}));

  std::vector<std::string> menus;
  for (MenuTitle* t : f.menuTitles()) {
    menus.push_back(t->name() + " " + t->caption());
    for (MenuItem* i : t->items())
      menus.push_back("  " + i->name() + " " + i->caption() + " " + keyName(i->shortcut()));
  }
  EXPECT_EQ(menus, (std::vector<std::string>{
                       "Mfile &File", "  Mexit E&xit ", "Mprint &Print",
                       "  Mprinscreen Print this Screen ", "  Mprinwindow Print Window Data ",
                       "mcomp &Compute totals", "  mcomputetotal Comp&Ute Totals F5",
                       "Mhelp &Help(F1)", "  Mhelpabout &About F1"}));
  // The shortcuts are shown at the right of their items.
  send({Event::alt('c')});
  // The ampersand in a caption marks the letter to type and is not drawn, so Comp&Ute Totals
  // appears as CompUte Totals.
  EXPECT_NE(row(f.Top + 3).find("CompUte Totals   F5"), std::string::npos) << row(f.Top + 3);
  send({Event::alt('h')});
  EXPECT_NE(row(f.Top + 3).find("About   F1"), std::string::npos) << row(f.Top + 3);
  send({key(Key::Escape)});
}

TEST_F(GoalWtTest, ProjectionsListEveryWeekUntilTheGoalIsPassed) {
  struct Case {
    const char *start, *goal, *rate;
    int lines;
    const char *first, *last, *total;
  };
  // The start is week 1 and a goal hit exactly is still listed: 200 to 180 by 2 takes ten steps
  // and gives 11 lines. From 200 by 1.5, week 27 is 161.00 and the next step, 159.50, is past 160.
  // A goal on the wrong side of the start gives a total of " 0", while a rate of zero leaves the
  // total empty. Blanks inside a number are skipped, and an empty or unreadable box counts as 0.
  const Case cases[] = {
      {"200", "160", "1.5", 27, "Week # 1   Weight =200.00", "Week # 27   Weight =161.00", " 27"},
      {"200", "180", "2", 11, "Week # 1   Weight =200.00", "Week # 11   Weight =180.00", " 11"},
      {"160", "160", "1.5", 1, "Week # 1   Weight =160.00", "Week # 1   Weight =160.00", " 1"},
      {"150", "160", "1", 0, "", "", " 0"},
      {"150", "153", "-1", 4, "Week # 1   Weight =150.00", "Week # 4   Weight =153.00", " 4"},
      {"160", "150", "-1", 0, "", "", " 0"},
      // Single-precision steps: ten steps of 0.1 end just below 199, five of 0.2 just above.
      {"200", "199", "0.1", 10, "Week # 1   Weight =200.00", "Week # 10   Weight =199.10", " 10"},
      {"200", "199", "0.2", 6, "Week # 1   Weight =200.00", "Week # 6   Weight =199.00", " 6"},
      {"200", "199", "0.25", 5, "Week # 1   Weight =200.00", "Week # 5   Weight =199.00", " 5"},
      {"2 00", "1 60", "1 .5", 27, "Week # 1   Weight =200.00", "Week # 27   Weight =161.00",
       " 27"},
      {"", "-3", "1", 4, "Week # 1   Weight =0.00", "Week # 4   Weight =-3.00", " 4"},
      {"200", "160", "0", 0, "", "", ""},
      {"200", "160", "", 0, "", "", ""},
      {"200", "160", "fast", 0, "", "", ""},
  };
  GoalWt& f = open();
  for (const Case& c : cases) {
    project(f, c.start, c.goal, c.rate);
    const std::string label = std::string(c.start) + "/" + c.goal + "/" + c.rate;
    // The lines below use this count as an index, so a wrong one stops the test.
    ASSERT_EQ(f.List1.listCount(), c.lines) << label;
    EXPECT_EQ(f.List1.item(0), c.first) << label;
    // For a list of no lines this asks for item -1, and the item before it for 0; both are
    // expected to come back as empty text.
    EXPECT_EQ(f.List1.item(c.lines - 1), c.last) << label;
    EXPECT_EQ(f.Text4.text(), c.total) << label;
    EXPECT_TRUE(messages().empty()) << label;
  }
}

TEST_F(GoalWtTest, ButtonMenuAndF5ComputeAfreshAndEditingDoesNot) {
  GoalWt& f = open();
  const std::vector<std::string> none;
  f.Command1.click();
  // Kept as a copy to show below that editing a box leaves the list alone.
  const std::vector<std::string> first = items(f.List1);
  ASSERT_EQ(first.size(), 27u);
  EXPECT_EQ(first[1], "Week # 2   Weight =198.50");
  EXPECT_EQ(first[25], "Week # 26   Weight =162.50");
  // On the screen: the list's first rows and the total in its framed box.
  EXPECT_NE(row(f.Top + 3).find("Week # 1   Weight =200.00"), std::string::npos);
  EXPECT_NE(row(f.Top + 2 + 14).find(" 27"), std::string::npos);

  f.Text2.setText("190");
  EXPECT_EQ(items(f.List1), first);
  EXPECT_EQ(f.Text4.text(), " 27");
  send({Event::alt('c'), Event::typed('u')});
  // With the goal at 190 the last week is 200 - 6 x 1.5 = 191, so there are 7 lines.
  EXPECT_EQ(f.List1.listCount(), 7);
  send({key(Key::F5)});
  // Computing again replaces the list; were the weeks appended, there would be 14.
  EXPECT_EQ(f.List1.listCount(), 7);
  f.Text3.setText("0");
  f.Command1.click();
  // A zero rate still clears the earlier result, so no old list stands beside the new boxes.
  EXPECT_EQ(items(f.List1), none);
  EXPECT_EQ(f.Text4.text(), "");
}

// The computation always ends: a step that the weight's rounding swallows is refused, and
// a very long projection stops at the cap, each with a box saying so.
TEST_F(GoalWtTest, TooSmallRatesAreRefusedAndLongProjectionsCapped) {
  GoalWt& f = open();
  // Single-precision values near 200 are about 0.000015 apart, so a step of 0.000001 rounds back
  // to 200 and the weight would stay there for ever.
  for (const char* rate : {"0.000001", "-0.000001", "1E-30"}) {
    // The goal must lie on the side the rate leads to, because a goal already passed ends with "
    // 0" and no box, as checked below.
    project(f, "200", rate[0] == '-' ? "300" : "100", rate);
    EXPECT_EQ(f.List1.listCount(), 0) << rate;
    EXPECT_EQ(f.Text4.text(), "") << rate;
    ASSERT_EQ(messages().size(), 1u) << rate;
    EXPECT_EQ(lastMessage().text,
              "The pounds per week are too small to change\r\n"
              "the weight, so the goal would never be reached.\r\n\r\n"
              "Please enter a larger amount.");
    EXPECT_EQ(lastMessage().type, 48);
    EXPECT_EQ(lastMessage().title, "Goal Weight Projections");
    clearMessages();
  }
  // A goal already passed lists nothing anyway: no refusal.
  project(f, "150", "160", "0.000001");
  // The goal is compared with the start before the rate is refused, so this is a finished
  // projection of zero weeks and not an empty total.
  EXPECT_EQ(f.Text4.text(), " 0");
  EXPECT_TRUE(messages().empty());

  // The way from 200 to 0 by 0.01 needs about 20000 weeks, far more than the cap of 5200.
  project(f, "200", "0", "0.01");
  ASSERT_EQ(f.List1.listCount(), GoalWt::kMaxWeeks);
  EXPECT_EQ(f.Text4.text(), " 5200");
  // Stops before the digits of the weight, which after 5199 single-precision steps carry summed
  // rounding.
  EXPECT_EQ(f.List1.item(5199).substr(0, 16), "Week # 5200   We");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(lastMessage().text,
            "The projection stops after 5200 weeks (100 years):\r\n"
            "at this rate the goal is not reached in that time.");
  EXPECT_EQ(lastMessage().type, 48);
  clearMessages();
  // A projection of exactly the cap's length is whole and needs no box.
  project(f, "5199", "0", "1");
  // 5199 steps of 1 from week 1 end at 0 in week 5200. Whole numbers of this size are exact in
  // single precision, so the goal is met on the very last week allowed.
  EXPECT_EQ(f.List1.item(5199), "Week # 5200   Weight =0.00");
  EXPECT_TRUE(messages().empty());
}

TEST_F(GoalWtTest, PrintWindowDataPrintsTheHeadingFromTheBoxesAndTheListAtColumnTen) {
  GoalWt& f = open();
  send({key(Key::F5)});
  // The confirming box opens while the keys are being handled, so its answer has to be waiting by
  // then.
  scriptAnswers({kOK});
  send({Event::alt('p'), key(Key::Down), key(Key::Enter)});
  EXPECT_EQ(lastMessage().title, "Print Goal Wt. List");
  EXPECT_EQ(lastMessage().type, 33);
  EXPECT_EQ(lastMessage().text,
            "You are about to print the list \r\ndata on your printer.\r\n\r\n"
            " DO YOU WANT TO CONTINUE?\r\n");
  // Two blanks stand before 27 because the total in Text4 brings a leading blank of its own.
  std::string expected =
      " ***** Weight Loss Projection to lose from 200 lbs. to 160 lbs. ***\r\n"
      "   at a rate of 1.5 lbs. a week and take  27 weeks to reach goal.\r\n"
      "\r\n";
  for (const char* line : {"1   Weight =200.00", "2   Weight =198.50", "3   Weight =197.00"})
    expected += std::string("         Week # ") + line + "\r\n";
  ASSERT_EQ(printer.jobs.size(), 1u);  // released by the end of the document
  const std::string& job = printer.jobs[0];
  EXPECT_EQ(job.substr(0, expected.size()), expected);
  // The last row is 9 blanks, 26 characters of text and a line end, 37 in all; comparing the end
  // of the job shows that nothing follows the list.
  EXPECT_EQ(job.substr(job.size() - 37), "         Week # 27   Weight =161.00\r\n");
  // Unlike the adaptive estimate's job, this one ends without a form feed.
  EXPECT_EQ(job.find('\f'), std::string::npos);
  EXPECT_EQ(f.List1.listCount(), 27);

  // Boxes edited after computing: the heading takes them as they stand, the list stays.
  f.Text1.setText("210");
  f.Text4.setText("");
  scriptAnswers({kOK});
  f.Mprinwindow.click();
  ASSERT_EQ(printer.jobs.size(), 2u);
  // The emptied total leaves just the two blanks of the surrounding text, and the rows still start
  // at 200.00 because the list was not computed again.
  const std::string edited =
      " ***** Weight Loss Projection to lose from 210 lbs. to 160 lbs. ***\r\n"
      "   at a rate of 1.5 lbs. a week and take  weeks to reach goal.\r\n"
      "\r\n"
      "         Week # 1   Weight =200.00\r\n";
  EXPECT_EQ(printer.jobs[1].substr(0, edited.size()), edited);
}

TEST_F(GoalWtTest, PrintWindowDataCancelledOrOfAnEmptyList) {
  GoalWt& f = open();
  expectPrintAsked([&] { f.Mprinwindow.click(); }, "Print Goal Wt. List");
  ASSERT_EQ(printer.jobs.size(), 1u);
  // Nothing was computed, so the heading and its empty line are the whole job.
  EXPECT_EQ(printer.jobs[0],
            " ***** Weight Loss Projection to lose from 200 lbs. to 160 lbs. ***\r\n"
            "   at a rate of 1.5 lbs. a week and take  weeks to reach goal.\r\n"
            "\r\n");
}

TEST_F(GoalWtTest, EachFailingPrintStatementShowsTheBoxOnceAndPrintingGoesOn) {
  GoalWt& f = open();
  project(f, "200", "180", "2");
  const std::string failed = "The Form could not be printed.";
  // A printer that stays unavailable: two heading lines, the empty line, eleven list lines.
  printer.failOpen = true;
  // One answer for the question and one for each of the 14 failing lines: 2 + 1 + 11.
  scriptAnswers(std::vector<int>(15, kOK));
  f.Mprinwindow.click();
  ASSERT_EQ(messages().size(), 15u);
  // Message 0 is the question whether to print, so the failures start at 1.
  for (size_t i = 1; i < 15; ++i) {
    EXPECT_EQ(messages()[i].text, failed);
    EXPECT_EQ(messages()[i].type, 0);
    EXPECT_EQ(messages()[i].title, "");
  }
  EXPECT_EQ(f.List1.listCount(), 11);
  EXPECT_EQ(app->activeForm(), &f);

  // Only the release fails: one box, for the end of the document.
  printer.failOpen = false;
  printer.failRelease = true;
  clearMessages();
  // The first answer is for the question, the second for the failure at the end of the document.
  scriptAnswers({kOK, kOK});
  f.Mprinwindow.click();
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(lastMessage().text, failed);
  // A job is recorded on its release, so none appears although its lines were accepted.
  EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(GoalWtTest, PrintThisScreenPrintsTheImageAndLeavesTheJobOpen) {
  GoalWt& f = open();
  send({key(Key::F5)});
  scriptAnswers({kOK});
  // Both entries of this menu begin with P and neither has a marked letter; the typed p takes the
  // first, Print this Screen.
  send({Event::alt('p'), Event::typed('p')});
  EXPECT_EQ(lastMessage().title, "Print Main Screen");
  EXPECT_EQ(lastMessage().text,
            "You are about to print this \r\nscreen on your printer.\r\n\r\n"
            " DO YOU WANT TO CONTINUE?\r\n");
  EXPECT_TRUE(printer.jobs.empty());
  // The window leaves the document open, so the test ends it to get at the job.
  app->printer().endDoc();
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::string& job = printer.jobs[0];
  // 21 rows of 65 characters, each with a two-character line end.
  EXPECT_EQ(job.size(), 21u * (65 + 2));
  EXPECT_EQ(job.substr(0, 67),
            "+------------------- Goal Weight Projections -------------------+\r\n");
  EXPECT_NE(job.find("Week # 1   Weight =200.00"), std::string::npos);

  printer.failOpen = true;
  scriptAnswers({kOK, kOK});
  f.Mprinscreen.click();
  // The question of the first print is still in the record, and the second print adds its question
  // and one failure.
  ASSERT_EQ(messages().size(), 3u);
  EXPECT_EQ(lastMessage().text, "The Form could not be printed.");
}

TEST_F(GoalWtTest, HelpShowsWeightDocAndExitUnloadsKeepingTheMainWindow) {
  copyData({"Weight.Doc"});
  GoalWt& f = open();
  send({key(Key::F5), key(Key::F1)});
  EXPECT_EQ(DocFile, "Weight.Doc");
  Doc1form* viewer = app->find<Doc1form>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(app->activeForm(), viewer);
  EXPECT_NE(viewer->List1.item(0).find("GOAL PROJECTIONS"), std::string::npos);
  EXPECT_TRUE(messages().empty());
  send({Event::alt('f'), Event::typed('q')});
  EXPECT_EQ(app->activeForm(), &f);
  // Help leaves the computed list as it was.
  EXPECT_EQ(f.List1.listCount(), 27);

  // Showing it again while loaded keeps its contents.
  f.Text1.setText("180");
  // The window is already loaded, so this goes through the menu again and must find the same
  // object.
  GoalWt& same = open();
  EXPECT_EQ(&same, &f);
  EXPECT_EQ(same.Text1.text(), "180");

  send({Event::alt('f'), Event::typed('x')});
  EXPECT_FALSE(app->isLoaded<GoalWt>());
  EXPECT_EQ(app->activeForm(), app->find<Form1>());
  GoalWt& again = open();
  // After Exit the window is built anew: the edited 180 is gone and the default is back.
  EXPECT_EQ(again.Text1.text(), "200");
  EXPECT_EQ(again.List1.listCount(), 0);
  EXPECT_EQ(again.Text4.text(), "");
}

// Fixes the whole appearance twice, before and after computing, with the default boxes.
TEST_F(GoalWtTest, GoldenImages) {
  GoalWt& f = open();
  expectGoldenImage("goalwt_first", f);
  send({key(Key::F5)});
  expectGoldenImage("goalwt_projected", f);
}

}  // namespace
}  // namespace tw
