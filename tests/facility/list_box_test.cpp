// List boxes and combo boxes: items, selection moves and their events, scrolling,
// and the combo box's drop-down.

#include <gtest/gtest.h>

#include "common/failure.h"
#include "facility/form.h"
#include "support/facility_test.h"

namespace tw {
namespace {

struct Lists : Form {
  Lists()
      : Form(
            {.name = "Lists", .top = 2, .left = 2, .height = 16, .width = 50, .caption = "Lists"}) {
    List1.onClick = [this] { ++clicks; };
    Combo1.onChange = [this] { changes.push_back(Combo1.text()); };
    Combo1.onClick = [this] { ++comboClicks; };
    Madd.onClick = [this] { ++added; };
  }
  ListBox List1{this, {.name = "List1", .top = 1, .left = 2, .height = 4, .width = 12}};
  ComboBox Combo1{this, {.name = "Combo1", .top = 7, .left = 2, .height = 1, .width = 14}};
  MenuTitle Medit{this, {.name = "Medit", .caption = "&Edit"}};
  MenuItem Madd{&Medit, {.name = "Madd", .caption = "&Add", .shortcut = Key::F5}};
  int clicks = 0;
  int comboClicks = 0;
  int added = 0;
  std::vector<std::string> changes;
};

class ListBoxTest : public testing::FacilityTest {
 protected:
  ListBoxTest() : f(app->show<Lists>()) {}
  void fill(int n) {
    for (int i = 0; i < n; ++i) f.List1.addItem("item " + std::to_string(i));
  }
  Rect listRect() const { return f.controlRect(f.List1); }
  Lists& f;
};

TEST_F(ListBoxTest, ItemsOutsideTheListAreEmptyAndRemovingThereFails) {
  fill(3);
  EXPECT_EQ(f.List1.item(-1), "");
  EXPECT_EQ(f.List1.item(3), "");
  EXPECT_EQ(f.List1.item(2), "item 2");
  EXPECT_THROW(f.List1.removeItem(-1), Failure);
  EXPECT_THROW(f.List1.removeItem(3), Failure);
  EXPECT_EQ(f.List1.listCount(), 3);

  f.List1.setListIndex(2);
  f.List1.removeItem(0);
  EXPECT_EQ(f.List1.listIndex(), 1);  // the selection stays on its item
  EXPECT_EQ(f.List1.item(1), "item 2");
  f.List1.removeItem(1);
  EXPECT_EQ(f.List1.listIndex(), -1);
  EXPECT_EQ(f.List1.listCount(), 1);

  // Inside a handler, the failure is shown and the program goes on.
  scriptAnswers({kOK});
  app->guard([&] { f.List1.removeItem(5); });
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].type, 16);
}

TEST_F(ListBoxTest, MovingKeysSelectRaiseClickAndKeepTheSelectionInView) {
  struct Case {
    int from;
    Key key;
    int to;
  };
  // Ten items, four rows: a page moves three.
  const Case cases[] = {
      {-1, Key::Down, 0},    {0, Key::Down, 1},     {9, Key::Down, 9},   {5, Key::Up, 4},
      {0, Key::Up, 0},       {-1, Key::Up, 0},      {5, Key::Home, 0},   {2, Key::End, 9},
      {0, Key::PageDown, 3}, {8, Key::PageDown, 9}, {5, Key::PageUp, 2}, {1, Key::PageUp, 0},
  };
  fill(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << " key " << int(c.key));
    f.List1.setListIndex(c.from);
    f.clicks = 0;
    send({key(c.key)});
    EXPECT_EQ(f.List1.listIndex(), c.to);
    EXPECT_EQ(f.clicks, c.from == c.to ? 0 : 1);
    EXPECT_LE(f.List1.topIndex(), c.to);
    EXPECT_LT(c.to, f.List1.topIndex() + f.List1.height);
    // The cursor sits on the selected row.
    app->render();
    EXPECT_EQ(backend.lastCursor().y, listRect().top + c.to - f.List1.topIndex());
  }
}

TEST_F(ListBoxTest, MouseClickSelectsTheRowAndRaisesClick) {
  fill(10);
  send({key(Key::End)});  // scrolled so that items 6 to 9 show
  f.clicks = 0;
  send({click(listRect().left + 3, listRect().top + 1)});
  EXPECT_EQ(f.List1.listIndex(), 7);
  EXPECT_EQ(f.clicks, 1);
  send({click(listRect().left + 3, listRect().top + 1)});
  EXPECT_EQ(f.clicks, 2);  // every click raises it, also on the selected row

  // From another control, a click also moves the focus to the list.
  f.setFocus(f.Combo1);
  send({click(listRect().left, listRect().top)});
  EXPECT_EQ(f.focused(), &f.List1);
  EXPECT_EQ(f.List1.listIndex(), 6);
}

