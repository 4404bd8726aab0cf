/*
 * Drives the weight-loss window with keys, clicks and menu choices, then checks what it shows,
 * what the shared list holds and what reaches the printer. The fixture opens the window from the
 * main menu, which makes it the active one that later keys go to. Amounts go in through the amount
 * box and F5, and results are read back from the list box, the three summary boxes and lossList().
 * Golden images are compared only after the date box has been given a fixed date.
 */
#include "calculators/lossavg.h"

#include <gtest/gtest.h>

#include "common/date_text.h"
#include "lossavg_fixture.h"

namespace tw {
namespace {

using LossAvgTest = testing::LossAvgTest;

TEST_F(LossAvgTest, OpensCentredWithTodayMenusAndFocusOrder) {
  // Today's date is read on both sides of open(), so a run that crosses midnight still matches one
  // of the two.
  const std::string before = todayText();
  LossAvg& f = open();
  const std::string after = todayText();
  EXPECT_EQ(app->activeForm(), &f);
  EXPECT_EQ(f.Caption, "Wt. Loss Average List");
  EXPECT_EQ(f.Left, 2);
  EXPECT_EQ(f.Top, 2);  // 20 rows high: (25 - 20) / 2 = 2.5, to the even 2
  EXPECT_TRUE(f.Text1.text() == before || f.Text1.text() == after) << f.Text1.text();
  EXPECT_EQ(f.Text2.text(), "-.75");
  // Three empty strings: the summary boxes stay blank, not zero, until something is added.
  EXPECT_EQ(summary(f), std::vector<std::string>(3));
  EXPECT_EQ(f.List1.listCount(), 0);

  std::vector<std::string> menus;
  // Flattens each menu to one line, its items in brackets with the shortcut's key name after the
  // caption; an item with an empty caption comes out as "[]".
  for (MenuTitle* t : f.menuTitles()) {
    std::string line = t->caption() + ":";
    for (MenuItem* i : t->items())
      line += " [" + i->caption() +
              (i->shortcut() == Key::None ? "" : " " + keyName(i->shortcut())) + "]";
    menus.push_back(line);
  }
  EXPECT_EQ(menus,
            (std::vector<std::string>{"&File: [&Load List] [&Save List] [&Delete List] [] [E&xit]",
                                      "&Print: [Print List]", "&Add_to_List(F5): [Add-to-&List F5]",
                                      "&Help(F1): [About Program F1]"}));

  // The starting control plus seven Tabs gives eight names; the last must be List1 again, which
  // shows that the order wraps.
  std::vector<std::string> order{f.focused()->name()};
  for (int i = 0; i < 7; ++i) {
    send({key(Key::Tab)});
    order.push_back(f.focused()->name());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"List1", "Text1", "Text2", "Command1", "Text3",
                                             "Text4", "Text5", "List1"}));
  // A click on the window's background does nothing.
  send({click(f.Left + 20, f.Top + 15)});
  EXPECT_EQ(app->activeForm(), &f);
  EXPECT_TRUE(messages().empty());

  // The image with a fixed date, so that it does not change from day to day.
  f.Text1.setText("Dec 21, 2026");
  expectGoldenImage("lossavg_first", f);
}

