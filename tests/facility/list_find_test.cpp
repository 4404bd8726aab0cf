// The find keys of lists: Ctrl+F, F3 and Shift+F3 on the focused list or the window's
// first list, forward and back round the list, letter case, the prompt's last text, no
// match, Esc, the click a find raises, and the found text brought into view and marked.

#include "facility/list_find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facility/form.h"
#include "support/facility_test.h"

namespace tw {
namespace {

struct Finder : Form {
  Finder()
      : Form({.name = "Finder",
              .top = 1,
              .left = 1,
              .height = 14,
              .width = 60,
              .caption = "Finder"}) {
    // The second list comes first in the focus order, so it is the window's first list.
    setTabOrder({&Text1, &List2, &List1});
    List1.onClick = [this] { clicks.push_back(List1.listIndex()); };
  }
  TextBox Text1{this, {.name = "Text1", .top = 0, .left = 1, .height = 1, .width = 10}};
  ListBox List1{this, {.name = "List1", .top = 2, .left = 1, .height = 4, .width = 21}};
  ListBox List2{this, {.name = "List2", .top = 2, .left = 30, .height = 4, .width = 20}};
  std::vector<int> clicks;
};

struct NoLists : Form {
  NoLists() : Form({.name = "NoLists", .height = 8, .width = 30, .caption = "No lists"}) {}
  TextBox Text1{this, {.name = "Text1", .top = 0, .left = 1, .height = 1, .width = 10}};
};

const std::vector<std::string> kFoods = {
    "Apple, raw",        // 0
    "Oatmeal, cooked",   // 1
    "Yogurt, plain",     // 2
    "Bread, oat bran",   // 3
    "Milk, skim",        // 4
    "OATS, rolled",      // 5
    "Caf\x82 au lait",   // 6: PC é
    "CAF\x90 NOIR",      // 7: PC É
    "Rice [white]",      // 8
    "Cheese @ 20% fat",  // 9
};

class ListFindTest : public testing::FacilityTest {
 protected:
  ListFindTest() : f(app->show<Finder>()) {
    for (const std::string& food : kFoods) f.List1.addItem(food);
    f.setFocus(f.List1);
  }
  // Ctrl+F with a scripted text typed into the prompt.
  void ctrlF(const char* text) {
    scriptAnswers({text});
    send({Event::ctrl('f')});
  }
  void select(int index) {
    f.List1.setListIndex(index);
    f.clicks.clear();
  }
  Finder& f;
};

TEST_F(ListFindTest, ForwardFromTheLineAfterTheSelectionAndBackRoundTheList) {
  struct Case {
    int from;
    Event key;
    int to;
  };
  const Event f3 = key(Key::F3), shiftF3 = key(Key::F3, Mod::Shift);
  // "oat" is in lines 1, 3 and 5.
  const Case cases[] = {
      {-1, f3, 1},      {1, f3, 3},      {2, f3, 3}, {5, f3, 1},  // round past the end
      {3, shiftF3, 1},  {1, shiftF3, 5},                          // round past the top
      {-1, shiftF3, 5}, {4, shiftF3, 3},
  };
  ctrlF("oat");
  EXPECT_EQ(f.List1.listIndex(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << (c.key == f3 ? " F3" : " Shift+F3"));
    if (c.from < 0) {
      f.List1.clear();
      for (const std::string& food : kFoods) f.List1.addItem(food);
    } else {
      select(c.from);
    }
    f.clicks.clear();
    send({c.key});
    EXPECT_EQ(f.List1.listIndex(), c.to);
    // Selected as a click selects it: the click event, once, with the line selected.
    EXPECT_EQ(f.clicks, std::vector<int>{c.to});
  }
  // A line that alone holds the text is found again from itself.
  f.clicks.clear();
  ctrlF("yogurt");
  send({key(Key::F3)});
  EXPECT_EQ(f.List1.listIndex(), 2);
  EXPECT_EQ(f.clicks, (std::vector<int>{2, 2}));
  EXPECT_TRUE(messages().back().input);  // and no box said it was not found
}

TEST_F(ListFindTest, LetterCaseCountsOnlyForAsciiLetters) {
  struct Case {
    const char* text;
    int found;  // from the first line; -1 for none
  };
  const Case cases[] = {
      {"YOGURT", 2},   {"oats, R", 5}, {"milk, SKIM", 4},
      {"\x82", 6},     {"\x90", 7},  // é and É are different letters
      {"caf\x82", 6},  {"CAF\x82", 6}, {"caf\x90 noir", 7},
      {"{white}", -1}, {"[WHITE]", 8},  // brackets are not letters
      {"` 20", -1},    {"@ 20", 9},    {"20%", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    select(0);
    f.List1.setListIndex(-1);
    clearMessages();
    ctrlF(c.text);
    if (c.found < 0) {
      EXPECT_EQ(f.List1.listIndex(), -1);
      EXPECT_EQ(messages().back().text, std::string("Cannot find \"") + c.text + "\"");
    } else {
      EXPECT_EQ(f.List1.listIndex(), c.found);
      EXPECT_EQ(messages().size(), 1u);
    }
  }
}

TEST_F(ListFindTest, NoMatchSaysSoAndLeavesTheSelection) {
  select(4);
  ctrlF("pizza");
  EXPECT_EQ(f.List1.listIndex(), 4);
  EXPECT_TRUE(f.clicks.empty());
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[1].title, "Find");
  EXPECT_EQ(messages()[1].text, "Cannot find \"pizza\"");
  EXPECT_FALSE(messages()[1].input);
  // F3 and Shift+F3 say so too, without the prompt.
  scriptAnswers({kOK, kOK});
  send({key(Key::F3), key(Key::F3, Mod::Shift)});
  ASSERT_EQ(messages().size(), 4u);
  EXPECT_EQ(messages()[3].text, "Cannot find \"pizza\"");
  EXPECT_EQ(f.List1.listIndex(), 4);
}

TEST_F(ListFindTest, ThePromptOffersTheLastTextAndEscChangesNothing) {
  // With no text yet, F3 opens the prompt, empty.
  scriptAnswers({"bread"});
  send({key(Key::F3)});
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].input);
  EXPECT_EQ(messages()[0].title, "Find");
  EXPECT_EQ(messages()[0].given, "");
  EXPECT_EQ(f.List1.listIndex(), 3);

