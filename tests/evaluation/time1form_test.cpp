/*
 * Tests the questionnaire window from opening to the final score. Statements come from a file read
 * on opening; each button click stores a rating in the global Answers table, adds it to a running
 * total and moves to the next statement. The last answer divides the sum by 1.5, rounds it, and
 * brings up the totals box with a class for the score. Since the counts and tables are globals
 * that outlive the window, several tests check what a reopening resets and what it leaves.
 */
#include "evaluation/time1form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "evaluation_fixture.h"
#include "shell/program_state.h"

namespace tw {
namespace {

using Time1formTest = testing::EvaluationTest;

// The titles shown before the first answer and again after the last; in between only File is left.
const std::vector<std::string> kAllTitles = {"&File", "&Print Options", "&Inspirational Messages",
                                             "&Help"};

TEST_F(Time1formTest, OpensFromTheMainMenuFresh) {
  writeStatements(3);
  time1form* f = open();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(QuesFile, "Diet_qes.txt");
  EXPECT_EQ(DocFile, "DietMess.txt");
  EXPECT_EQ(QuesTitle, "Dieting Success");
  EXPECT_EQ(f->Caption, "Dieting Success Questionnaire");
  EXPECT_EQ(app->activeForm(), f);
  EXPECT_EQ(f->Left, 5);
  EXPECT_EQ(f->Top, 2);
  EXPECT_EQ(f->Text1.text(), "1.    Statement 1");
  EXPECT_EQ(f->Text1.foreColor, Colour::White);
  EXPECT_EQ(f->Text3.text(), "");
  EXPECT_EQ(f->Label2.caption(), "Total");
  EXPECT_EQ(visibleTitles(*f), kAllTitles);
  // The order matters as well as the names: menu picks in the tests go by position under each
  // title.
  std::vector<std::string> items;
  for (MenuTitle* t : f->menuTitles())
    for (MenuItem* i : t->items()) items.push_back(i->name());
  EXPECT_EQ(items, (std::vector<std::string>{"Mexit", "MprintScreen", "MPrQuesOnly", "MPrntQandA",
                                             "Mprntmess", "Mshowscreen1", "MPrintall", "MRunPgm",
                                             "Mabout"}));
  // The buttons sit inside the frame, two columns of them.
  std::string screen = screenText();
  EXPECT_NE(screen.find("Click on a button that fits statement above:"), std::string::npos);
  EXPECT_NE(row(2 + 2 + 9 + 1).find("1 = Never"), std::string::npos);
  EXPECT_NE(row(2 + 2 + 9 + 1).find("4 = Often"), std::string::npos);
  EXPECT_NE(row(2 + 2 + 9 + 5).find("3 = Occasionally"), std::string::npos);
}

TEST_F(Time1formTest, KeyboardAnswersFromTheFirstButton) {
  writeStatements(3);
  time1form& f = *open();
  EXPECT_EQ(f.focused(), &f.Command1);
  // Enter gives rating 1, Tab moves on, and the second Enter gives 2, hence the total of 3.
  // Answering does not move the focus back to the first button.
  send({Event::pressed(Key::Enter), Event::pressed(Key::Tab), Event::pressed(Key::Enter)});
  EXPECT_EQ(f.Text3.text(), " 3");
  EXPECT_EQ(f.focused(), &f.Command2);
}

TEST_F(Time1formTest, AnsweringNumbersStatementsAndHidesTitlesUntilTheEnd) {
  writeStatements(12);
  time1form& f = *open();
  answer(f, {3});
  EXPECT_EQ(f.Text3.text(), " 3");
  EXPECT_EQ(f.Text1.text(), " 2.   Statement 2");
  EXPECT_EQ(visibleTitles(f), std::vector<std::string>{"&File"});
  // A hidden title cannot be opened from the keyboard.
  send({Event::alt('p')});
  EXPECT_FALSE(menuActive());

  answer(f, {1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(f.Text1.text(), " 10.   Statement 10");
  // Until the last answer the plain sum is shown: 3 and eight ones give 11, not yet divided by
  // 1.5.
  EXPECT_EQ(f.Text3.text(), " 11");
  EXPECT_EQ(f.Label2.caption(), "Total");
  // The table is indexed by statement number, so the first answer is in slot 1, not 0.
  EXPECT_EQ(Answers[1], 3.0F);

  answer(f, {5, 5, 5});
  EXPECT_EQ(visibleTitles(f), kAllTitles);
  EXPECT_EQ(f.Label2.caption(), "Score");
  EXPECT_EQ(f.ScoreTotal, 17);  // 26 / 1.5 = 17.3
  EXPECT_EQ(f.Text3.text(), " 17");
}

TEST_F(Time1formTest, FinalScoreAndClass) {
  struct Case {
    int statements, sum;
    const char* score;
    const char* cls;
  };
  // The sums sit on both sides of each class limit. For instance 60 / 1.5 = 40 is still Fair,
  // while 61 / 1.5 = 40.67 rounds to 41 and is Average. Scores of 2, 4 and 101 get no class, so
  // the box text then ends after the line break.
  const Case cases[] = {
      {30, 30, " 20", "Poor, you need to do better"},
      {30, 31, " 21", "Fair, you need improvement"},
      {30, 32, " 21", "Fair, you need improvement"},
      {30, 60, " 40", "Fair, you need improvement"},
      {30, 61, " 41", "Average, some improvement needed"},
      {30, 90, " 60", "Average, some improvement needed"},
      {30, 91, " 61", "Very good. Keep it up."},
      {30, 120, " 80", "Very good. Keep it up."},
      {30, 121, " 81", "Excellent! Great skills here."},
      {30, 150, " 100", "Excellent! Great skills here."},
      {3, 3, " 2", ""},
      {3, 6, " 4", ""},
      {3, 7, " 5", "Poor, you need to do better"},
      {31, 152, " 101", ""},
  };
  for (const Case& c : cases) {
    writeStatements(c.statements);
    // Opening again while the last window is still up starts afresh with the file just written.
    time1form& f = *open();
    // Ones everywhere, the rest of the sum spread over the first statements.
    std::vector<int> ratings(static_cast<size_t>(c.statements), 1);
    // Each statement can take at most 4 more than its 1, so a sum must lie between the number of
    // statements and five times that. For 31 statements and 152 the rest is 121: thirty fives use
    // up 120, and the last statement becomes a 2.
    int extra = c.sum - c.statements;
    for (int& r : ratings) {
      int add = std::min(4, extra);
      r += add;
      extra -= add;
    }
    // Cleared before answering, so that the single message counted below is the totals box of this
    // case.
    clearMessages();
    answer(f, ratings);
    EXPECT_EQ(f.Text3.text(), c.score) << c.sum;
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage().text,
              std::string("Congratulations!\r\nYou scored a total of ") + c.score + "\r\n" + c.cls)
        << c.sum;
    EXPECT_EQ(lastMessage().type, 64);
    EXPECT_EQ(lastMessage().title, "Totals...");
  }
}

TEST_F(Time1formTest, ImagesAtTheFirstStatementAndAtCompletion) {
  copyData({"Diet_qes.txt"});
  time1form& f = *open();
  expectGoldenImage("questionnaire_first", f);
  // Sized by QuestionCount, which is known only once the file is open; the ratings run 1 to 5 over
  // and over.
  std::vector<int> ratings;
  for (int k = 0; k < QuestionCount; ++k) ratings.push_back(k % 5 + 1);
  answer(f, ratings);
  ASSERT_TRUE(f.completed());
  expectGoldenImage("questionnaire_complete", f);
}

TEST_F(Time1formTest, ClicksAfterCompletionAreIgnored) {
  writeStatements(2);
  time1form& f = *open();
  answer(f, {2, 2});
  // Slot 3 lies just past the two statements. The table keeps values from earlier windows, so it
  // is zeroed here; a click that still counted would leave a 5 in it.
  Answers[3] = 0.0F;
  clearMessages();
  f.Command5.click();
  EXPECT_EQ(f.ScoreTotal, 3);
  EXPECT_EQ(f.Text3.text(), " 3");
  EXPECT_EQ(Answers[3], 0.0F);
  EXPECT_TRUE(messages().empty());
}

TEST_F(Time1formTest, OneStatementCompletesAtTheFirstClickWithTitlesKept) {
  writeStatements(1);
  time1form& f = *open();
  answer(f, {4});
  // The first answer is also the last here, so the hiding of titles that follows a first answer
  // must not win over their return at completion.
  EXPECT_EQ(visibleTitles(f), kAllTitles);
  EXPECT_EQ(f.Label2.caption(), "Score");
  EXPECT_EQ(f.Text3.text(), " 3");  // 4 / 1.5 = 2.67
}

TEST_F(Time1formTest, ExitAndReopeningStartAfresh) {
  writeStatements(3);
  time1form* f = open();
  answer(*f, {5, 5});
  // Reopened from the main menu while open: answers discarded, statement 1 again.
  f = open();
  EXPECT_EQ(f->Text1.text(), "1.    Statement 1");
  EXPECT_EQ(f->Text3.text(), "");
  EXPECT_EQ(f->CurrentItem, 1);
  EXPECT_EQ(Answers[2], 5.0F);  // the table outlives the window

  answer(*f, {1, 1, 1});
  send({Event::alt('f'), Event::typed('x')});
  EXPECT_EQ(app->find<time1form>(), nullptr);
  EXPECT_EQ(app->activeForm(), app->find<Form1>());
  f = open();
  EXPECT_EQ(f->Label2.caption(), "Total");
  EXPECT_EQ(f->ScoreTotal, 0);
  EXPECT_EQ(visibleTitles(*f), kAllTitles);
}

TEST_F(Time1formTest, MissingQuestionFileKeepsTheWindowClosed) {
  // No statement file was written, so opening must fail with a message and leave the main window
  // in front.
  EXPECT_EQ(open(), nullptr);
  EXPECT_EQ(lastMessage().text, "File not found: Diet_qes.txt");
  EXPECT_EQ(app->activeForm(), app->find<Form1>());
}

TEST_F(Time1formTest, CalculatorAndConverterEntriesCloseTheQuestionnaire) {
  for (int index : {1, 12}) {
    writeStatements(3);
    ASSERT_NE(open(), nullptr);
    // Keys go to the front window, so the main window has to be raised before its menu can be
    // picked.
    app->bringToFront(*app->find<Form1>());
    scriptAnswers({kOK, kOK});
    pick('s', index);
    EXPECT_EQ(app->find<time1form>(), nullptr) << index;
  }
}

// Each statement of the delivered file fits whole in Text1 as drawn on the screen.
TEST_F(Time1formTest, DeliveredStatementsFitTheStatementBox) {
  const auto delivered = std::filesystem::path(TRIMWELL_DATA_DIR) / "Diet_qes.txt";
  if (!std::filesystem::exists(delivered)) GTEST_SKIP() << "data/Diet_qes.txt not delivered yet";
  copyData({"Diet_qes.txt"});
  time1form& f = *open();
  ASSERT_EQ(QuestionCount, 30);
  // Words as they stand, whatever rows they were wrapped over.
  auto words = [](const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
  };
  // The box in screen columns and rows, ready to be used as indexes into the rendered rows.
  Rect box = f.controlRect(f.Text1);
  for (int k = 1; k <= 30; ++k) {
    EXPECT_FALSE(Questions[static_cast<size_t>(k)].empty()) << k;
    // Drawn anew for each statement, because the rows below are read from the screen buffer and
    // not from the control.
    app->render();
    // The box's cells, any frame glyphs (codes from 128 up) read as blanks.
    std::string shown;
    for (int y = box.top; y < box.bottom(); ++y) {
      for (char c : app->screen().rowCodes(y).substr(static_cast<size_t>(box.left),
                                                     static_cast<size_t>(box.width)))
        shown += static_cast<unsigned char>(c) >= 128 ? ' ' : c;
      // A blank after each row keeps the last word of one row from running into the first of the
      // next.
      shown += ' ';
    }
    EXPECT_EQ(words(shown), words(f.Text1.text())) << "statement " << k;
    // The thirtieth statement is left unanswered: answering it would complete the questionnaire
    // and bring up the totals box.
    if (k < 30) answer(f, {1});
  }
}

}  // namespace
}  // namespace tw
