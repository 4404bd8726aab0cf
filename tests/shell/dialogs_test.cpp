/*
 * Checks the shared confirm, window-print and file-to-printer helpers against a headless App.
 * Answers are queued with scriptAnswers before the call that shows a box, and what was shown is
 * read back through messages() or lastMessage(). Printed text collects in the printer capture,
 * where a job appears in jobs only once its document has ended.
 */
#include "shell/dialogs.h"

#include <gtest/gtest.h>

#include "support/window_test.h"

namespace tw {
namespace {

struct SmallForm : Form {
  SmallForm()
      : Form(
            {.name = "SmallForm", .top = 3, .left = 5, .height = 5, .width = 12, .caption = "Sm"}) {
  }
  Label L{this, {.name = "L", .top = 0, .left = 1, .height = 1, .width = 5, .caption = "Hi"}};
};

class DialogsTest : public testing::WindowTest {};

TEST_F(DialogsTest, ConfirmationsGoOnOnlyOnTheirAnswers) {
  struct Case {
    int answer;
    // The expected result for both kinds of question, whichever helper the case calls.
    bool print;
    bool yesNo;
  };
  // Cancel is tried with both helpers: confirmYesNo has to take it as a refusal too.
  const Case cases[] = {{kOK, true, false},
                        {kCancel, false, false},
                        {kYes, true, true},
                        {kNo, false, true},
                        {kCancel, false, true}};
  for (const Case& c : cases) {
    scriptAnswers({c.answer});
    bool go = c.yesNo ? confirmYesNo(*app, "m", "t") : confirmPrint(*app, "m", "t");
    EXPECT_EQ(go, c.print) << c.answer;
    EXPECT_EQ(lastMessage().type, c.yesNo ? 52 : 33);
  }
}

TEST_F(DialogsTest, PrintWindowWritesTheImageWithAsciiFrames) {
  SmallForm& f = app->show<SmallForm>();
  scriptAnswers({kOK});
  printWindow(f, "You are about to print\r\n", "Print Main Screen", true);
  EXPECT_TRUE(printer.jobs.empty());  // no end of document: the job stays open
  app->printer().endDoc();
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0],
            "+--- Sm ---+\r\n"
            "| Hi       |\r\n"
            "|          |\r\n"
            "|          |\r\n"
            "+----------+\r\n"
            "\f");
}

TEST_F(DialogsTest, CancelPrintsNothingAndFailureShowsTheUntitledBox) {
  SmallForm& f = app->show<SmallForm>();
  scriptAnswers({kCancel});
  printWindow(f, "m", "t");
  EXPECT_EQ(printer.opened, 0);
  printer.failOpen = true;
  // The third OK is a spare. The count of three below is the cancelled question, the question
  // answered OK and the failure box, so a further box would break it.
  scriptAnswers({kOK, kOK, kOK});
  printWindow(f, "m", "t", true);
  // The image fails: one box, and no page eject after it.
  ASSERT_EQ(messages().size(), 3u);
  EXPECT_EQ(messages()[2].text, "The Form could not be printed.");
  EXPECT_EQ(messages()[2].title, "");
  EXPECT_EQ(messages()[2].type, 0);
  EXPECT_FALSE(app->printer().isOpen());
  EXPECT_TRUE(f.visible());
}

TEST_F(DialogsTest, PrintImageOfAHiddenWindowRestoresItsVisibility) {
  SmallForm& f = app->get<SmallForm>();
  printImage(f);
  EXPECT_FALSE(f.visible());
  app->printer().endDoc();
  // Fourteen characters are one 12-cell row plus its CR and LF.
  EXPECT_EQ(printer.jobs.at(0).substr(0, 14), "+--- Sm ---+\r\n");
}

TEST_F(DialogsTest, FileToPrinterCopiesLinesUnchanged) {
  writeFile("Calcalc.Log", "Meal 1 , 300\r\n\r\nlast");
  // The lookup ignores letter case, and the unended line "last" gains a CR LF in print.
  copyFileToPrinter(*app, "CALCALC.LOG");
  EXPECT_EQ(printer.all(), "Meal 1 , 300\r\n\r\nlast\r\n");
  EXPECT_THROW(copyFileToPrinter(*app, "missing.log"), Failure);
}

}  // namespace
}  // namespace tw