  // The next prompt offers it; Esc there leaves the selection, the view and the text.
  select(0);
  scriptAnswers({kCancel});
  send({Event::ctrl('f')});
  EXPECT_EQ(messages().back().given, "bread");
  EXPECT_EQ(f.List1.listIndex(), 0);
  EXPECT_TRUE(f.clicks.empty());
  // Enter on an emptied text does nothing either.
  ctrlF("");
  EXPECT_EQ(f.List1.listIndex(), 0);
  EXPECT_EQ(messages().size(), 3u);
  send({key(Key::F3)});
  EXPECT_EQ(f.List1.listIndex(), 3);
  EXPECT_EQ(messages().size(), 3u);

  // The text is the program's, not the list's: the other list offers it too.
  f.setFocus(f.List2);
  f.List2.addItem("Whole wheat bread");
  send({key(Key::F3)});
  EXPECT_EQ(f.List2.listIndex(), 0);
}

TEST_F(ListFindTest, TheFocusedListOrElseTheWindowsFirstListInFocusOrder) {
  f.List2.addItem("Oat bran muffin");
  f.setFocus(f.List1);
  ctrlF("oat");
  EXPECT_EQ(f.List1.listIndex(), 1);
  EXPECT_EQ(f.List2.listIndex(), -1);
  // From the text box: the second list, first in the focus order; the focus stays.
  f.setFocus(f.Text1);
  send({key(Key::F3)});
  EXPECT_EQ(f.List2.listIndex(), 0);
  EXPECT_EQ(f.List1.listIndex(), 1);
  EXPECT_EQ(f.focused(), &f.Text1);
  // A list that cannot take the focus is passed over.
  f.List2.visible = false;
  send({key(Key::F3)});
  EXPECT_EQ(f.List1.listIndex(), 3);

  // A window without a list leaves the keys alone: no prompt.
  NoLists& other = app->show<NoLists>();
  ASSERT_EQ(app->activeForm(), &other);
  const size_t shown = messages().size();
  send({Event::ctrl('f'), key(Key::F3)});
  EXPECT_EQ(messages().size(), shown);
}