TEST_F(ListBoxTest, ALetterJumpsToTheNextItemBeginningWithIt) {
  for (const char* s : {"apple", "Banana", "  blueberry", "cherry"}) f.List1.addItem(s);
  struct Step {
    char letter;
    int to;
  };
  const Step steps[] = {{'b', 1}, {'B', 2}, {'b', 1}, {'c', 3}, {'z', 3}, {'a', 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.letter);
    send({Event::typed(static_cast<uint8_t>(s.letter))});
    EXPECT_EQ(f.List1.listIndex(), s.to);
  }
}

TEST_F(ListBoxTest, ALetterCanLookPastALeadingNumber) {
  f.List1.matchFirstLetter = true;
  for (const char* s : {" 1 inch", " 1 Celsius", "-2.5 cup", "cherry"}) f.List1.addItem(s);
  struct Step {
    char letter;
    int to;
  };
  // Other characters still match the first one that is not a blank.
  const Step steps[] = {{'c', 1}, {'C', 2}, {'c', 3}, {'i', 0}, {'1', 1}, {'-', 2}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.letter);
    send({Event::typed(static_cast<uint8_t>(s.letter))});
    EXPECT_EQ(f.List1.listIndex(), s.to);
  }
}

TEST_F(ListBoxTest, ScrollBarShowsOnlyWhenTheItemsExceedTheHeight) {
  const int barX = listRect().right() - 1;
  const int top = listRect().top, bottom = listRect().bottom() - 1;
  fill(4);
  app->render();
  EXPECT_EQ(app->screen().at(barX, top).code, ' ');
  EXPECT_EQ(app->screen().at(barX, bottom).code, ' ');

  f.List1.addItem("a fifth item");
  app->render();
  EXPECT_EQ(app->screen().toText({barX, top, 1, 4}), "▲\n█\n░\n▼");
  // The items give up the bar's column.
  f.List1.setListIndex(4);
  app->render();
  EXPECT_EQ(app->screen().toText({listRect().left, bottom, 12, 1}), "a fifth ite▼");

  // The bar's arrows scroll the view without moving the selection.
  f.clicks = 0;
  send({click(barX, top), click(barX, top)});
  EXPECT_EQ(f.List1.topIndex(), 0);
  EXPECT_EQ(f.List1.listIndex(), 4);
  EXPECT_EQ(f.clicks, 0);
}

TEST_F(ListBoxTest, LeftAndRightScrollWideItemsSideways) {
  f.List1.addItem("0123456789ABCDEFGHIJ");  // 20 wide in a 12-wide list
  f.List1.addItem("short");
  const Rect r = listRect();
  auto shown = [&] {
    app->render();
    return app->screen().toText({r.left, r.top, r.width, 1});
  };
  EXPECT_EQ(shown(), "0123456789AB");
  send({key(Key::Right)});
  EXPECT_EQ(f.List1.horizontalOffset(), 8);
  EXPECT_EQ(shown(), "89ABCDEFGHIJ");
  send({key(Key::Right)});  // no further than the widest item's end
  EXPECT_EQ(f.List1.horizontalOffset(), 8);
  send({key(Key::Left), key(Key::Left)});
  EXPECT_EQ(f.List1.horizontalOffset(), 0);
  EXPECT_EQ(shown(), "0123456789AB");
  EXPECT_EQ(f.List1.listIndex(), -1);  // sideways moves do not select
}

// Items shown in place from elsewhere: a million of them, made up as they are asked for.
struct Numbered : ItemSource {
  int count() const override { return 1000000; }
  std::string_view at(int index) const override {
    text = "line " + std::to_string(index);
    return text;
  }
  int widest() const override { return 12; }
  mutable std::string text;
};

