/*
 * Drives the questionnaire's print and help menus, and the message window, with scripted key
 * strokes, then compares each box and each printed job with the exact text expected. Tests queue
 * the box answers first, pick a menu item, and read back the last message and the printer's record
 * of opened and finished jobs. Printing answers depends on a completed questionnaire, and printing
 * messages on the line count left by an earlier look at the message window. After each path the
 * tests also check which windows remain, so that printing leaves the questionnaire in front.
 */
#include <gtest/gtest.h>

#include "evaluation/message_file.h"
#include "evaluation_fixture.h"
#include "shell/program_state.h"

namespace tw {
namespace {

// Menu places: title letter and item position.
constexpr int kPrintScreen = 0, kPrintQuestions = 1, kPrintAnswers = 2, kPrintMessages = 3;
// These positions count under the Inspirational Messages title, so the same number means another
// item there: 'p' with 0 prints the screen, 'i' with 0 shows the messages.
constexpr int kShowMessages = 0, kPrintAll = 1;

// Both the questions job and the answers job must begin with this text, byte for byte.
const std::string kHeading =
    " ***** Questions from Dieting Success - Trimwell self evaluation *****\r\n"
    "     Key: 1=Never  2=Sometimes  3=Occasionally  4=Often  5=Always\r\n"
    "\r\n"
    "\r\n";

// The empty line, the outer blanks, the comma and the quotes must reach the printer unchanged, so
// a reader that trims or parses fields would fail here. Seven lines come out, enough for the print
// items to accept.
const std::string kMessages =
    "Keep going!\r\n\r\n  Commas, \"quotes\"  \r\nlone\nfeed\r\nFive\r\nSix\r\n";
// The lone line feed ends a line like the others; printed lines end with CR LF.
const std::string kMessagesPrinted =
    "Keep going!\r\n\r\n  Commas, \"quotes\"  \r\nlone\r\nfeed\r\nFive\r\nSix\r\n";

class Time1formPrintTest : public testing::EvaluationTest {
 protected:
  // Both files have to exist before open(), because the questionnaire does not open without its
  // statements. The second statement is quoted in the file and holds a comma: it is expected on
  // paper whole but without its quotes, unlike the message lines, which keep theirs.
  Time1formPrintTest() {
    writeFile("Diet_qes.txt",
              "I eat slowly.\r\n\"I plan meals, then shop.\"\r\nI drink water.\r\n");
    writeFile("DietMess.txt", kMessages);
    form = open();
  }
  // Shows the messages and leaves them with "Quit to Main Menu".
  void viewMessages() {
    // Running this once sets MessageCount, which survives the window, and so lets the print items
    // go ahead later. A failed ASSERT here only returns from this helper; the calling test carries
    // on.
    pick('i', kShowMessages);
    ASSERT_NE(app->find<Time2form>(), nullptr);
    send({Event::alt('f'), Event::typed('q')});
  }
  time1form* form = nullptr;
};

TEST_F(Time1formPrintTest, PrintQuestionsAsksThenPrintsEveryStatement) {
  // Answers are queued before the pick, since the box comes up while the pick is still being
  // handled.
  scriptAnswers({kOK});
  pick('p', kPrintQuestions);
  EXPECT_EQ(lastMessage().title, "Print the Questions");
  EXPECT_EQ(lastMessage().type, 33);
  EXPECT_EQ(lastMessage().text,
            "Dieting Success\r\nYou are about to print  \r\nALL  3 Main Questions.\r\n\r\n"
            "DO YOU WANT TO CONTINUE?\r\n");
  ASSERT_EQ(printer.jobs.size(), 1u);
  // Questions have two blanks after the number, the answers job further down only one. The form
  // feed closes the job as its own last byte.
  EXPECT_EQ(printer.jobs[0], kHeading +
                                 " 1.  I eat slowly.\r\n\r\n"
                                 " 2.  I plan meals, then shop.\r\n\r\n"
                                 " 3.  I drink water.\r\n\r\n"
                                 "\f");
}

TEST_F(Time1formPrintTest, PrintAnswersOnlyOnceCompleted) {
  scriptAnswers({kOK});
  pick('p', kPrintAnswers);
  EXPECT_EQ(lastMessage().text, "You have to answer Questions First");
  EXPECT_EQ(lastMessage().type, 32);
  EXPECT_EQ(lastMessage().title, "Error....");
  // The refusal has to come before the printer is touched: not even an empty job may be opened.
  EXPECT_EQ(printer.opened, 0);

  answer(*form, {4, 1, 5});  // 10 / 1.5 = 6.67
  scriptAnswers({kOK});
  pick('p', kPrintAnswers);
  EXPECT_EQ(lastMessage().title, "Print All Questions and Answers");
  EXPECT_EQ(lastMessage().text,
            "Dieting Success\r\nYou are about to print ALL \r\n 3 Questions & answers.\r\n\r\n"
            "DO YOU WANT TO CONTINUE?\r\n");
  ASSERT_EQ(printer.jobs.size(), 1u);
  // The ratings printed are the raw ones, while the total is the scaled score: 4 + 1 + 5 = 10
  // becomes 6.67 and prints as 7.
  EXPECT_EQ(printer.jobs[0], kHeading +
                                 " 1. I eat slowly.: 4 \r\n\r\n"
                                 " 2. I plan meals, then shop.: 1 \r\n\r\n"
                                 " 3. I drink water.: 5 \r\n\r\n"
                                 "\r\n"
                                 "You scored a TOTAL of  7  points.\r\n"
                                 "\f");
}

TEST_F(Time1formPrintTest, PrintMessagesNeedsFiveViewedLines) {
  // Not viewed yet in this run, though the file holds six lines.
  scriptAnswers({kOK});
  pick('p', kPrintMessages);
  EXPECT_EQ(lastMessage().text, "You Must View Messages First");
  EXPECT_EQ(lastMessage().type, 48);
  EXPECT_EQ(lastMessage().title, "Error...");

  // The count is taken when the message window is shown, so the file can be replaced after the
  // questionnaire opened. Four lines are one too few, and both menu routes must refuse.
  writeFile("DietMess.txt", "1\r\n2\r\n3\r\n4\r\n");
  viewMessages();
  EXPECT_EQ(MessageCount, 4);
  scriptAnswers({kOK});
  pick('i', kPrintAll);
  EXPECT_EQ(lastMessage().text, "You Must View Messages First");
  EXPECT_EQ(printer.opened, 0);
}

TEST_F(Time1formPrintTest, PrintMessagesAfterQuitReadsTheListHidden) {
  viewMessages();
  EXPECT_EQ(app->find<Time2form>(), nullptr);
  for (int item : {kPrintMessages, kPrintAll}) {
    scriptAnswers({kOK});
    // The two positions differ (3 and 1), so the value also tells which title to open. Both items
    // must give the same box and the same job.
    if (item == kPrintAll)
      pick('i', kPrintAll);
    else
      pick('p', kPrintMessages);
    EXPECT_EQ(lastMessage().title, "Print Whole List Options");
    EXPECT_EQ(lastMessage().text,
              "You are about to print ALL of the\r\nInspirational Messages.\r\n\r\n"
              "DO YOU WANT TO CONTINUE?\r\n");
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0], kMessagesPrinted + "\f");
    // Emptied so that the check for exactly one job holds again in the second pass.
    printer.jobs.clear();
    // Printing loads the message window without showing it and leaves it loaded, so the second
    // pass starts with a hidden one already there.
    Time2form* hidden = app->find<Time2form>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->visible());
    EXPECT_FALSE(app->screenHidden());
    EXPECT_EQ(app->activeForm(), form);
  }
}

