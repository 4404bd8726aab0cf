/*
 * Tests the heart rate window, which takes an age and a resting pulse and fills three result boxes
 * with the maximum rate and the two ends of the training range. Unlike Goal Projections, it hides
 * the main window while it is open and shows it again on Exit, so several tests check which
 * windows are visible as well as which is active. Results change when F5, the button or the menu
 * computes, not while a box is edited. Printing the screen leaves its job open until the test ends
 * the document.
 */
#include "calculators/heart2.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/form1.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"
#include "support/window_test.h"

namespace tw {
namespace {

class Heart2Test : public testing::WindowTest {
 protected:
  // The main window stays loaded throughout, even while hidden, and both open() and mainShown()
  // rely on that.
  Heart2Test() { app->get<Form1>(); }

  // "Heart Rate Calculator", the ninth entry of the main window's Skill-Areas menu.
  Heart2& open() {
    // Does not bring the main window to the front first, so it must be active already, as it is at
    // the start and after Exit.
    backend.push(Event::alt('s'));
    // From the first entry, eight Downs reach the ninth.
    for (int i = 0; i < 8; ++i) backend.push(key(Key::Down));
    send({key(Key::Enter)});
    Heart2* f = app->find<Heart2>();
    if (f == nullptr) throw std::runtime_error("the window did not open");
    return *f;
  }
  bool mainShown() const { return app->find<Form1>()->visible(); }
};

TEST_F(Heart2Test, OpensCentredOverAHiddenMainWindow) {
  Heart2& f = open();
  EXPECT_FALSE(mainShown());
  EXPECT_EQ(app->activeForm(), &f);
  EXPECT_EQ(app->visibleForms(), std::vector<Form*>{&f});
  EXPECT_EQ(f.Caption, "Heart Rate Exercise Calculator");
  EXPECT_EQ(f.Left, 4);  // 4.5 rounds to the even 4
  EXPECT_EQ(f.Top, 0);   // 0.5 rounds to the even 0
  EXPECT_EQ(f.Text1.text(), "");
  EXPECT_EQ(f.Text2.text(), "");
  // The result boxes hold these digits until the first computation replaces them.
  EXPECT_EQ(f.Text3.text(), "3");
  EXPECT_EQ(f.Text4.text(), "4");
  EXPECT_EQ(f.Text5.text(), "5");
  EXPECT_NE(imageText(f).find("Pulse rate"), std::string::npos);  // no word of a caption lost

  // Age, pulse, the button, then the three results.
  std::vector<Control*> visited{f.focused()};
  // The result boxes take the focus too, so a full round of the six controls needs six Tabs.
  for (int i = 0; i < 6; ++i) {
    send({key(Key::Tab)});
    visited.push_back(f.focused());
  }
  EXPECT_EQ(visited, (std::vector<Control*>{&f.Text1, &f.Text2, &f.Command1, &f.Text3, &f.Text4,
                                            &f.Text5, &f.Text1}));

  std::vector<std::string> menus;
  for (MenuTitle* t : f.menuTitles()) {
    menus.push_back(t->name() + " " + t->caption());
    for (MenuItem* i : t->items())
      menus.push_back("  " + i->name() + " " + i->caption() + " " + keyName(i->shortcut()));
  }
  // Two captions carry their key as text after a tab, so F5 and F1 appear twice: once from the
  // caption and once from the shortcut itself.
  EXPECT_EQ(menus, (std::vector<std::string>{"Mfile &File", "  Mexit E&xit ", "Mprint &Print",
                                             "  Mpscreen Print Screen ", "mcomp &Compute(F5)",
                                             "  Mcomprate Comp&Ute Rate\tF5 F5", "mhelp &Help(F1)",
                                             "  Mhow How & Info\tF1 F1", "  mabout About "}));
}

TEST_F(Heart2Test, ComputesMaximumAndTrainingRange) {
  struct Case {
    const char *age, *rest, *max, *low, *high;
  };
  // The maximum is 220 less the age, and the range is the resting pulse plus 0.6 and 0.85 of what
  // lies between it and the maximum. For 40 and 70 that is 180, then 70 + 0.6 x 110 = 136 and 70 +
  // 0.85 x 110 = 163.5. A result that is not negative has a blank where the minus sign would
  // stand. Empty or unreadable boxes count as 0, so "forty" gives 220.
  const Case cases[] = {
      {"40", "70", " 180", " 136", " 163.5"},
      {"25", "72", " 195", " 145.8", " 176.55"},
      {"30", "65", " 190", " 140", " 171.25"},
      {"55", "68", " 165", " 126.2", " 150.45"},
      {"65", "75", " 155", " 123", " 143"},
      {"", "", " 220", " 132", " 187"},
      // The range below the resting pulse, rounded once after product and sum.
      {"230", "70", "-10", " 22", " 1.999998"},
      {"4 0", "7 0", " 180", " 136", " 163.5"},
      {"forty", "70", " 220", " 160", " 197.5"},
      {"-10", "60", " 230", " 162", " 204.5"},
  };
  Heart2& f = open();
  for (const Case& c : cases) {
    f.Text1.setText(c.age);
    f.Text2.setText(c.rest);
    send({key(Key::F5)});
    const std::string label = std::string(c.age) + "/" + c.rest;
    EXPECT_EQ(f.Text3.text(), c.max) << label;
    EXPECT_EQ(f.Text4.text(), c.low) << label;
    EXPECT_EQ(f.Text5.text(), c.high) << label;
  }
  // Even an age of 230 or -10 is computed without a box.
  EXPECT_TRUE(messages().empty());
}

TEST_F(Heart2Test, ButtonAndMenuComputeAndEditingDoesNot) {
  Heart2& f = open();
  f.Text1.setText("40");
  f.Text2.setText("70");
  f.Command1.click();
  EXPECT_EQ(f.Text5.text(), " 163.5");
  f.Text1.setText("25");
  f.Text2.setText("72");
  // Still the maximum for 40, although the box now says 25.
  EXPECT_EQ(f.Text3.text(), " 180");
  // The marked letter of Comp&Ute Rate is the U.
  send({Event::alt('c'), Event::typed('u')});
  EXPECT_EQ(f.Text3.text(), " 195");
  EXPECT_EQ(f.Text4.text(), " 145.8");
  // On the screen, inside the framed result boxes.
  EXPECT_NE(row(f.Top + 2 + 16).find("Low End Aerobic Training rate is===>"), std::string::npos);
  EXPECT_NE(row(f.Top + 2 + 16).find(" 145.8"), std::string::npos);
}

TEST_F(Heart2Test, ExitShowsTheMainWindowAndTheNextOpeningStartsAfresh) {
  Heart2& f = open();
  f.Text1.setText("40");
  send({key(Key::F5)});
  send({Event::alt('f'), Event::typed('x')});
  EXPECT_FALSE(app->isLoaded<Heart2>());
  EXPECT_TRUE(mainShown());
  EXPECT_EQ(app->activeForm(), app->find<Form1>());
  // The menu can be reached again because Exit has made the main window active.
  Heart2& again = open();
  EXPECT_EQ(again.Text1.text(), "");
  EXPECT_EQ(again.Text3.text(), "3");
  EXPECT_EQ(again.Text4.text(), "4");
  EXPECT_EQ(again.Text5.text(), "5");
}

TEST_F(Heart2Test, HelpShowsTheViewerOverTheWindowWithTheMainWindowStillHidden) {
  copyData({"Heart.Doc"});
  Heart2& f = open();
  send({key(Key::F1)});
  EXPECT_EQ(DocFile, "Heart.Doc");
  Doc1form* viewer = app->find<Doc1form>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(app->activeForm(), viewer);
  EXPECT_NE(viewer->List1.item(0).find("HEART RATE"), std::string::npos);
  send({Event::alt('f'), Event::typed('q')});
  EXPECT_EQ(app->activeForm(), &f);
  // Closing the viewer returns to this window and must not bring back the main one.
  EXPECT_FALSE(mainShown());
}

TEST_F(Heart2Test, AboutBoxNamesTheProgramAndVersion) {
  open();
  // The About box waits for an answer, so it is queued before the keys.
  scriptAnswers({kOK});
  // About is the second entry of the help menu, one Down below the first.
  send({Event::alt('h'), key(Key::Down), key(Key::Enter)});
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(lastMessage().title, "Heart Program and Author");
  EXPECT_EQ(lastMessage().type, 64);
  EXPECT_EQ(lastMessage().text,
            "This program helps you determine \r\nwhat your heart rate should be\r\n"
            "during any sort of exercise.\r\n\r\n\r\nV 9.203");
}

TEST_F(Heart2Test, PrintScreenAsksThenPrintsTheImageAndReportsAFailureOnce) {
  Heart2& f = open();
  f.Text1.setText("40");
  f.Text2.setText("70");
  send({key(Key::F5)});
  expectPrintAsked(
      [&] {
        send({Event::alt('p'), Event::typed('p')});
      },
      "Print Main Screen",
      "You are about to print this \r\nscreen on your printer.\r\n\r\n"
      " DO YOU WANT TO CONTINUE?\r\n");
  EXPECT_TRUE(printer.jobs.empty());  // no end of document: the job stays open
  app->printer().endDoc();
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::string& job = printer.jobs[0];
  // 24 rows of 71 characters, each with a two-character line end.
  EXPECT_EQ(job.size(), 24u * (71 + 2));
  // The title with its blanks takes 32 of the 69 places between the corners; of the 37 left, the
  // odd dash goes to the right.
  EXPECT_EQ(job.substr(0, 73), "+" + std::string(18, '-') + " Heart Rate Exercise Calculator " +
                                   std::string(19, '-') + "+\r\n");
  EXPECT_NE(job.find("| 163.5   |"), std::string::npos);

  printer.failOpen = true;
  clearMessages();
  // One answer for the question and one for the failure; the screen is a single print step, so a
  // second failure box would break the count below.
  scriptAnswers({kOK, kOK});
  f.Mpscreen.click();
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(lastMessage().text, "The Form could not be printed.");
  EXPECT_EQ(lastMessage().title, "");
  EXPECT_EQ(app->activeForm(), &f);
}

TEST_F(Heart2Test, GoldenImages) {
  Heart2& f = open();
  expectGoldenImage("heart2_first", f);
  // Typed as keys and not set as text: the focus starts in the age box, and Tab moves it to the
  // pulse.
  type("40");
  send({key(Key::Tab)});
  type("70");
  send({key(Key::F5)});
  expectGoldenImage("heart2_computed", f);
}

}  // namespace
}  // namespace tw