TEST_F(ListBoxTest, ASourceShowsItsItemsInPlaceUntilTheListChanges) {
  f.List1.addItem("own item");
  f.List1.setItems(std::make_shared<Numbered>());
  EXPECT_EQ(f.List1.listCount(), 1000000);
  send({key(Key::End)});
  EXPECT_EQ(f.List1.listIndex(), 999999);
  EXPECT_EQ(f.List1.topIndex(), 999996);
  app->render();
  EXPECT_EQ(app->screen().toText({listRect().left, listRect().bottom() - 1, 11, 1}), "line 999999");
  send({key(Key::Right)});  // the source's widest item bounds the sideways scroll
  EXPECT_EQ(f.List1.horizontalOffset(), 1);

  // A change to the list works on a copy of the source's items.
  struct Three : ItemSource {
    int count() const override { return 3; }
    std::string_view at(int index) const override { return index == 1 ? "Beans" : "Apples"; }
    int widest() const override { return 6; }
  };
  f.List1.setItems(std::make_shared<Three>());
  f.List1.removeItem(0);
  f.List1.addItem("Carrots");
  EXPECT_EQ(f.List1.listCount(), 3);
  EXPECT_EQ(f.List1.item(0), "Beans");
  EXPECT_EQ(f.List1.item(2), "Carrots");
}

// ---- combo box

class ComboBoxTest : public ListBoxTest {
 protected:
  ComboBoxTest() {
    for (const char* s : {"Cups", "Ounces", "Pounds"}) f.Combo1.addItem(s);
    f.setFocus(f.Combo1);
    f.changes.clear();
  }
  Rect comboRect() const { return f.controlRect(f.Combo1); }
};

TEST_F(ComboBoxTest, ChangeIsRaisedWhenTheProgramSetsTheTextAndWhenTheUserTypes) {
  f.Combo1.setText("Grams");
  f.Combo1.setText("Grams");  // the same text again is no change
  EXPECT_EQ(f.changes, std::vector<std::string>{"Grams"});
  f.changes.clear();
  send({key(Key::End), key(Key::Backspace)});
  type("!");
  EXPECT_EQ(f.changes, (std::vector<std::string>{"Gram", "Gram!"}));
  EXPECT_EQ(f.Combo1.text(), "Gram!");
  EXPECT_EQ(f.comboClicks, 0);

  // Tab in selects the text; typing replaces it.
  f.setFocus(f.List1);
  send({key(Key::Tab)});
  ASSERT_EQ(f.focused(), &f.Combo1);
  type("x");
  EXPECT_EQ(f.Combo1.text(), "x");
}

TEST_F(ComboBoxTest, DeleteRemovesTheCharacterAfterTheCaret) {
  f.Combo1.setText("Cups");
  f.changes.clear();
  send({key(Key::Home), key(Key::Delete)});
  EXPECT_EQ(f.Combo1.text(), "ups");
  send({key(Key::End), key(Key::Delete)});  // nothing after the caret: no change
  EXPECT_EQ(f.Combo1.text(), "ups");
  EXPECT_EQ(f.changes, std::vector<std::string>{"ups"});
}

TEST_F(ComboBoxTest, AKeyThatLeavesTheTextAsItWasRaisesNoChange) {
  f.Combo1.setText("Cups");
  f.changes.clear();
  send({key(Key::Home), key(Key::Backspace)});
  EXPECT_EQ(f.Combo1.text(), "Cups");
  EXPECT_TRUE(f.changes.empty());
}

TEST_F(ComboBoxTest, KeysThatLeaveTheTextAsItWasRaiseNoEvent) {
  f.Combo1.setListIndex(0);
  f.changes.clear();
  f.comboClicks = 0;
  send({key(Key::Home), key(Key::Backspace), key(Key::Up)});
  EXPECT_EQ(f.Combo1.text(), "Cups");
  send({key(Key::Down), key(Key::Down), key(Key::Down)});
  EXPECT_EQ(f.Combo1.text(), "Pounds");
  EXPECT_EQ(f.changes, (std::vector<std::string>{"Ounces", "Pounds"}));
  EXPECT_EQ(f.comboClicks, 2);
  // An empty text with nothing to erase.
  f.Combo1.setText("");
  f.changes.clear();
  send({key(Key::Backspace)});
  EXPECT_TRUE(f.changes.empty());
}

// A text set or typed that is one of the items stands for that item: Up and Down step on
// from it, and the drop-down opens on it.
TEST_F(ComboBoxTest, ATextThatIsAnItemIsWhereUpDownAndTheDropDownStart) {
  f.Combo1.setText("Ounces");
  f.changes.clear();
  send({key(Key::Down)});
  EXPECT_EQ(f.Combo1.text(), "Pounds");
  f.Combo1.setText("Cups");
  send({key(Key::Up)});  // already the first
  EXPECT_EQ(f.Combo1.text(), "Cups");
  send({key(Key::Down)});
  EXPECT_EQ(f.Combo1.text(), "Ounces");
  EXPECT_EQ(f.changes, (std::vector<std::string>{"Pounds", "Cups", "Ounces"}));
  EXPECT_EQ(f.comboClicks, 2);

  f.Combo1.setText("Pounds");
  send({key(Key::F4), key(Key::Enter)});
  EXPECT_EQ(f.Combo1.text(), "Pounds");
  EXPECT_EQ(f.Combo1.listIndex(), 2);
}