// The list read again for printing holds the file as it is now; a file that cannot be read
// prints nothing at all.
TEST_F(Time1formPrintTest, PrintMessagesPrintsTheFileAsItIsNow) {
  viewMessages();
  writeFile("DietMess.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n");
  scriptAnswers({kOK});
  pick('p', kPrintMessages);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], "1\r\n2\r\n3\r\n4\r\n5\r\n\f");

  // The hidden window left by printing is brought up and quit, so the next print has to read the
  // file anew. MessageCount is now 5, the smallest number that lets printing go ahead.
  send({Event::alt('i'), Event::pressed(Key::Enter)});  // shown again, then quit
  send({Event::alt('f'), Event::typed('q')});
  // Removed only after the viewing, so the count still passes and the failure comes from reading
  // the file, not from the "view first" check.
  std::filesystem::remove(dir / "DietMess.txt");
  printer.jobs.clear();
  // The counter runs on over the whole test, so the later check compares it with this value
  // instead of zero.
  const int opened = printer.opened;
  scriptAnswers({kOK});
  pick('p', kPrintMessages);
  EXPECT_EQ(lastMessage().text, "File not found: DietMess.txt");
  EXPECT_EQ(printer.opened, opened);
  EXPECT_TRUE(printer.jobs.empty());
  EXPECT_FALSE(app->screenHidden());
  EXPECT_EQ(app->activeForm(), form);
  EXPECT_EQ(app->find<Time2form>(), nullptr);
}

