// Focus order, buttons, window activation, the screen-wide hide and show, and
// window images.

#include <gtest/gtest.h>

#include "facility/form.h"
#include "facility/message_box.h"
#include "support/facility_test.h"

namespace tw {
namespace {

// A window with one control of each kind that matters to the focus. The order in which the members
// are declared is the Tab order until setTabOrder changes it, so moving a member changes what the
// tests expect.
struct Order : Form {
  Order()
      : Form(
            {.name = "Order", .top = 1, .left = 1, .height = 16, .width = 50, .caption = "Order"}) {
    Command1.onClick = [this] { clicked.push_back("Command1"); };
    Command2.onClick = [this] { clicked.push_back("Command2"); };
    // The hidden box and the disabled button stand between usable controls, so a Tab that failed
    // to skip them would show up in the names visited.
    Hidden.visible = false;
    Disabled.enabled = false;
    // Records clicks that no control takes, which makes a click falling through to the window
    // visible in the same list.
    onClick = [this] { clicked.push_back("background"); };
  }
  TextBox Text1{this, {.name = "Text1", .top = 0, .left = 1, .width = 10}};
  Label Label1{this, {.name = "Label1", .top = 0, .left = 20, .width = 10, .caption = "label"}};
  CommandButton Command1{this,
                         {.name = "Command1", .top = 2, .left = 1, .width = 10, .caption = "&One"}};
  TextBox Hidden{this, {.name = "Hidden", .top = 4, .left = 1, .width = 10}};
  ListBox List1{this, {.name = "List1", .top = 6, .left = 1, .height = 3, .width = 10}};
  CommandButton Disabled{this,
                         {.name = "Disabled", .top = 10, .left = 1, .width = 10, .caption = "Off"}};
  CommandButton Command2{this,
                         {.name = "Command2", .top = 12, .left = 1, .width = 10, .caption = "Two"}};
  std::vector<std::string> clicked;
};

class FocusTest : public testing::FacilityTest {
 protected:
  // The window is shown in the initialiser list, so app must already be set by the base fixture's
  // constructor.
  FocusTest() : f(app->show<Order>()) {}
  // Presses the key the given number of times and notes the focused control after each press, so
  // the control focused at the start is not in the result.
  std::vector<std::string> visit(Key k, int times) {
    std::vector<std::string> names;
    for (int i = 0; i < times; ++i) {
      send({key(k)});
      names.push_back(f.focused()->name());
    }
    return names;
  }
  Order& f;
};

using Names = std::vector<std::string>;

TEST_F(FocusTest, TabAndShiftTabFollowTheDeclaredOrderOrTheOneSet) {
  EXPECT_EQ(f.focused(), &f.Text1);  // the first stop has the focus when shown
  // Labels, hidden and disabled controls are passed over.
  EXPECT_EQ(visit(Key::Tab, 4), (Names{"Command1", "List1", "Command2", "Text1"}));
  EXPECT_EQ(visit(Key::BackTab, 4), (Names{"Command2", "List1", "Command1", "Text1"}));

  // The focus is on Text1 at this point and stays there. Tab then goes on to List1, wraps to
  // Command2, skips Hidden and returns to Text1. Command1 is not in the new order and is no longer
  // visited.
  f.setTabOrder({&f.Command2, &f.Hidden, &f.Text1, &f.List1});
  EXPECT_EQ(visit(Key::Tab, 3), (Names{"List1", "Command2", "Text1"}));
  EXPECT_EQ(visit(Key::BackTab, 2), (Names{"Command2", "List1"}));

  // A control that comes back joins the order where it stands.
  f.Hidden.visible = true;
  EXPECT_EQ(visit(Key::Tab, 3), (Names{"Command2", "Hidden", "Text1"}));
  // Moving the focus must never press a button on the way.
  EXPECT_TRUE(f.clicked.empty());
}

TEST_F(FocusTest, EnterOrSpaceClickTheFocusedButtonAndTheMouseFocusesAndClicks) {
  // Tab reaches Command1; Enter and the space bar each click it once, which gives the two entries.
  send({key(Key::Tab), key(Key::Enter), Event::typed(' ')});
  EXPECT_EQ(f.clicked, (Names{"Command1", "Command1"}));
  // Enter in a text box clicks nothing.
  send({key(Key::BackTab), key(Key::Enter)});
  EXPECT_EQ(f.clicked.size(), 2u);

  const Rect two = f.controlRect(f.Command2);
  send({click(two.left + 2, two.top)});
  EXPECT_EQ(f.focused(), &f.Command2);
  EXPECT_EQ(f.clicked.back(), "Command2");

  // A disabled button neither takes the focus nor clicks; the background does.
  const Rect off = f.controlRect(f.Disabled);
  // Emptied so that the list shows exactly what this one click set off.
  f.clicked.clear();
  send({click(off.left + 2, off.top)});
  EXPECT_EQ(f.focused(), &f.Command2);
  EXPECT_EQ(f.clicked, Names{"background"});
}

// Windows of one size placed 10 columns apart. At 20 columns wide each covers half of its
// neighbour: the first spans columns 2 to 21 and the second 12 to 31, all on rows 2 to 6. The
// click positions in the tests depend on these numbers.
struct Small : Form {
  explicit Small(const char* name, int left)
      : Form({.name = name, .top = 2, .left = left, .height = 5, .width = 20, .caption = name}) {}
  TextBox Text1{this, {.name = "Text1", .top = 0, .left = 0, .width = 18}};
};
// Each window is a type of its own because app shows, loads and finds windows by type.
struct First : Small {
  First() : Small("First", 2) {}
};
struct Second : Small {
  Second() : Small("Second", 12) {}
};
struct Third : Small {
  Third() : Small("Third", 22) {}
};
struct Fourth : Small {
  Fourth() : Small("Fourth", 32) {}
};

class WindowsTest : public testing::FacilityTest {};

TEST_F(WindowsTest, CtrlWBringsTheNextWindowToTheFront) {
  First& a = app->show<First>();
  Second& b = app->show<Second>();
  Third& c = app->show<Third>();
  app->get<Fourth>();  // loaded but hidden: never brought forward
  ASSERT_EQ(app->activeForm(), &c);
  // Third is in front at the start, so the round begins with First and comes back to it after
  // three steps. First is therefore the window that receives the typed key below.
  const Form* order[] = {&a, &b, &c, &a};
  for (const Form* expected : order) {
    send({Event::ctrl('w')});
    EXPECT_EQ(app->activeForm(), expected);
  }
  // Keys go to the window in front.
  type("x");
  EXPECT_EQ(a.Text1.text(), "x");
  EXPECT_EQ(b.Text1.text(), "");
  EXPECT_EQ(c.Text1.text(), "");
}

TEST_F(WindowsTest, AClickBringsAWindowToTheFrontAndReachesItsControl) {
  First& a = app->show<First>();
  Second& b = app->show<Second>();
  // Column 5 shows only First; the click lands in its text box.
  send({click(5, a.controlRect(a.Text1).top)});
  EXPECT_EQ(app->activeForm(), &a);
  type("a");
  EXPECT_EQ(a.Text1.text(), "a");
  // Where they overlap, the one in front takes the click.
  send({click(15, 4)});
  EXPECT_EQ(app->activeForm(), &a);
  // Column 25 is past the right edge of First at 21 but within Second, so the click raises Second.
  send({click(25, 4)});
  EXPECT_EQ(app->activeForm(), &b);
  // A click on the desktop changes nothing.
  send({click(70, 20)});
  EXPECT_EQ(app->activeForm(), &b);
}

TEST_F(WindowsTest, HideScreenTakesEveryWindowOffAndShowScreenPutsThemBack) {
  First& a = app->show<First>();
  app->show<Second>();
  // Taken with Second in front, so the comparison after showScreen() covers the stacking order as
  // well.
  const std::string before = screenText();
  app->hideScreen();
  EXPECT_EQ(screenText(), ScreenBuffer().toText());
  EXPECT_EQ(app->activeForm(), nullptr);
  // The click falls on the part of First that Second leaves free. If it were acted on, or kept for
  // later, First would come forward and the screen would no longer match.
  send({Event::typed('x'), click(5, 3)});  // nothing takes input meanwhile
  app->showScreen();
  EXPECT_EQ(screenText(), before);
  EXPECT_EQ(a.Text1.text(), "");
  // The window's own visible flag must read true again once the screen is back.
  EXPECT_TRUE(a.visible());
}

// Positions count from inside the frame: the label at top 0, left 1 is drawn on the second row,
// third column of the image. The caption Go is centred in its 8 columns, starting 3 columns in.
struct Tiny : Form {
  Tiny()
      : Form({.name = "Tiny", .top = 3, .left = 30, .height = 5, .width = 20, .caption = "Test"}) {}
  Label Label1{this, {.name = "Label1", .top = 0, .left = 1, .width = 10, .caption = "Hello"}};
  CommandButton Command1{this,
                         {.name = "Command1", .top = 2, .left = 5, .width = 8, .caption = "&Go"}};
};

// The titles take the first row inside the frame, which the expected image shows with the marks
// for the hot keys left out.
struct Barred : Form {
  Barred()
      : Form({.name = "Barred", .top = 10, .left = 2, .height = 5, .width = 21, .caption = "Bar"}) {
  }
  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help"}};
  MenuItem Mabout{&Mhelp, {.name = "Mabout", .caption = "&About"}};
};

TEST_F(WindowsTest, ImagesAreTheWindowsCellsDoubleFramedWhenActive) {
  Tiny& tiny = app->show<Tiny>();
  ScreenBuffer image = imageOf(tiny);
  EXPECT_EQ(image.width(), 20);
  EXPECT_EQ(image.height(), 5);
  EXPECT_EQ(image.toText(),
            "╔══════ Test ══════╗\n"
            "║ Hello            ║\n"
            "║                  ║\n"
            "║        Go        ║\n"
            "╚══════════════════╝");
  // The image is what the screen shows at the window's place.
  app->render();
  EXPECT_EQ(image.toText(), app->screen().toText(tiny.rect()));

  // Showing a second window makes Tiny inactive, which is why its next image has a single frame.
  Barred& barred = app->show<Barred>();
  EXPECT_EQ(imageOf(barred).toText(),
            "╔═══════ Bar ═══════╗\n"
            "║ File  Help        ║\n"
            "║                   ║\n"
            "║                   ║\n"
            "╚═══════════════════╝");
  EXPECT_EQ(imageOf(tiny).toText(),
            "┌────── Test ──────┐\n"
            "│ Hello            │\n"
            "│                  │\n"
            "│        Go        │\n"
            "└──────────────────┘");
}

// A window too narrow for its menu titles.
struct Narrow : Form {
  // Nine columns leave seven inside the frame, too few for both titles side by side, so the menu
  // row would run over the frame unless it is cut off.
  Narrow()
      : Form({.name = "Narrow", .top = 14, .left = 40, .height = 4, .width = 9, .caption = "N"}) {}
  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuTitle Mhelp{this, {.name = "Mhelp", .caption = "&Help"}};
};

// The screen is the windows' images laid bottom to top on the desktop, however they cover
// one another: one wholly behind another leaves nothing, and none reaches past its rectangle.
TEST_F(WindowsTest, TheScreenIsTheWindowsImagesLaidInOrderHoweverTheyCoverEachOther) {
  First& back = app->show<First>();
  Second& front = app->show<Second>();
  Narrow& narrow = app->show<Narrow>();
  // Shown again to bring it forward. The order from bottom to top is now back, narrow, front, and
  // the expected screen below is laid in that same order.
  app->show(front);
  const Rect design = back.rect();
  // Rectangles are given as left, top, width, height. Where a case leaves out the third one, the
  // narrow window keeps a place clear of the other two.
  struct Case {
    const char* name;
    Rect back, front;
    Rect narrow = {40, 14, 9, 4};
  };
  // One cell larger on every side: columns 2 to 21 and rows 2 to 6 become columns 1 to 22 and rows
  // 1 to 7.
  const Rect covering{design.left - 1, design.top - 1, design.width + 2, design.height + 2};
  // The cases one column or row short leave a single strip of the back window in view, where an
  // off-by-one in deciding what is covered would show. In the last but one, front takes rows 2 to
  // 4 and narrow rows 4 to 6, so only both together hide it. In the last, narrow starts one column
  // later and leaves column 2 of rows 5 and 6 in view.
  const Case cases[] = {
      {"the same rectangle", design, design},
      {"a larger one", design, covering},
      {"one column short on the left",
       design,
       {design.left + 1, design.top, design.width, design.height}},
      {"one column short on the right",
       design,
       {design.left, design.top, design.width - 1, design.height}},
      {"one row short at the top",
       design,
       {design.left, design.top + 1, design.width, design.height}},
      {"one row short at the bottom",
       design,
       {design.left, design.top, design.width, design.height - 1}},
      {"the part on the screen covered", {-5, 20, 30, 10}, {0, 20, 25, 5}},
      {"apart", design, {50, 2, 20, 5}},
      {"narrower on both sides",
       design,
       {design.left + 1, design.top, design.width - 2, design.height}},
      {"covered by two together",
       design,
       {design.left, design.top, design.width, 3},
       {design.left, design.top + 2, design.width, design.height - 2}},
      {"two together leaving a corner",
       design,
       {design.left, design.top, design.width, 3},
       {design.left + 1, design.top + 2, design.width - 1, design.height - 2}},
  };
  auto place = [](Form& f, Rect r) {
    f.Left = r.left;
    f.Top = r.top;
    f.Width = r.width;
    f.Height = r.height;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(back, c.back);
    place(front, c.front);
    place(narrow, c.narrow);
    // Built the plain way, painting every window whole, so that it does not depend on any skipping
    // of covered windows.
    ScreenBuffer expected;
    expected.clear(app->theme().desktop);
    for (const Form* f : std::initializer_list<const Form*>{&back, &narrow, &front}) {
      // Only the front window is drawn as active, as on the real screen; the frame would differ
      // otherwise.
      const ScreenBuffer image = f->image(f == &front, app->theme());
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const Cell& cell = image.at(x, y);
          // One case starts at column -5, so put() is also handed cells off the screen and has to
          // drop them.
          expected.put(f->Left + x, f->Top + y, cell.code, {cell.fg, cell.bg, cell.style});
        }
    }
    EXPECT_EQ(screenText(), expected.toText());
    // The text comparison gives a readable difference; this one compares the whole buffers, so it
    // goes beyond the characters.
    EXPECT_TRUE(app->screen() == expected);
  }
}

TEST_F(WindowsTest, AMessageBoxImage) {
  MessageBox box("Save the list?", MsgButtons::OKCancel | MsgIcon::Question, "");
  // The box is drawn straight into a buffer of its own, so no one has to answer it; only its
  // rectangle is then compared.
  ScreenBuffer s;
  box.draw(s, app->theme());
  EXPECT_EQ(s.toText(box.rect()),
            "╔══════════════════════╗\n"
            "║                      ║\n"
            "║  ?  Save the list?   ║\n"
            "║                      ║\n"
            "║    OK       Cancel   ║\n"
            "╚══════════════════════╝");
}

TEST_F(FocusTest, TheWindowIsAskedForAKeyOnlyWhenTheFocusedControlDeclinesIt) {
  std::vector<std::string> asked;
  // Returning true tells the window that the key has been used. Every key that gets this far is
  // noted, so the list shows what the focused control declined.
  f.onKey = [&](const Event& e) {
    asked.push_back(e.key == Key::F7 ? "F7" : e.key == Key::Down ? "Down" : "other");
    return e.key == Key::F7;
  };
  send({key(Key::F7)});  // the text box has the focus and has no use for F7
  EXPECT_EQ(asked, (Names{"F7"}));

  f.List1.addItem("one");
  f.List1.addItem("two");
  f.setFocus(f.List1);
  send({key(Key::Down)});  // the list takes Down for itself
  EXPECT_EQ(asked, (Names{"F7"}));
  // The first Down selects the first entry, index 0, and does not skip to the second.
  EXPECT_EQ(f.List1.listIndex(), 0);
  // F7 is passed on by the list just as by the text box. F8 is noted as "other" although the
  // handler returns false for it.
  send({key(Key::F7), key(Key::F8)});
  EXPECT_EQ(asked, (Names{"F7", "F7", "other"}));
}

TEST_F(FocusTest, ALoneEscRunsTheWindowsEscapeHandlerWhereItHasOne) {
  int escapes = 0;
  f.onEscape = [&] { ++escapes; };
  send({key(Key::Escape)});
  EXPECT_EQ(escapes, 1);
  // With a handler set, Esc must not also open the menu bar.
  EXPECT_FALSE(f.menuBar().active());
}

}  // namespace
}  // namespace tw
