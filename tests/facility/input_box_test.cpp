// Input boxes: the given text preselected, editing, the answers by key and mouse, the
// answer when input runs out, and scripted answers that carry a text.

#include "facility/input_box.h"

#include <gtest/gtest.h>

#include "support/facility_test.h"

namespace tw {
namespace {

using testing::FacilityTest;

Event key(Key k) {
  return Event::pressed(k);
}

TEST(InputBoxKeys, AnswersAndTheTextEntered) {
  // Each row is one whole dialogue: the events go in one after another, and only the last of them
  // may produce the answer.
  struct Case {
    const char* name;
    std::vector<Event> events;
    MsgAnswer answer;
    // The text is checked on Cancel as well: the Esc row types x over the given text, and the box
    // still holds "x" although the answer is Cancel.
    const char* text;
  };
  // The focus starts on the text, with OK and then Cancel after it in Tab order, so two Tabs reach
  // Cancel and one Shift+Tab wraps round to it. A letter counts as a button key only while a
  // button has the focus; in the text, o and c are typed, and the o replaces the selected "oat".
  const Case cases[] = {
      {"Enter keeps the given text", {key(Key::Enter)}, MsgAnswer::OK, "oat"},
      {"typing replaces it",
       {Event::typed('r'), Event::typed('y'), key(Key::Enter)},
       MsgAnswer::OK,
       "ry"},
      {"End then typing adds to it",
       {key(Key::End), Event::typed('s'), key(Key::Enter)},
       MsgAnswer::OK,
       "oats"},
      {"Backspace edits",
       {key(Key::End), key(Key::Backspace), key(Key::Enter)},
       MsgAnswer::OK,
       "oa"},
      {"Esc cancels", {Event::typed('x'), key(Key::Escape)}, MsgAnswer::Cancel, "x"},
      {"Tab, Tab, Enter presses Cancel",
       {key(Key::Tab), key(Key::Tab), key(Key::Enter)},
       MsgAnswer::Cancel,
       "oat"},
      {"Shift+Tab reaches Cancel",
       {key(Key::BackTab), Event::typed(' ')},
       MsgAnswer::Cancel,
       "oat"},
      {"a letter on a button presses its button",
       {key(Key::Tab), Event::typed('C')},
       MsgAnswer::Cancel,
       "oat"},
      {"O and C are text in the text",
       {Event::typed('o'), Event::typed('c'), key(Key::Enter)},
       MsgAnswer::OK,
       "oc"},
      {"input ending answers Cancel", {Event::closed()}, MsgAnswer::Cancel, "oat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputBox box("Find what:", "Find", "oat");
    bool answered = false;
    for (const Event& e : c.events) {
      // handle() returns true once the box is answered. Checking before each event makes a row
      // fail if an earlier event already ended the dialogue.
      ASSERT_FALSE(answered);
      answered = box.handle(e);
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(box.answer(), c.answer);
    EXPECT_EQ(box.text(), c.text);
    // Editing changes text() only; given() keeps the text the box was opened with.
    EXPECT_EQ(box.given(), "oat");
  }
}

TEST(InputBoxLayout, CentredWithTitleLabelTextAndButtons) {
  InputBox box("Find what:", "Find", "oatmeal");
  ScreenBuffer s;
  box.draw(s, defaultTheme());
  const Rect r = box.rect();
  EXPECT_EQ(r.left + r.width / 2, kScreenWidth / 2);
  EXPECT_EQ(r.height, 9);
  EXPECT_NE(s.rowCodes(r.top).find(" Find "), std::string::npos);
  // The offset that find() returns is used as a screen column, and a missing label gives npos,
  // which fails the comparison too.
  EXPECT_EQ(s.rowCodes(r.top + 2).find("Find what:"), static_cast<size_t>(r.left + 2));
  EXPECT_EQ(s.rowCodes(r.top + 4).find("oatmeal"), static_cast<size_t>(r.left + 3));
  const std::string buttons = s.rowCodes(r.bottom() - 2);
  EXPECT_LT(buttons.find("OK"), buttons.find("Cancel"));
  // The caret waits after the text, which is selected so that typing replaces it.
  EXPECT_EQ(box.cursor().x, r.left + 3 + 7);
  EXPECT_EQ(box.cursor().y, r.top + 4);
  EXPECT_TRUE(s.at(r.left + 3, r.top + 4).style == defaultTheme().textSelected.style);
}

TEST(InputBoxLayout, ALongTextScrollsWithTheCaret) {
  // With "yz" the text is 82 characters long. The view has to scroll to its end, leaving "yz" in
  // the two cells just before the caret at right() - 4.
  const std::string longer(80, 'x');
  InputBox box("Find what:", "Find", longer + "yz");
  ScreenBuffer s;
  box.draw(s, defaultTheme());
  const Rect r = box.rect();
  EXPECT_EQ(s.rowCodes(r.top + 4).substr(static_cast<size_t>(r.right() - 6), 2), "yz");
  EXPECT_EQ(box.cursor().x, r.right() - 4);
}

TEST(InputBoxMouse, ButtonsAnswerAndTheTextTakesTheCaret) {
  for (MsgAnswer pressed : {MsgAnswer::OK, MsgAnswer::Cancel}) {
    InputBox box("Find what:", "Find", "oat");
    ScreenBuffer s;
    box.draw(s, defaultTheme());
    const int y = box.rect().bottom() - 2;
    // The caption is looked up in the drawn row, so the press lands on the first letter of the
    // button wherever the layout puts it.
    const size_t x = s.rowCodes(y).find(answerCaption(pressed));
    EXPECT_TRUE(box.handle(Event::mouse(MouseAction::Press, static_cast<int>(x), y)));
    EXPECT_EQ(box.answer(), pressed);
  }
  InputBox box("Find what:", "Find", "oat");
  // Tab takes the focus off the text first, so the click has to bring it back; otherwise the dash
  // would go to a button. The text starts at left + 3, so left + 4 is the a of "oat" and the caret
  // lands at index 1, which gives "o-at". With the selection still in place, the dash would have
  // replaced the whole text.
  box.handle(key(Key::Tab));
  // A click before the second letter puts the caret there, the selection gone.
  EXPECT_FALSE(
      box.handle(Event::mouse(MouseAction::Press, box.rect().left + 4, box.rect().top + 4)));
  box.handle(Event::typed('-'));
  EXPECT_EQ(box.text(), "o-at");
}

class InputBoxRun : public FacilityTest {};

TEST_F(InputBoxRun, TheLoopDrawsTheBoxAndReadsTheEvents) {
  // The events are queued before the call, because inputBox() returns only once the box is
  // answered.
  backend.push({Event::typed('r'), Event::typed('y')});
  backend.push(key(Key::Enter));
  EXPECT_EQ(app->inputBox("Find what:", "Find", "oat"), "ry");
  // The box was on the screen over everything while it waited.
  EXPECT_NE(backend.lastScreen().toText().find("Find what:"), std::string::npos);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].input);
  EXPECT_EQ(messages()[0].given, "oat");
  EXPECT_EQ(messages()[0].entered, "ry");

  // Only one key is queued for the two calls below: Esc answers the first, and the second finds no
  // input left.
  backend.push(key(Key::Escape));
  EXPECT_EQ(app->inputBox("Find what:", "Find", "oat"), std::nullopt);
  // Once input has ended, a box answers Cancel at once.
  EXPECT_EQ(app->inputBox("Find what:", "Find", "oat"), std::nullopt);
}

TEST_F(InputBoxRun, ScriptedAnswersCarryTheirText) {
  // A string answers OK with that text in place of the given one, kCancel gives nullopt, and kOK
  // alone accepts the given "oat". The answers are used up in order, one for each box.
  scriptAnswers({"yogurt", kCancel, kOK});
  EXPECT_EQ(app->inputBox("Find what:", "Find", "oat"), "yogurt");
  EXPECT_EQ(app->inputBox("Find what:", "Find", "oat"), std::nullopt);
  EXPECT_EQ(app->inputBox("Find what:", "Find", "oat"), "oat");
  ASSERT_EQ(messages().size(), 3u);
  EXPECT_EQ(messages()[0].text, "Find what:");
  EXPECT_EQ(messages()[0].title, "Find");
  EXPECT_EQ(messages()[0].entered, "yogurt");
  EXPECT_EQ(messages()[1].answer, MsgAnswer::Cancel);
}

}  // namespace
}  // namespace tw
