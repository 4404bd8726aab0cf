/*
 * Drives the Print menu of the Convert1 window with key events and checks the question asked, the
 * effect of the answer and the text that reaches the printer. The fixture opens the window on a
 * small table, and its print helper scripts the answer before sending the keys that bring up the
 * question. The printer's job list and open count then show what was printed, or that nothing was.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert_fixture.h"

namespace tw {
namespace {

using testing::kSmallTable;

// Positions in the Print menu.
constexpr int kItem = 0, kList = 1, kForm = 2;

class Convert1PrintTest : public testing::ConvertTest {
 protected:
  Convert1PrintTest() : f(openWith(kSmallTable)) {}
  // The answer has to be ready before Enter is sent, because the question appears while that key
  // is handled. The item is reached by as many Down presses as its position: kForm takes two.
  void print(int item, int answer) {
    scriptAnswers({answer});
    backend.push(Event::alt('p'));
    for (int i = 0; i < item; ++i) backend.push(key(Key::Down));
    send({key(Key::Enter)});
  }
  Convert1& f;
};

TEST_F(Convert1PrintTest, EachPrintAsksFirstAndCancelPrintsNothing) {
  struct Case {
    int item;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {kItem, "Printer Options",
       "You are about to print the single\r\nValues in the top boxes.\r\n\r\n"
       "DO YOU WANT TO CONTINUE?\r\n"},
      {kList, "Print Whole List Options",
       "You are about to print the ENTIRE\r\nlist of conversion values.\r\n\r\n"
       "DO YOU WANT TO CONTINUE?\r\n"},
      {kForm, "Print FORM",
       "You are about to print the FORM\r\nthat you see on the screen.\r\n\r\n"
       "DO YOU WANT TO CONTINUE?\r\n"},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that the count below covers this print alone.
    clearMessages();
    print(c.item, kCancel);
    ASSERT_EQ(messages().size(), 1u) << c.title;
    EXPECT_EQ(lastMessage().title, c.title);
    EXPECT_EQ(lastMessage().type, 33);
    EXPECT_EQ(lastMessage().text, c.text);
  }
  // Cancelling must stop before the printer is even opened, not merely leave an empty job.
  EXPECT_EQ(printer.opened, 0);
}

// The typed "10" prints without the leading blank that an untouched box has, as in " 1  inch" in
// the failure test below.
TEST_F(Convert1PrintTest, ItemInBoxPrintsTheBoxesAsTheyStand) {
  selectLine(f, 0);
  typeInto(f, 1, "10");
  convert();
  print(kItem, kOK);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], "10  inch =  25.4   centimeters\r\n");
}

// No line is selected first: the whole list does not depend on a selection.
TEST_F(Convert1PrintTest, WholeListPrintsEveryLineAsListed) {
  print(kList, kOK);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0],
            " 1 inch =  2.54 centimeters\r\n"
            " 1 Celsius =  1.8 Fahrenheit +  32\r\n"
            " 1 nothing =  0 zeros\r\n");
}

TEST_F(Convert1PrintTest, PrintFormPrintsTheImageAndEndsTheJob) {
  selectLine(f, 1);
  print(kForm, kOK);
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::string& job = printer.jobs[0];
  // 22 rows of exactly 63 characters.
  size_t rows = 0, at = 0;
  while (at < job.size()) {
    size_t end = job.find("\r\n", at);
    // Must stop the test here: adding 2 to npos wraps round to 1, and the loop would never end.
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(end - at, 63u) << rows;
    at = end + 2;
    ++rows;
  }
  EXPECT_EQ(rows, 22u);
  EXPECT_EQ(job.substr(0, 1), "+");
  EXPECT_NE(job.find(" Converting Values "), std::string::npos);
  EXPECT_NE(job.find(" 1 Celsius =  1.8 Fahrenheit +  32"), std::string::npos);
}

// The failed job must leave nothing behind: after the printer recovers, the same window prints and
// exactly one job is held.
TEST_F(Convert1PrintTest, APrinterFailureIsShownAndTheWindowStaysUsable) {
  selectLine(f, 0);
  printer.failRelease = true;
  print(kList, kOK);
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_EQ(lastMessage().type, 16);
  EXPECT_EQ(app->activeForm(), &f);
  printer.failRelease = false;
  print(kItem, kOK);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], " 1  inch =  2.54   centimeters\r\n");
}

}  // namespace
}  // namespace tw