TEST_F(LossAvgTest, AddedEntriesShowAsTypedAndUpdateTheSummary) {
  struct Case {
    std::vector<std::string> amounts;
    std::vector<std::string> summary;
    std::string lastLine;
  };
  // Lines keep the amount as typed while the boxes show number text: "1.50" stays in the line but
  // totals " 1.5", with a blank where a minus would stand. For -1, -1 and -.5 the total is -2.5,
  // and -2.5 / 3 shows as "-.8333333".
  const Case cases[] = {
      {{"-1.5", "-.75"}, {" 2", "-2.25", "-1.125"}, "Dec 21, 2026  =  -.75"},
      {{"-1", "-1", "-.5"}, {" 3", "-2.5", "-.8333333"}, "Dec 21, 2026  =  -.5"},
      {{"1.50"}, {" 1", " 1.5", " 1.5"}, "Dec 21, 2026  =  1.50"},
      {{"12345678"}, {" 1", " 1.234568E+07", " 1.234568E+07"}, "Dec 21, 2026  =  12345678"},
      // No number counts as 0, and the text still shows.
      {{"-2", "lost some"}, {" 2", "-2", "-1"}, "Dec 21, 2026  =  lost some"},
  };
  for (const Case& c : cases) {
    LossAvg& f = open();
    add(f, "Dec 21, 2026", c.amounts);
    EXPECT_EQ(summary(f), c.summary) << c.lastLine;
    // The summary boxes are wide enough to show an average such as "-.8333333" whole.
    if (c.summary[2].size() <= 9) {
      // Searching for the border together with the average ties the match to the start of a box.
      EXPECT_NE(imageText(f).find("│" + c.summary[2]), std::string::npos) << c.summary[2];
    }
    EXPECT_EQ(f.List1.item(f.List1.listCount() - 1), c.lastLine);
    EXPECT_EQ(lossList().LossCount(), static_cast<int>(c.amounts.size()));
    // Closing the window empties the shared list, so the next case counts only its own amounts.
    exit();
  }
  // The add button and the menu item add as F5 does; neither box is cleared.
  LossAvg& f = open();
  f.Text1.setText("Jan 5, 2027");
  f.Text2.setText("-1.5");
  f.Command1.click();
  menu('a', 'l');
  EXPECT_EQ(lines(f), (std::vector<std::string>{"Jan 5, 2027  =  -1.5", "Jan 5, 2027  =  -1.5"}));
  EXPECT_EQ(summary(f), (std::vector<std::string>{" 2", "-3", "-1.5"}));
  EXPECT_EQ(f.Text2.text(), "-1.5");
  // Entries count from 0, so this is the second one, added by the menu item.
  EXPECT_EQ(lossList().entry(1).date, "Jan 5, 2027");
  EXPECT_EQ(lossList().entry(1).amount, -1.5F);
  expectGoldenImage("lossavg_added", f);
}

TEST_F(LossAvgTest, PrintListPrintsTheLinesAndTheSummaryAsShown) {
  LossAvg& f = open();
  expectPrintAsked([&] { menu('p', 'p'); }, "Print List Options",
                   "You are about to print the Weight Loss List on your printer.\r\n\r\n"
                   "DO YOU WANT TO CONTINUE?\r\n");
  ASSERT_EQ(printer.jobs.size(), 1u);
  // With nothing added the blank boxes print as nothing, leaving two spaces in "For  weeks".
  EXPECT_EQ(printer.jobs[0],
            "    ******* Losses and Averages *******\r\n\r\n\r\n"
            "For  weeks, you have lost  pounds.\r\n"
            "This is an average of  pounds per week.\r\n");

  // The 0 leaves the total at -2.25 but still counts as a week.
  add(f, "Dec 21, 2026", {"-1.5", "-.75", "0"});
  f.Text5.setText("typed over");  // printed as the box holds it
  scriptAnswers({kOK});
  menu('p', 'p');
  ASSERT_EQ(printer.jobs.size(), 2u);
  // Week numbers are positions in the list, not calendar weeks: all three entries share one date.
  EXPECT_EQ(printer.jobs[1],
            "    ******* Losses and Averages *******\r\n\r\n"
            "    Week 1 -- Dec 21, 2026  =  -1.5\r\n"
            "    Week 2 -- Dec 21, 2026  =  -.75\r\n"
            "    Week 3 -- Dec 21, 2026  =  0\r\n\r\n"
            "For  3 weeks, you have lost -2.25 pounds.\r\n"
            "This is an average of typed over pounds per week.\r\n");
}

TEST_F(LossAvgTest, AboutTellsWhatTheWindowDoes) {
  open();
  send({key(Key::F1)});
  EXPECT_EQ(lastMessage().title, "About Wt. Loss Avg.");
  EXPECT_EQ(lastMessage().type, 64);
  EXPECT_EQ(lastMessage().text,
            "This program allows you to input weekly (or daily) weight loss and date.  It will "
            "then total and average your score. When you are satisfied with the data in the "
            "window, write it to disk to be stored in the file LOSS.DTA \r\n The next time you "
            "run the program, load the stored file and add to it, then re-store it to disk.  You "
            "can print a hard copy any time you wish. \r\nEnter the correct date and weight loss "
            "in the windows and then click the bar.  The rest will be calculated automatically. "
            "\r\n");
}

}  // namespace
}  // namespace tw
