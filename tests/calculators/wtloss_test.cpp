/*
 * Drives the calorie form through the whole program: keys, menus and buttons go in, and the text
 * of the boxes, the messages, the printed page and golden images are checked. Tests reach the form
 * through open(), which goes by way of the main window's menu. The result boxes Text5 to Text9
 * form a chain, where a figure is worked out from the text shown before it, so rounding for
 * display carries on into later boxes. The pounds and weeks in Text1 and Text2 must both be
 * nonzero numbers, or nothing is calculated.
 */
#include "calculators/wtloss.h"

#include <gtest/gtest.h>

#include "app/form1.h"
#include "shell/doc1form.h"
#include "shell/program_state.h"
#include "support/window_test.h"

namespace tw {
namespace {

// Holds the program with its main window already made, since open() looks that window up with find
// and dereferences the result.
class WtLossTest : public testing::WindowTest {
 protected:
  WtLossTest() { app->get<Form1>(); }

  // Skill-Areas > "Loss vs. Calories" from the main window, as the user chooses it.
  WtLoss& open() {
    // The menu keys go to the active window, so the main window has to be in front before they are
    // sent.
    app->bringToFront(*app->find<Form1>());
    send({Event::alt('s'), Event::typed('l')});
    WtLoss* f = app->find<WtLoss>();
    EXPECT_NE(f, nullptr);
    return *f;
  }

  // The five result boxes in the order in which they are calculated, so that one comparison covers
  // the whole chain.
  static std::vector<std::string> results(const WtLoss& f) {
    return {f.Text5.text(), f.Text6.text(), f.Text7.text(), f.Text8.text(), f.Text9.text()};
  }
};

TEST_F(WtLossTest, OpensCentredWithItsBoxesMenusAndFocusOrder) {
  WtLoss& f = open();
  EXPECT_EQ(app->activeForm(), &f);
  EXPECT_EQ(f.Left, 4);  // (80 - 73) / 2 = 3.5, to the even 4
  EXPECT_EQ(f.Top, 2);   // (25 - 22) / 2 = 1.5, to the even 2
  EXPECT_EQ(f.Caption, "Wt. Loss Vs. Calories Burned");
  EXPECT_EQ(f.Text3.text(), "8400");
  EXPECT_EQ(f.Text4.text(), "10000");
  EXPECT_EQ(f.Text1.text() + f.Text2.text(), "");
  EXPECT_EQ(results(f), std::vector<std::string>(5));

  std::vector<std::string> menus;
  // Each menu becomes one line of text. A shortcut is added only where the item has one, as in
  // [Calculate/&Woman F5], so a lost or stray shortcut shows up in the comparison too.
  for (MenuTitle* t : f.menuTitles()) {
    std::string line = t->caption() + ":";
    for (MenuItem* i : t->items())
      line += " [" + i->caption() +
              (i->shortcut() == Key::None ? "" : " " + keyName(i->shortcut())) + "]";
    menus.push_back(line);
  }
  EXPECT_EQ(menus, (std::vector<std::string>{
                       "&File: [E&xit]", "&Print: [&This Screen with Data]",
                       "&Calculate Values(F5/F6): [Calculate/&Woman F5] [Calculate/&Man F6]",
                       "&Help: [&About Program]"}));

  // Eleven boxes and buttons take the focus, so eleven Tabs after the first name must come round
  // to Text1 again.
  std::vector<std::string> order{f.focused()->name()};
  for (int i = 0; i < 11; ++i) {
    send({key(Key::Tab)});
    order.push_back(f.focused()->name());
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"Text1", "Text2", "Command1", "Text3", "Text4", "Command2",
                                      "Text5", "Text6", "Text7", "Text8", "Text9", "Text1"}));
  send({key(Key::BackTab)});
  expectGoldenImage("wtloss_first", f);
}

