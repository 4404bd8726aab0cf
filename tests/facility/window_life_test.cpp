// Loading, showing, hiding and unloading windows, and failures raised while loading.

#include <gtest/gtest.h>

#include "common/failure.h"
#include "facility/form.h"
#include "support/facility_test.h"

namespace tw {
namespace {

int loadCount = 0;

struct Notes : Form {
  Notes()
      : Form(
            {.name = "Notes", .top = 3, .left = 4, .height = 10, .width = 40, .caption = "Notes"}) {
    Close.onClick = [this] {
      app().unload(*this);
      // The window is gone from the App but must live until the handler returns.
      Label1.setCaption("closing");
      List1.addItem("after unload");
    };
    Mclose.onClick = Close.onClick;
  }
  void Load() override {
    ++loadCount;
    List1.addItem("from load");
  }
  Label Label1{this, {.name = "Label1", .top = 0, .left = 1, .width = 20, .caption = "design"}};
  ListBox List1{this, {.name = "List1", .top = 1, .left = 1, .height = 3, .width = 20}};
  CommandButton Close{this, {.name = "Close", .top = 5, .left = 1, .width = 8, .caption = "Close"}};
  MenuTitle Mfile{this, {.name = "Mfile", .caption = "&File"}};
  MenuItem Mclose{&Mfile, {.name = "Mclose", .caption = "&Close", .shortcut = Key::F10}};
};

struct Broken : Form {
  Broken() : Form({.name = "Broken", .height = 6, .width = 20, .caption = "Broken"}) {}
  void Load() override {
    ++loadCount;
    throw Failure("File not found: Convert.dta");
  }
  Label Label1{this, {.name = "Label1", .caption = "never seen"}};
};

// The window that opens the others from its handlers.
struct Opener : Form {
  Opener()
      : Form({.name = "Opener",
              .top = 0,
              .left = 0,
              .height = 20,
              .width = 70,
              .caption = "Opener"}) {
    OpenNotes.onClick = [this] {
      app().show<Notes>();
      afterShow = true;
    };
    OpenBroken.onClick = [this] {
      app().show<Broken>();
      afterShow = true;  // abandoned: the failure ends the handler
    };
  }
  CommandButton OpenNotes{this, {.name = "OpenNotes", .top = 0, .width = 8, .caption = "Notes"}};
  CommandButton OpenBroken{this, {.name = "OpenBroken", .top = 2, .width = 8, .caption = "Broken"}};
  bool afterShow = false;
};

class WindowLife : public testing::FacilityTest {
 protected:
  WindowLife() { loadCount = 0; }
};

TEST_F(WindowLife, GetLoadsHiddenOnceAndShowBringsToFrontWithoutWaiting) {
  Notes& notes = app->get<Notes>();
  EXPECT_TRUE(app->isLoaded<Notes>());
  EXPECT_FALSE(notes.visible());
  EXPECT_EQ(loadCount, 1);
  EXPECT_EQ(&app->get<Notes>(), &notes);
  EXPECT_EQ(loadCount, 1);
  EXPECT_TRUE(app->visibleForms().empty());

  Opener& opener = app->show<Opener>();
  EXPECT_EQ(app->activeForm(), &opener);
  notes.Label1.setCaption("kept");

  // The click shows Notes; the event after it is still waiting, so show did not wait.
  backend.push({key(Key::Enter), key(Key::Escape)});
  app->dispatch(backend.waitEvent());
  EXPECT_TRUE(opener.afterShow);
  EXPECT_FALSE(backend.scriptDone());
  EXPECT_TRUE(notes.visible());
  EXPECT_EQ(app->activeForm(), &notes);
  EXPECT_EQ(app->visibleForms(), (std::vector<Form*>{&opener, &notes}));
  EXPECT_EQ(loadCount, 1);
  EXPECT_EQ(notes.Label1.caption(), "kept");
  EXPECT_EQ(notes.List1.listCount(), 1);

  // Showing again from behind brings it forward and keeps its contents.
  app->show(opener);
  EXPECT_EQ(&app->show<Notes>(), &notes);
  EXPECT_EQ(app->activeForm(), &notes);
  EXPECT_EQ(loadCount, 1);
}

TEST_F(WindowLife, HideKeepsEverythingAndUnloadStartsAgainFromTheDesign) {
  Notes& notes = app->show<Notes>();
  notes.Label1.setCaption("typed");
  notes.List1.addItem("added");
  notes.List1.setListIndex(1);
  notes.Left = 30;
  notes.setFocus(notes.Close);

  app->hide(notes);
  EXPECT_FALSE(notes.visible());
  EXPECT_TRUE(app->isLoaded<Notes>());
  EXPECT_EQ(app->activeForm(), nullptr);
  app->show<Notes>();
  EXPECT_EQ(notes.Label1.caption(), "typed");
  EXPECT_EQ(notes.List1.listIndex(), 1);
  EXPECT_EQ(notes.Left, 30);
  EXPECT_EQ(notes.focused(), &notes.Close);
  EXPECT_EQ(loadCount, 1);

  app->unload<Notes>();
  EXPECT_FALSE(app->isLoaded<Notes>());
  EXPECT_TRUE(app->visibleForms().empty());
  Notes& fresh = app->get<Notes>();
  EXPECT_EQ(loadCount, 2);
  EXPECT_FALSE(fresh.visible());
  EXPECT_EQ(fresh.Label1.caption(), "design");
  EXPECT_EQ(fresh.List1.listCount(), 1);
  EXPECT_EQ(fresh.List1.listIndex(), -1);
  EXPECT_EQ(fresh.Left, 4);
}

TEST_F(WindowLife, UnloadOfAWindowThatIsNotLoadedDoesNothing) {
  Opener& opener = app->show<Opener>();
  app->unload<Notes>();
  EXPECT_FALSE(app->isLoaded<Notes>());
  EXPECT_EQ(loadCount, 0);
  Notes& notes = app->get<Notes>();
  app->unload(notes);
  app->unload<Notes>();  // a second unload finds nothing
  EXPECT_EQ(app->activeForm(), &opener);
  EXPECT_EQ(app->visibleForms().size(), 1u);
}

// Run under AddressSanitizer: the handler touches its window after unloading it.
TEST_F(WindowLife, AWindowUnloadsItselfFromItsOwnHandlers) {
  struct Case {
    const char* how;
    std::vector<Event> events;
  };
  auto& n = app->show<Notes>();
  int menuRow = n.menuRow(), buttonRow = n.controlRect(n.Close).top;
  int buttonX = n.controlRect(n.Close).left;
  const Case cases[] = {
      {"Enter on the focused button", {key(Key::Tab), key(Key::Enter)}},
      {"mouse on the button", {click(buttonX + 1, buttonRow)}},
      {"menu item by access keys", {Event::alt('f'), Event::typed('c')}},
      {"menu item by mouse", {click(n.Left + 2, menuRow), click(n.Left + 3, menuRow + 2)}},
      {"shortcut key", {key(Key::F10)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    app->show<Notes>();
    for (const Event& e : c.events) app->dispatch(e);
    EXPECT_FALSE(app->isLoaded<Notes>());
    EXPECT_TRUE(app->visibleForms().empty());
    EXPECT_FALSE(menuActive());
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(WindowLife, ALoadThatFailsLeavesTheWindowUnloadedAndShowsTheFailure) {
  Opener& opener = app->show<Opener>();
  // Tab to "Broken", press it; the failure box takes the Enter that follows.
  send({key(Key::Tab), key(Key::Enter), key(Key::Enter)});
  EXPECT_EQ(loadCount, 1);
  EXPECT_FALSE(app->isLoaded<Broken>());
  EXPECT_FALSE(opener.afterShow);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, "File not found: Convert.dta");
  EXPECT_EQ(messages()[0].type, 16);
  EXPECT_EQ(messages()[0].answer, kOK);
  // The box was drawn over the opener while it waited.
  EXPECT_NE(backend.lastScreen().toText().find("File not found: Convert.dta"), std::string::npos);

  // The program goes on: the same window fails again, another window opens.
  scriptAnswers({kOK});
  send({key(Key::Enter), key(Key::BackTab), key(Key::Enter)});
  EXPECT_EQ(loadCount, 3);
  EXPECT_EQ(messages().size(), 2u);
  EXPECT_TRUE(app->isLoaded<Notes>());
  EXPECT_EQ(app->activeForm(), app->find<Notes>());
}

}  // namespace
}  // namespace tw