TEST_F(ComboBoxTest, TheDropDownOpensWithAltDownOrF4AndEnterChooses) {
  for (Event open : {key(Key::Down, Mod::Alt), key(Key::F4)}) {
    SCOPED_TRACE(int(open.key));
    f.Combo1.setListIndex(0);
    f.changes.clear();
    f.comboClicks = 0;
    send({open});
    ASSERT_TRUE(f.Combo1.droppedDown());
    EXPECT_TRUE(f.changes.empty());
    // The list is drawn below the box, on top of everything.
    app->render();
    EXPECT_EQ(app->screen().toText({comboRect().left, comboRect().top + 1, 6, 3}),
              "Cups  \nOunces\nPounds");
    send({key(Key::Down), key(Key::Down), key(Key::Enter)});
    EXPECT_FALSE(f.Combo1.droppedDown());
    EXPECT_EQ(f.Combo1.text(), "Pounds");
    EXPECT_EQ(f.Combo1.listIndex(), 2);
    EXPECT_EQ(f.changes, std::vector<std::string>{"Pounds"});
    EXPECT_EQ(f.comboClicks, 1);
  }

  // Esc closes without choosing.
  send({key(Key::F4), key(Key::Up), key(Key::Escape)});
  EXPECT_FALSE(f.Combo1.droppedDown());
  EXPECT_EQ(f.Combo1.text(), "Pounds");
  EXPECT_FALSE(menuActive());
}

TEST_F(ComboBoxTest, TheDropDownClosesAgainAndLetsShortcutKeysThrough) {
  for (Event toggle : {key(Key::Down, Mod::Alt), key(Key::F4)}) {
    SCOPED_TRACE(int(toggle.key));
    send({toggle, key(Key::Down), toggle});
    EXPECT_FALSE(f.Combo1.droppedDown());
    EXPECT_TRUE(f.changes.empty());
  }
  send({key(Key::F4), key(Key::F5)});
  EXPECT_EQ(f.added, 1);
  EXPECT_FALSE(f.Combo1.droppedDown());
  EXPECT_EQ(f.Combo1.text(), "");
  EXPECT_EQ(f.comboClicks, 0);
}

TEST_F(ComboBoxTest, TheMouseOpensTheDropDownAndChoosesARow) {
  send({click(comboRect().right() - 1, comboRect().top)});
  ASSERT_TRUE(f.Combo1.droppedDown());
  send({click(comboRect().left + 2, comboRect().top + 2)});
  EXPECT_FALSE(f.Combo1.droppedDown());
  EXPECT_EQ(f.Combo1.text(), "Ounces");
  EXPECT_EQ(f.comboClicks, 1);
  EXPECT_EQ(f.changes, std::vector<std::string>{"Ounces"});
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// Items written into one block show, count and are found like items added one by one, also
// where an item holds a line end of its own (the block is then searched item by item).
TEST_F(ListBoxTest, ItemsInOneBlockAreShownAndFoundLikeSeparateOnes) {
  for (const bool lineEnd : {false, true}) {
    auto block = std::make_shared<LineBlock>();
    block->reserve(4, 64);
    block->add("1 inch = 2.54 cm");
    block->add(lineEnd ? "1 foot\n= 30.48 cm" : "1 foot = 30.48 cm");
    block->add("");
    block->add("1 mile = 1.609344 km");
    EXPECT_EQ(block->block().empty(), lineEnd);
    EXPECT_EQ(block->count(), 4);
    EXPECT_EQ(block->at(2), "");
    EXPECT_EQ(block->at(3), "1 mile = 1.609344 km");
    EXPECT_EQ(block->at(4), "");
    EXPECT_EQ(block->widest(), 20);
    EXPECT_EQ(block->itemAt(block->offsetOf(3) + 2), 3);
    f.List1.setItems(block);
    f.List1.setListIndex(0);
    EXPECT_TRUE(f.List1.find("mile"));
    EXPECT_EQ(f.List1.listIndex(), 3);
    EXPECT_TRUE(f.List1.find("inch", true));
    EXPECT_EQ(f.List1.listIndex(), 0);
    EXPECT_EQ(f.List1.item(1), lineEnd ? "1 foot\n= 30.48 cm" : "1 foot = 30.48 cm");
  }
}

}  // namespace
}  // namespace tw