// For 20 pounds in 10 weeks the chain is 20 / 10 = 2 a week, 2 * 3500 + 8400 = 15400 a week, 15400
// / 7 = 2200 a day, then 500 less and 500 more. The woman's ways start from Text3 and the man's
// from Text4: 7000 + 10000 = 17000. A negative loss is accepted: -5 in 5 weeks gives 8400 - 3500 =
// 4900.
TEST_F(WtLossTest, ResultsEachReadBackFromTheBoxBefore) {
  enum class Way { F5, F6, Button1, Button2, MenuWoman, MenuMan };
  struct Case {
    const char *pounds, *weeks, *woman, *man;
    Way way;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"20", "10", "8400", "10000", Way::F5, {" 2", " 15400", " 2200", " 1700", " 2700"}},
      {"20", "10", "8400", "10000", Way::Button1, {" 2", " 15400", " 2200", " 1700", " 2700"}},
      {"20",
       "10",
       "8400",
       "10000",
       Way::F6,
       {" 2", " 17000", " 2428.57142857143", " 1928.57142857143", " 2928.57142857143"}},
      {"20",
       "10",
       "8400",
       "10000",
       Way::MenuMan,
       {" 2", " 17000", " 2428.57142857143", " 1928.57142857143", " 2928.57142857143"}},
      // 10 / 3 is shown with 15 digits, and 3500 times that text (not times 10 / 3) follows.
      {"10",
       "3",
       "8400",
       "10000",
       Way::MenuWoman,
       {" 3.33333333333333", " 20066.6666666667", " 2866.66666666667", " 2366.66666666667",
        " 3366.66666666667"}},
      {"-5", "5", "8400", "10000", Way::F5, {"-1", " 4900", " 700", " 200", " 1200"}},
      // A weekly-calories box that is no number counts as 0.
      {"7", "2", "8400", "lots", Way::Button2, {" 3.5", " 12250", " 1750", " 1250", " 2250"}},
  };
  WtLoss& f = open();
  for (const Case& c : cases) {
    f.Text1.setText(c.pounds);
    f.Text2.setText(c.weeks);
    f.Text3.setText(c.woman);
    f.Text4.setText(c.man);
    // Whatever the result boxes held is written over before it is read.
    for (TextBox* box : {&f.Text5, &f.Text6, &f.Text7, &f.Text8, &f.Text9}) box->setText("999");
    switch (c.way) {
      case Way::F5:
        send({key(Key::F5)});
        break;
      case Way::F6:
        send({key(Key::F6)});
        break;
      case Way::Button1:
        f.Command1.click();
        break;
      case Way::Button2:
        f.Command2.click();
        break;
      case Way::MenuWoman:
        menu('c', 'w');
        break;
      case Way::MenuMan:
        menu('c', 'm');
        break;
    }
    EXPECT_EQ(results(f), c.expected) << c.pounds << " / " << c.weeks;
  }
  // None of the cases may bring up a message, not even the one whose weekly calories are no
  // number.
  EXPECT_TRUE(messages().empty());
}

// Types into the boxes as a user would, relying on Text1 having the focus when the form opens and
// Text2 coming next.
TEST_F(WtLossTest, ComputedImage) {
  WtLoss& f = open();
  type("20");
  send({key(Key::Tab)});
  type("10");
  send({key(Key::F6)});
  expectGoldenImage("wtloss_computed", f);
}

