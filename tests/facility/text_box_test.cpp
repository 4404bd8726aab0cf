// Text boxes: selection on Tab, editing, change and got-focus events, wrapping
// and text colour.

#include <gtest/gtest.h>

#include "facility/form.h"
#include "support/facility_test.h"

namespace tw {
namespace {

// The tests rely on Tab visiting the controls in the order declared here: Tab from Go or Shift+Tab
// from Note reaches Weight.
struct Boxes : Form {
  Boxes()
      : Form(
            {.name = "Boxes", .top = 1, .left = 1, .height = 16, .width = 60, .caption = "Boxes"}) {
    // The handlers are attached after the boxes are built, so the starting caption 200 leaves no
    // entry in changes.
    Weight.onChange = [this] { changes.push_back(Weight.text()); };
    Weight.onGotFocus = [this] { ++gotFocus; };
  }
  CommandButton Go{this, {.name = "Go", .top = 0, .left = 1, .width = 6, .caption = "Go"}};
  TextBox Weight{
      this, {.name = "Weight", .top = 2, .left = 1, .height = 3, .width = 10, .caption = "200"}};
  // Three rows high like Weight, but a multi-line box has no frame here: its text gets the full 12
  // columns and 3 rows.
  TextBox Note{this,
               {.name = "Note", .top = 6, .left = 1, .height = 3, .width = 12, .multiLine = true}};
  TextBox Line{this, {.name = "Line", .top = 10, .left = 1, .height = 1, .width = 8}};
  std::vector<std::string> changes;
  int gotFocus = 0;
};

class TextBoxTest : public testing::FacilityTest {
 protected:
  TextBoxTest() : f(app->show<Boxes>()) {}
  Rect rectOf(const Control& c) const { return f.controlRect(c); }
  Boxes& f;
};

TEST_F(TextBoxTest, TabOrShiftTabSelectsAllAndTypingReplacesIt) {
  for (Key k : {Key::Tab, Key::BackTab}) {
    SCOPED_TRACE(int(k));
    f.Weight.setText("200");
    // Without the cast the conditional would have two unrelated operand types, CommandButton and
    // TextBox.
    f.setFocus(k == Key::Tab ? static_cast<Control&>(f.Go) : f.Note);
    // In the second round setText turns 42 back into 200 and raises a change, so the records are
    // cleared after the setup and before the key.
    f.changes.clear();
    f.gotFocus = 0;
    send({key(k)});
    ASSERT_EQ(f.focused(), &f.Weight);
    EXPECT_EQ(f.gotFocus, 1);
    EXPECT_TRUE(f.Weight.allSelected());
    type("42");
    EXPECT_EQ(f.Weight.text(), "42");
    EXPECT_EQ(f.changes, (std::vector<std::string>{"4", "42"}));
  }
}

TEST_F(TextBoxTest, EditingKeysWorkOnTheCaret) {
  send({key(Key::Tab)});  // "200", all selected
  // End puts the caret at 3 and Left at 2, so Backspace removes the middle 0.
  send({key(Key::End), key(Key::Left), key(Key::Backspace)});
  EXPECT_EQ(f.Weight.text(), "20");
  send({key(Key::Home), key(Key::Delete)});
  type("1");
  EXPECT_EQ(f.Weight.text(), "10");
  // The caret is at 1 after the typed 1. The first Right takes it to the end, 2, and the other two
  // leave it there.
  send({key(Key::Right), key(Key::Right), key(Key::Right)});
  type("5");
  EXPECT_EQ(f.Weight.text(), "105");
  EXPECT_EQ(f.changes, (std::vector<std::string>{"20", "0", "10", "105"}));
  // Tab in again and Backspace clears the selected text.
  send({key(Key::BackTab), key(Key::Tab), key(Key::Backspace)});
  EXPECT_EQ(f.Weight.text(), "");
}

TEST_F(TextBoxTest, ProgramSetTextRaisesChangeOnlyWhenItDiffers) {
  f.Weight.setText("200");
  EXPECT_TRUE(f.changes.empty());
  f.Weight.setText("150");
  EXPECT_EQ(f.changes, std::vector<std::string>{"150"});
}

TEST_F(TextBoxTest, AClickGivesTheFocusAndPlacesTheCaret) {
  const Rect r = rectOf(f.Weight);  // framed: its text is one cell inside
  // The text starts at left + 1, so this is the cell of the second character: the caret goes to 1
  // and the 5 lands after the 2.
  send({click(r.left + 2, r.top + 1)});
  EXPECT_EQ(f.focused(), &f.Weight);
  EXPECT_EQ(f.gotFocus, 1);
  EXPECT_FALSE(f.Weight.allSelected());
  EXPECT_EQ(f.Weight.caret(), 1);
  type("5");
  EXPECT_EQ(f.Weight.text(), "2500");
  // A second click in the focused box raises no second got-focus.
  send({click(r.left + 1, r.top + 1)});
  EXPECT_EQ(f.gotFocus, 1);
  EXPECT_EQ(f.Weight.caret(), 0);
  app->render();
  EXPECT_EQ(backend.lastCursor().x, r.left + 1);
  EXPECT_EQ(backend.lastCursor().y, r.top + 1);
}

TEST_F(TextBoxTest, AMultiLineBoxWrapsOverAllItsRows) {
  // "the quick brown" needs 15 columns, so the row breaks before "brown"; "the lazy dog" would be
  // a fourth row and is not shown.
  f.Note.setText("the quick brown fox jumps over the lazy dog");
  const Rect r = rectOf(f.Note);
  app->render();
  EXPECT_EQ(app->screen().toText(r),
            "the quick   \n"
            "brown fox   \n"
            "jumps over  ");
  f.Note.setText("one\r\ntwo");
  app->render();
  EXPECT_EQ(app->screen().toText(r),
            "one         \n"
            "two         \n"
            "            ");
}

TEST_F(TextBoxTest, AOneLineBoxThreeRowsHighIsFramedAndScrollsItsText) {
  const Rect r = rectOf(f.Weight);
  app->render();
  EXPECT_EQ(app->screen().toText(r),
            "┌────────┐\n"
            "│200     │\n"
            "└────────┘");
  // A long text scrolls to keep the caret in view while typing.
  f.setFocus(f.Line);
  // Eleven characters and a cell for the caret need 12 columns. The box has 8, so the first four
  // scroll off.
  type("abcdefghijk");
  const Rect line = rectOf(f.Line);
  app->render();
  EXPECT_EQ(app->screen().toText(line), "efghijk ");
  EXPECT_EQ(backend.lastCursor().x, line.left + 7);
  // Typed over, a shorter text shows from its start again.
  send({key(Key::BackTab), key(Key::Tab)});
  // If the scroll of 4 were kept, this four-character text would be out of view.
  type("-.75");
  app->render();
  EXPECT_EQ(app->screen().toText(line), "-.75    ");
}

TEST_F(TextBoxTest, TextColourSetsTheForeground) {
  const Rect r = rectOf(f.Weight);
  app->render();
  const Colour normal = app->screen().at(r.left + 1, r.top + 1).fg;
  f.Weight.foreColor = Colour::White;
  app->render();
  EXPECT_EQ(app->screen().at(r.left + 1, r.top + 1).fg, Colour::White);
  f.Weight.foreColor = Colour::Yellow;
  app->render();
  EXPECT_EQ(app->screen().at(r.left + 1, r.top + 1).fg, Colour::Yellow);
  EXPECT_EQ(app->screen().at(r.left + 1, r.top + 1).code, '2');
  // The last column of the top row is a corner of the frame, which keeps the theme's colour.
  EXPECT_EQ(app->screen().at(r.left + 9, r.top).fg, app->theme().textBoxFrame.fg);
  f.Weight.foreColor.reset();
  app->render();
  EXPECT_EQ(app->screen().at(r.left + 1, r.top + 1).fg, normal);
}

}  // namespace
}  // namespace tw
