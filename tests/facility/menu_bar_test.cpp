// The menu bar on its own, without an App: the events it takes and those it leaves to
// the window, the hit test of its titles, its drawing and its cursor.

#include "facility/menu_bar.h"

#include <gtest/gtest.h>

#include "facility/form.h"
#include "facility/theme.h"

namespace tw {
namespace {

struct Barred : Form {
  Barred() : Form({.name = "Barred", .top = 2, .left = 3, .height = 10, .width = 30}) {
    for (MenuTitle* t : menuTitles())
      for (MenuItem* item : t->items()) item->onClick = [this, item] { fired = item->name(); };
  }
  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mopen{&Mfile, {.name = "Mopen", .caption = "&Open"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help"}};
  MenuItem Mabout{&Mhelp, {.name = "Mabout", .caption = "&About", .shortcut = Key::F1}};
  std::string fired;
};

Event key(Key k, Mod m = Mod::None) {
  return Event::pressed(k, m);
}
Event press(int x, int y) {
  return Event::mouse(MouseAction::Press, x, y);
}

TEST(MenuBar, TakesTheMenuKeysAndLeavesTheRestToTheWindow) {
  struct Case {
    const char* what;
    std::vector<Event> before;
    Event event;
    bool taken;
    bool active;  // a title is highlighted or dropped afterwards
    const char* fired;
  };
  const Case cases[] = {
      {"Alt and a title's letter opens it", {}, Event::alt('h'), true, true, ""},
      {"Alt and no title's letter is kept", {}, Event::alt('z'), true, false, ""},
      {"a shortcut chooses its item", {}, key(Key::F1), true, false, "Mabout"},
      {"a function key of no item is left", {}, key(Key::F2), false, false, ""},
      {"a lone Esc highlights the first title", {}, key(Key::Escape), true, true, ""},
      {"a letter with no menu open is left", {}, Event::typed('o'), false, false, ""},
      {"Tab is left", {}, key(Key::Tab), false, false, ""},
      {"in an open menu a letter chooses",
       {Event::alt('f')},
       Event::typed('x'),
       true,
       false,
       "Mexit"},
      {"Ctrl and a letter close it and are left",
       {Event::alt('f')},
       Event::ctrl('w'),
       false,
       false,
       ""},
      {"a shortcut closes it and chooses", {Event::alt('f')}, key(Key::F1), true, false, "Mabout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Barred f;
    for (const Event& e : c.before) f.menuBar().handleKey(e);
    EXPECT_EQ(f.menuBar().handleKey(c.event), c.taken);
    EXPECT_EQ(f.menuBar().active(), c.active);
    EXPECT_EQ(f.fired, c.fired);
  }
}

TEST(MenuBar, OneHitTestServesEveryClickOnTheTitles) {
  Barred f;
  MenuBar& bar = f.menuBar();
  const int row = f.menuRow(), x = f.Left + 1;  // " File " then " Help "
  EXPECT_EQ(bar.titleAt(x, row), 0);
  EXPECT_EQ(bar.titleAt(x + 5, row), 0);
  EXPECT_EQ(bar.titleAt(x + 6, row), 1);
  EXPECT_EQ(bar.titleAt(x + 12, row), -1);
  EXPECT_EQ(bar.titleAt(x, row + 1), -1);
  f.Mfile.visible = false;  // Help moves to the front of the bar
  EXPECT_EQ(bar.titleAt(x, row), 1);
  f.Mfile.visible = true;

  EXPECT_TRUE(bar.handleMouse(press(x + 7, row)));
  EXPECT_TRUE(bar.dropped());
  // The first row of Help's drop-down chooses About.
  const Rect d = bar.dropDownRect(1);
  EXPECT_TRUE(bar.handleMouse(press(d.left + 2, d.top + 1)));
  EXPECT_EQ(f.fired, "Mabout");
  EXPECT_FALSE(bar.active());

  // The bar's row away from the titles is kept; a click elsewhere closes and is left.
  EXPECT_TRUE(bar.handleMouse(press(x + 20, row)));
  EXPECT_FALSE(bar.active());
  bar.handleMouse(press(x, row));
  EXPECT_FALSE(bar.handleMouse(press(x, row + 5)));
  EXPECT_FALSE(bar.active());
  EXPECT_FALSE(bar.handleMouse(press(x, row + 5)));  // with no menu open, too
}

TEST(MenuBar, DrawsItsRowAndTheOpenDropDownWithTheCursorOnTheLitItem) {
  Barred f;
  MenuBar& bar = f.menuBar();
  ScreenBuffer image(f.Width, 2);
  bar.draw(image, 0, 0, /*lit=*/true, defaultTheme());
  EXPECT_EQ(image.toText({1, 1, 14, 1}), " File  Help   ");

  EXPECT_EQ(bar.cursor(), std::nullopt);
  bar.handleKey(Event::alt('f'));
  bar.handleKey(key(Key::Down));
  ScreenBuffer screen;
  bar.drawDropDown(screen, defaultTheme());
  const Rect d = bar.dropDownRect(0);
  EXPECT_EQ(screen.toText(d),
            "┌────────┐\n"
            "│ Open   │\n"
            "│ Exit   │\n"
            "└────────┘");
  ASSERT_TRUE(bar.cursor().has_value());
  EXPECT_EQ(bar.cursor()->x, d.left + 2);
  EXPECT_EQ(bar.cursor()->y, d.top + 2);
  // The open title shows lit only in the window in front.
  bar.draw(image, 0, 0, /*lit=*/true, defaultTheme());
  EXPECT_EQ(image.at(2, 1).bg, defaultTheme().menuSelected.bg);
  bar.draw(image, 0, 0, /*lit=*/false, defaultTheme());
  EXPECT_EQ(image.at(2, 1).bg, defaultTheme().menuBar.bg);
}

}  // namespace
}  // namespace tw
