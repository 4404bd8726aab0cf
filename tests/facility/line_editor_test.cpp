// The line editor: what each editing key does to the text and the caret, and whether
// it reports a change, so that a box raises its change event only on a real one.

#include "facility/line_editor.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using Outcome = LineEditor::Outcome;

TEST(LineEditor, KeysEditAtTheCaretAndReportOnlyRealChanges) {
  struct Case {
    int caret;  // -1: the whole text selected
    Event key;
    Outcome outcome;
    const char* text;
    int caretAfter;
  };
  const Event del = Event::pressed(Key::Delete), back = Event::pressed(Key::Backspace);
  const Case cases[] = {
      {1, Event::typed('x'), Outcome::Changed, "axbc", 2},
      {-1, Event::typed('x'), Outcome::Changed, "x", 1},
      {1, back, Outcome::Changed, "bc", 0},
      {0, back, Outcome::Used, "abc", 0},
      {1, del, Outcome::Changed, "ac", 1},
      {3, del, Outcome::Used, "abc", 3},
      {-1, del, Outcome::Changed, "", 0},
      {-1, back, Outcome::Changed, "", 0},
      {0, Event::pressed(Key::Left), Outcome::Used, "abc", 0},
      {3, Event::pressed(Key::Right), Outcome::Used, "abc", 3},
      {2, Event::pressed(Key::Home), Outcome::Used, "abc", 0},
      {0, Event::pressed(Key::End), Outcome::Used, "abc", 3},
      {1, Event::alt('x'), Outcome::Ignored, "abc", 1},
      {1, Event::ctrl('w'), Outcome::Ignored, "abc", 1},
      {1, Event::pressed(Key::Enter), Outcome::Ignored, "abc", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "caret " << c.caret << " key " << int(c.key.key));
    LineEditor edit("abc");
    if (c.caret < 0)
      edit.selectAll();
    else
      edit.setCaret(c.caret);
    EXPECT_EQ(edit.key(c.key), c.outcome);
    EXPECT_EQ(edit.text(), c.text);
    EXPECT_EQ(edit.caret(), c.caretAfter);
  }
  // An emptied selection of an empty text is no change either.
  LineEditor empty;
  empty.selectAll();
  EXPECT_EQ(empty.key(Event::pressed(Key::Delete)), Outcome::Used);
}

}  // namespace
}  // namespace tw