TEST_F(Time1formPrintTest, CancelPrintsNothing) {
  // Completing the questionnaire and viewing the messages takes away both refusals, so all four
  // items get as far as their confirmation box.
  answer(*form, {1, 1, 1});
  viewMessages();
  for (int item : {kPrintScreen, kPrintQuestions, kPrintAnswers, kPrintMessages}) {
    scriptAnswers({kCancel});
    pick('p', item);
    EXPECT_EQ(lastMessage().type, 33) << item;
  }
  EXPECT_EQ(printer.opened, 0);
  // The message window was quit in viewMessages, so finding none shows that a cancelled print did
  // not load it again.
  EXPECT_EQ(app->find<Time2form>(), nullptr);
  EXPECT_EQ(form->Text3.text(), " 2");
}

TEST_F(Time1formPrintTest, PrintScreenLeavesImageAndPageInTheStream) {
  scriptAnswers({kOK});
  pick('p', kPrintScreen);
  EXPECT_EQ(lastMessage().title, "Print Main Screen");
  EXPECT_EQ(lastMessage().text,
            "You are about to print \r\nform on the screen.\r\n\r\n DO YOU WANT TO CONTINUE?\r\n");
  // Print Screen leaves its page open in the stream: no job is finished until endDoc() is called.
  EXPECT_TRUE(printer.jobs.empty());
  app->printer().endDoc();
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::string& job = printer.jobs[0];
  // 22 rows of 70 columns, each followed by CR LF, make 22 x 72 bytes, and the closing form feed
  // adds one. Row r therefore starts at byte 72 r, which the substr calls below rely on.
  ASSERT_EQ(job.size(), 22u * 72u + 1u);
  EXPECT_EQ(job.back(), '\f');
  EXPECT_EQ(job.substr(0, 2), "+-");
  EXPECT_EQ(job.substr(68, 4), "-+\r\n");
  EXPECT_NE(job.substr(0, 72).find(" Dieting Success Questionnaire "), std::string::npos);
  EXPECT_EQ(job.substr(72, 72).substr(0, 48), "| File  Print Options  Inspirational Messages  H");
  EXPECT_NE(job.find("1.    I eat slowly."), std::string::npos);
}

TEST_F(Time1formPrintTest, PrinterFailuresAreShownAndTheWindowStaysUsable) {
  printer.failWrite = true;
  scriptAnswers({kOK, kOK});
  pick('p', kPrintQuestions);
  EXPECT_EQ(lastMessage().type, 16);
  EXPECT_NE(lastMessage().text.find("printer not ready"), std::string::npos);
  EXPECT_FALSE(app->printer().isOpen());

  // The print-window trap: one failed Print Screen, one box.
  clearMessages();
  scriptAnswers({kOK, kOK, kOK});
  pick('p', kPrintScreen);
  // Three answers were ready, yet only the confirmation and a single failure box may appear.
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[1].text, "The Form could not be printed.");
  EXPECT_EQ(messages()[1].type, 0);
  EXPECT_EQ(messages()[1].title, "");

  viewMessages();
  scriptAnswers({kOK, kOK});
  pick('p', kPrintMessages);
  EXPECT_EQ(lastMessage().type, 16);
  // A print that fails halfway must still put the windows back on the screen.
  EXPECT_FALSE(app->screenHidden());
  EXPECT_EQ(app->activeForm(), form);

  printer.failWrite = false;
  scriptAnswers({kOK});
  pick('p', kPrintQuestions);
  // One job in all: the failed attempts left none behind, and the new one starts cleanly with the
  // heading.
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].substr(0, kHeading.size()), kHeading);
}