// Text that is no number counts as zero here, and a zero in either box is refused, not only in the
// divisor.
TEST_F(WtLossTest, ZeroOrNoNumberInTheFirstTwoBoxesIsRefused) {
  struct Case {
    const char *pounds, *weeks;
  };
  const Case cases[] = {{"20", ""}, {"20", "0"}, {"abc", "10"}, {"", ""}, {"0.0", "4"}};
  WtLoss& f = open();
  send({key(Key::F5)});
  for (const Case& c : cases) {
    // Good values and F5 first put the woman's results in the boxes. The refused key is then F6,
    // so a calculation that went ahead would show, for instance 17000 in place of 15400.
    f.Text1.setText("20");
    f.Text2.setText("10");
    send({key(Key::F5)});
    f.Text1.setText(c.pounds);
    f.Text2.setText(c.weeks);
    // Drops messages from earlier keys, among them the F5 pressed on empty boxes, so that exactly
    // one is left to count.
    clearMessages();
    send({key(Key::F6)});
    ASSERT_EQ(messages().size(), 1u) << c.pounds << " / " << c.weeks;
    EXPECT_EQ(lastMessage().text, "Can't compute values with Zero in either of First Two Boxes");
    EXPECT_EQ(lastMessage().type, 64);
    EXPECT_EQ(lastMessage().title, "Error, No Data");
    EXPECT_EQ(results(f), (std::vector<std::string>{" 2", " 15400", " 2200", " 1700", " 2700"}));
  }
}

TEST_F(WtLossTest, PrintsTheWindowWithItsResultsAfterAsking) {
  WtLoss& f = open();
  f.Text1.setText("20");
  f.Text2.setText("10");
  send({key(Key::F5)});

  expectPrintAsked([&] { menu('p', 't'); }, "Print Main Screen",
                   "You are about to print this \r\nscreen on your printer.\r\n\r\n"
                   " DO YOU WANT TO CONTINUE?\r\n");
  app->printer().endDoc();
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::string& job = printer.jobs[0];
  // The page is the window itself: 22 rows of 73 characters, each ended by CR and LF, 1650 bytes
  // in all.
  EXPECT_EQ(job.size(), 22u * (73 + 2));
  EXPECT_EQ(job.substr(0, 75), "+" + std::string(20, '-') + " Wt. Loss Vs. Calories Burned " +
                                   std::string(21, '-') + "+\r\n");
  // The bars are the box edges. The five characters of " 2200" fill their box, while " 2700" is
  // padded with two blanks.
  EXPECT_NE(job.find("| 2200|"), std::string::npos);
  EXPECT_NE(job.find("| 2700  |"), std::string::npos);

  printer.failOpen = true;
  clearMessages();
  // Two answers are needed, one for the question before printing and one for the message that the
  // printer could not be opened.
  scriptAnswers({kOK, kOK});
  menu('p', 't');
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(lastMessage().text, "The Form could not be printed.");
  EXPECT_EQ(lastMessage().type, 0);
  EXPECT_EQ(lastMessage().title, "");
  EXPECT_EQ(f.Text7.text(), " 2200");
}

TEST_F(WtLossTest, AboutShowsItsDocumentAndExitStartsAfresh) {
  // The document has to exist before the menu is chosen, because its first line is expected in the
  // viewer.
  writeFile("Calories.Doc", "HELP: LOSS VS. CALORIES\r\n");
  WtLoss& f = open();
  f.Text1.setText("20");
  f.Text2.setText("10");
  send({key(Key::F5)});
  menu('h', 'a');
  EXPECT_EQ(DocFile, "Calories.Doc");
  Doc1form* viewer = app->find<Doc1form>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->List1.item(0), "HELP: LOSS VS. CALORIES");
  EXPECT_EQ(app->activeForm(), viewer);
  EXPECT_TRUE(f.visible());
  // Closing the viewer must hand the focus back to the form, which stayed open behind it.
  send({Event::alt('f'), Event::typed('q')});
  EXPECT_EQ(app->activeForm(), &f);

  menu('f', 'x');
  // Exit discards the form instead of hiding it, so f must not be used from here on. Opening it
  // again makes a new one, with the defaults back and the old input and results gone.
  EXPECT_EQ(app->find<WtLoss>(), nullptr);
  EXPECT_EQ(app->activeForm(), app->find<Form1>());
  WtLoss& again = open();
  EXPECT_EQ(again.Text1.text(), "");
  EXPECT_EQ(again.Text7.text(), "");
  EXPECT_EQ(again.Text3.text(), "8400");
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace tw
