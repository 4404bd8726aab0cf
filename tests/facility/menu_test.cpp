// Menu bars: access keys, moving in open menus, visibility of titles and items,
// shortcut keys, drawing of shortcuts, and the mouse.

#include <gtest/gtest.h>

#include "facility/form.h"
#include "support/facility_test.h"

namespace tw {
namespace {

struct Menus : Form {
  Menus()
      : Form(
            {.name = "Menus", .top = 2, .left = 3, .height = 14, .width = 60, .caption = "Menus"}) {
    for (MenuTitle* t : menuTitles())
      for (MenuItem* item : t->items())
        item->onClick = [this, item] { fired.push_back(item->name()); };
  }
  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mopen{&Mfile, {.name = "Mopen", .caption = "&Open"}};
  MenuItem Msep{&Mfile, {.name = "Msep"}};
  MenuItem Mhidden{&Mfile, {.name = "Mhidden", .caption = "&Hidden"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
  MenuTitle Medit{this, {.name = "Medit", .caption = "&Edit"}};
  MenuItem Mcopy{&Medit, {.name = "Mcopy", .caption = "&Copy\tCtrl+Ins"}};
  MenuItem Mpaste{&Medit, {.name = "Mpaste", .caption = "&Paste", .shortcut = Key::F5}};
  MenuItem Mfind{&Medit, {.name = "Mfind", .caption = "&Find", .shortcut = Shortcut::ctrl('F')}};
  MenuTitle Mtools{this, {.name = "Mtools", .caption = "&Tools"}};
  MenuItem Mrun{&Mtools, {.name = "Mrun", .caption = "&Run", .shortcut = Key::F6}};
  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help"}};
  MenuItem Mcontents{&Mhelp, {.name = "Mcontents", .caption = "&Contents", .shortcut = Key::F1}};
  MenuItem Mabout{&Mhelp, {.name = "Mabout", .caption = "&About", .shortcut = Key::F10}};

  TextBox Text1{
      this, {.name = "Text1", .top = 1, .left = 2, .height = 1, .width = 20, .caption = "typed"}};
  ListBox List1{this, {.name = "List1", .top = 3, .left = 2, .height = 3, .width = 20}};
  ComboBox Combo1{this, {.name = "Combo1", .top = 7, .left = 2, .height = 1, .width = 20}};
  std::vector<std::string> fired;
};

struct OneTitle : Form {
  OneTitle() : Form({.name = "OneTitle", .top = 4, .left = 10, .height = 8, .width = 30}) {}
  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mquit{&Mfile, {.name = "Mquit", .caption = "&Quit"}};
};

using Names = std::vector<std::string>;

class MenuTest : public testing::FacilityTest {
 protected:
  MenuTest() : f(app->show<Menus>()) { f.Mhidden.visible = false; }
  // Sends the keys on a fresh state and returns the items chosen.
  Names choose(std::initializer_list<Event> events) {
    f.fired.clear();
    send(events);
    return f.fired;
  }
  static Event ch(char c) { return Event::typed(static_cast<uint8_t>(c)); }
  Menus& f;
};

TEST_F(MenuTest, KeysChooseItems) {
  struct Case {
    const char* what;
    std::initializer_list<Event> keys;
    Names chosen;
  };
  const Case cases[] = {
      {"title and item access letters", {Event::alt('f'), ch('o')}, {"Mopen"}},
      {"letters in either case", {Event::alt('E'), ch('P')}, {"Mpaste"}},
      {"Enter chooses the first item", {Event::alt('f'), key(Key::Enter)}, {"Mopen"}},
      {"Down skips the separator and the hidden item",
       {Event::alt('f'), key(Key::Down), key(Key::Enter)},
       {"Mexit"}},
      {"Down wraps to the top",
       {Event::alt('f'), key(Key::Down), key(Key::Down), key(Key::Enter)},
       {"Mopen"}},
      {"Up wraps to the bottom", {Event::alt('f'), key(Key::Up), key(Key::Enter)}, {"Mexit"}},
      {"Right goes to the next title",
       {Event::alt('f'), key(Key::Right), key(Key::Enter)},
       {"Mcopy"}},
      {"Left wraps to the last title",
       {Event::alt('f'), key(Key::Left), key(Key::Enter)},
       {"Mcontents"}},
      {"a letter of no item does nothing", {Event::alt('f'), ch('q'), key(Key::Escape)}, {}},
      {"a hidden item's letter does nothing", {Event::alt('f'), ch('h'), key(Key::Escape)}, {}},
      {"Alt and another title's letter", {Event::alt('f'), Event::alt('h'), ch('a')}, {"Mabout"}},
      {"a lone Esc highlights the first title",
       {key(Key::Escape), key(Key::Enter), ch('x')},
       {"Mexit"}},
      {"then Down drops it", {key(Key::Escape), key(Key::Down), key(Key::Enter)}, {"Mopen"}},
      {"then a title letter opens it", {key(Key::Escape), ch('t'), key(Key::Enter)}, {"Mrun"}},
      {"then Right moves along the bar",
       {key(Key::Escape), key(Key::Right), key(Key::Down), key(Key::Enter)},
       {"Mcopy"}},
      {"Esc closes an open menu", {Event::alt('e'), key(Key::Escape), key(Key::Enter)}, {}},
      {"Esc after a lone Esc closes", {key(Key::Escape), key(Key::Escape), key(Key::Enter)}, {}},
      {"Alt and no title's letter", {Event::alt('z'), key(Key::Enter)}, {}},
      {"Ctrl and a letter is no access key", {Event::alt('f'), Event::ctrl('x')}, {}},
      {"nor after a lone Esc", {key(Key::Escape), Event::ctrl('e')}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(choose(c.keys), c.chosen);
    EXPECT_FALSE(menuActive());
  }
  // None of the keys reached the text box that has the focus.
  EXPECT_EQ(f.Text1.text(), "typed");
}

TEST_F(MenuTest, OpenAndCloseStates) {
  send({Event::alt('e')});
  EXPECT_TRUE(menuDropped());
  send({key(Key::Escape)});
  EXPECT_FALSE(menuActive());
  send({key(Key::Escape)});
  EXPECT_TRUE(menuActive());
  EXPECT_FALSE(menuDropped());
  app->render();  // the cursor marks the highlighted title
  EXPECT_EQ(backend.lastCursor().y, f.menuRow());
  EXPECT_EQ(backend.lastCursor().x, columnOf(f.menuRow(), "File"));
  send({key(Key::Escape)});
  EXPECT_FALSE(menuActive());
}

TEST_F(MenuTest, AHiddenTitleLeavesTheBarAndComesBack) {
  const int bar = f.menuRow();
  EXPECT_EQ(codes(bar).substr(4, 26), " File  Edit  Tools  Help  ");
  f.Mtools.visible = false;
  EXPECT_EQ(codes(bar).substr(4, 26), " File  Edit  Help         ");
  EXPECT_EQ(choose({Event::alt('t'), key(Key::Enter)}), Names{});
  EXPECT_EQ(choose({key(Key::F6)}), Names{});
  EXPECT_EQ(choose({Event::alt('e'), key(Key::Right), key(Key::Enter)}), Names{"Mcontents"});
  EXPECT_EQ(choose({Event::alt('h'), key(Key::Left), key(Key::Enter)}), Names{"Mcopy"});
  // Clicking where it stood hits Help now.
  EXPECT_EQ(choose({click(columnOf(bar, "Help") + 1, bar), key(Key::Enter)}), Names{"Mcontents"});

  f.Mfile.visible = false;  // a lone Esc goes to the first title still shown
  EXPECT_EQ(choose({key(Key::Escape), key(Key::Enter), key(Key::Enter)}), Names{"Mcopy"});
  f.Mfile.visible = true;

  f.Mtools.visible = true;
  EXPECT_EQ(codes(bar).substr(4, 26), " File  Edit  Tools  Help  ");
  EXPECT_EQ(choose({Event::alt('t'), key(Key::Enter)}), Names{"Mrun"});
  EXPECT_EQ(choose({key(Key::F6)}), Names{"Mrun"});
}

TEST_F(MenuTest, ShortcutKeysFireFromAnywhereInTheWindow) {
  struct Case {
    Event key;
    const char* item;
  };
  const Case cases[] = {{key(Key::F1), "Mcontents"},
                        {key(Key::F5), "Mpaste"},
                        {key(Key::F6), "Mrun"},
                        {key(Key::F10), "Mabout"},
                        {Event::ctrl('f'), "Mfind"}};
  f.List1.addItem("find me");
  f.Combo1.addItem("first");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    f.setFocus(f.Text1);
    EXPECT_EQ(choose({c.key}), Names{c.item});
    f.setFocus(f.List1);
    EXPECT_EQ(choose({c.key}), Names{c.item});
    // Also with another menu open, which closes.
    EXPECT_EQ(choose({Event::alt('f'), c.key}), Names{c.item});
    EXPECT_FALSE(menuActive());
    // And with a combo box's list dropped down, which closes too.
    f.setFocus(f.Combo1);
    EXPECT_EQ(choose({key(Key::F4), c.key}), Names{c.item});
    EXPECT_FALSE(f.Combo1.droppedDown());
  }
  EXPECT_EQ(f.Text1.text(), "typed");
  EXPECT_EQ(f.List1.listIndex(), -1);
  // An item taken off its menu has no shortcut either.
  f.Mpaste.visible = false;
  f.Mfind.visible = false;
  EXPECT_EQ(choose({key(Key::F5), Event::ctrl('f')}), Names{});
  // A key no item has does nothing.
  f.Mfind.visible = true;
  EXPECT_EQ(choose({key(Key::F2), Event::ctrl('g')}), Names{});
}

TEST_F(MenuTest, ShortcutsShowAtTheRightOfTheirItems) {
  send({Event::alt('e')});
  const int first = f.menuRow() + 2;
  const int x = columnOf(f.menuRow(), "Edit") - 1;
  app->render();
  // "&Copy" + TAB shows the text after the TAB; "&Paste" shows its key's name.
  EXPECT_EQ(app->screen().toText({x, first - 1, 19, 5}),
            "┌─────────────────┐\n"
            "│ Copy   Ctrl+Ins │\n"
            "│ Paste        F5 │\n"
            "│ Find     Ctrl+F │\n"
            "└─────────────────┘");
  send({key(Key::Escape), Event::alt('f')});
  app->render();
  // The separator is a line joined to the frame; the hidden item takes no row.
  EXPECT_EQ(app->screen().toText({columnOf(f.menuRow(), "File") - 1, first - 1, 10, 5}),
            "┌────────┐\n"
            "│ Open   │\n"
            "├────────┤\n"
            "│ Exit   │\n"
            "└────────┘");
}

TEST_F(MenuTest, TheMouseOpensTitlesAndChoosesItems) {
  const int bar = f.menuRow();
  const int edit = columnOf(bar, "Edit");
  send({click(edit, bar)});
  EXPECT_TRUE(menuDropped());
  // Second row of the Edit drop-down.
  EXPECT_EQ(choose({click(edit + 1, bar + 3)}), Names{"Mpaste"});
  EXPECT_FALSE(menuActive());

  // A click on the separator or the frame chooses nothing and keeps the menu.
  const int file = columnOf(bar, "File");
  EXPECT_EQ(choose({click(file, bar), click(file + 1, bar + 3)}), Names{});
  EXPECT_TRUE(menuDropped());
  EXPECT_EQ(choose({click(file + 1, bar + 4)}), Names{"Mexit"});

  // Clicking the open title again closes it; a click elsewhere closes it too.
  send({click(file, bar), click(file, bar)});
  EXPECT_FALSE(menuActive());
  send({click(edit, bar)});
  const Rect list = f.controlRect(f.List1);
  f.List1.addItem("one");
  send({click(list.left, list.top)});
  EXPECT_FALSE(menuActive());
  EXPECT_EQ(f.focused(), &f.List1);  // and the click goes on to what it hit
  EXPECT_EQ(f.List1.listIndex(), 0);
}

// The open menu belongs to the window in front: another window coming there, which may
// have fewer titles, closes it instead of being drawn with the old one's fourth title.
TEST_F(MenuTest, AWindowComingToTheFrontClosesTheOpenMenu) {
  send({Event::alt('h')});
  ASSERT_TRUE(menuDropped());
  OneTitle& other = app->show<OneTitle>();
  EXPECT_FALSE(menuActive());
  EXPECT_EQ(codes(other.menuRow()).substr(11, 6), " File ");

  send({key(Key::Escape)});
  ASSERT_TRUE(menuActive());
  app->bringToFront(f);
  EXPECT_FALSE(menuActive());
  // Showing the window already in front leaves its menu open.
  send({Event::alt('t')});
  app->show(f);
  EXPECT_TRUE(menuDropped());
}

}  // namespace
}  // namespace tw