TEST_F(Time1formPrintTest, HelpAndAboutBoxes) {
  scriptAnswers({kOK, kOK});
  pick('h', 0);
  pick('h', 1);
  ASSERT_EQ(messages().size(), 2u);
  const MessageRecord& help = messages()[0];
  EXPECT_EQ(help.title, "How to Run Diet Question Program");
  EXPECT_EQ(help.type, 64);
  // The text is fixed: it speaks of 30 items even though the file loaded here has three
  // statements.
  EXPECT_EQ(help.text,
            "With the program screen, you will see a statement about one of your dieting "
            "abilities.  Decide if it applies to you 1-Never to 5-Always or in between.  Click "
            "the button for your answer. Do all 30 items BEFORE going to any other part of the "
            "program.  When you have finished, read some of the inspirational messages or "
            "select some of the print options for review at a later time.  Good dieting to "
            "you !");
  const MessageRecord& about = messages()[1];
  EXPECT_EQ(about.title, "Program and Author");
  EXPECT_EQ(about.type, 64);
  EXPECT_EQ(about.text,
            "This program helps you become \r\nbetter at dieting by showing you \r\n"
            "the 30 areas to improve.\r\n\r\nV 9.201");
}

using Time2formTest = testing::EvaluationTest;

TEST_F(Time2formTest, ShowListsTheFileAndQuitReturnsToTheQuestionnaire) {
  writeStatements(3);
  writeFile("DietMess.txt", "one\r\n\r\nthree\r\n");
  time1form* f = open();
  // The second visit must give 3 lines again, not 6, so nothing may pile up between visits. The
  // empty middle line counts as an entry, which puts "three" at index 2.
  for (int visit = 0; visit < 2; ++visit) {
    pick('i', kShowMessages);
    Time2form* t = app->find<Time2form>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Left, 1);
    EXPECT_EQ(t->Top, 0);
    EXPECT_EQ(t->Caption, "Inspirational Message");
    EXPECT_EQ(app->activeForm(), t);
    EXPECT_EQ(t->List1.listCount(), 3);
    EXPECT_EQ(t->List1.item(2), "three");
    EXPECT_EQ(MessageCount, 3);
    send({Event::alt('f'), Event::typed('q')});
    EXPECT_EQ(app->find<Time2form>(), nullptr);
    EXPECT_EQ(app->activeForm(), f);
  }
}

TEST_F(Time2formTest, ExitEntireProgramReturnsToTheMainWindow) {
  writeStatements(3);
  writeFile("DietMess.txt", "one\r\n");
  time1form* f = open();
  answer(*f, {2});
  pick('i', kShowMessages);
  send({Event::alt('f'), Event::typed('x')});
  // Leaving from the message window closes it and the questionnaire behind it, but the application
  // keeps running.
  EXPECT_FALSE(app->ended());
  EXPECT_EQ(app->find<time1form>(), nullptr);
  EXPECT_EQ(app->find<Time2form>(), nullptr);
  EXPECT_EQ(app->activeForm(), app->find<Form1>());
  f = open();
  EXPECT_EQ(f->Text1.text(), "1.    Statement 1");
}

TEST_F(Time2formTest, MissingMessageFileOpensEmpty) {
  writeStatements(3);
  open();
  pick('i', kShowMessages);
  EXPECT_EQ(lastMessage().text, "File not found: DietMess.txt");
  Time2form* t = app->find<Time2form>();
  ASSERT_NE(t, nullptr);
  // Without its file this window still opens, empty, whereas the questionnaire stays closed
  // without its statements.
  EXPECT_TRUE(t->visible());
  EXPECT_EQ(t->List1.listCount(), 0);
  EXPECT_EQ(MessageCount, 0);
}

}  // namespace
}  // namespace tw