TEST_F(ListFindTest, AWindowsOwnKeyHookComesFirst) {
  int taken = 0;
  f.onKey = [&](const Event& e) { return e.key == Key::F3 && ++taken > 0; };
  ctrlF("oat");
  send({key(Key::F3)});
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(f.List1.listIndex(), 1);
}

TEST_F(ListFindTest, TheFoundLineComesIntoViewAsDownWouldBringIt) {
  for (int i = 0; i < 20; ++i) f.List1.addItem("Water " + std::to_string(i));
  select(0);
  ctrlF("water 12");
  EXPECT_EQ(f.List1.listIndex(), 22);
  EXPECT_EQ(f.List1.topIndex(), 22 - 3);  // the last of four rows
  send({key(Key::F3, Mod::Shift)});       // "water 12" alone: itself
  EXPECT_EQ(f.List1.topIndex(), 19);
  ctrlF("oatmeal");
  EXPECT_EQ(f.List1.topIndex(), 1);  // the first row
}

TEST_F(ListFindTest, ALineWiderThanTheListScrollsSidewaysToTheMatch) {
  const std::string wide = std::string(60, '.') + "Yogurt, frozen" + std::string(20, '.');
  f.List1.addItem(wide);  // 10, wider than 21 columns (20 beside the scroll bar)
  ctrlF("frozen");
  ASSERT_EQ(f.List1.listIndex(), 10);
  const int shift = f.List1.horizontalOffset();
  const int column = static_cast<int>(wide.find("frozen"));
  EXPECT_LE(shift, column);
  EXPECT_GE(shift + 20, column + 6);
  EXPECT_GE(column - shift, 6);  // with some of what comes before it
  const Rect r = f.controlRect(f.List1);
  EXPECT_NE(row(r.top + 3).find("frozen"), std::string::npos);
  // A match near the start of its line brings the view back there.
  ctrlF("apple");
  EXPECT_EQ(f.List1.horizontalOffset(), 0);
  // A match in view moves nothing sideways.
  send({key(Key::Right)});
  ctrlF("l, ra");
  EXPECT_EQ(f.List1.horizontalOffset(), 8);
}

TEST_F(ListFindTest, TheMatchIsMarkedInItsLineUntilTheSelectionMoves) {
  const Theme& t = app->theme();
  const Rect r = f.controlRect(f.List1);
  ctrlF("MEAL");  // line 1: "Oatmeal, cooked", the text at column 3
  const int y = r.top + 1;
  auto cellAt = [&](int col) {
    app->render();
    return app->screen().at(r.left + col, y);
  };
  // Marked alike in a list with the focus and without: reverse in monochrome, so
  // underlined too, to show within a reversed line.
  for (bool focused : {true, false}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    f.setFocus(focused ? static_cast<Control&>(f.List1) : f.Text1);
    const Attr line = focused ? t.listSelected : t.listSelectedUnfocused;
    EXPECT_EQ(cellAt(2).bg, line.bg);
    for (int col = 3; col < 7; ++col) {
      EXPECT_EQ(cellAt(col).bg, t.listMatch.bg);
      EXPECT_EQ(cellAt(col).style, Style::Reverse | Style::Underline);
    }
    EXPECT_EQ(cellAt(7).bg, line.bg);
  }
  // Moving on takes the mark away.
  f.setFocus(f.List1);
  send({key(Key::Down), key(Key::Up)});
  EXPECT_FALSE(f.List1.marked());
  EXPECT_EQ(cellAt(3).bg, t.listSelected.bg);
}

}  // namespace
}  // namespace tw
