/*
 * Drives the main window through a test application, by scripted keys or direct clicks, and checks
 * the drawn screen, the recorded message boxes and the shared DocFile. The fixture loads the
 * window before each test, and the tests then fetch that same window with find. The document test
 * writes its own small files, so it covers the whole path from menu entry to viewer list.
 */
#include "app/form1.h"

#include <gtest/gtest.h>

#include "shell/doc1form.h"
#include "shell/program_state.h"
#include "support/window_test.h"

namespace tw {
namespace {

class Form1Test : public testing::WindowTest {
 protected:
  // Loading is enough to have it on the screen, because Form1::Load shows the window.
  Form1Test() { app->get<Form1>(); }
};

TEST_F(Form1Test, StartsCentredWithCaptionBannerAndMenuBar) {
  Form1& f = *app->find<Form1>();
  EXPECT_EQ(f.Left, 2);
  EXPECT_EQ(f.Top, 2);
  EXPECT_TRUE(f.visible());
  app->render();
  // Row 2 is the window's top border. With Left at 2, columns 0 and 1 stay blank and the corner is
  // at index 2; the 14-character caption starts at 2 + 63 / 2 = 33.
  std::string top = app->screen().rowCodes(2);
  EXPECT_EQ(top.substr(0, 2), "  ");
  // The cast is needed where char is signed, as 201 would otherwise read as -55.
  EXPECT_EQ(static_cast<uint8_t>(top[2]), 201);  // double-line corner: the active window
  // The caption is centred in the 77-wide top border.
  EXPECT_EQ(top.find(" The Trimwell "), 2u + (77 - 14) / 2);
  EXPECT_EQ(app->screen().rowCodes(3).substr(3, 31), " Exit  Skill-Areas  Help  About");
  EXPECT_NE(screenText().find("The Trimwell    --   Lose the weight"), std::string::npos);
  EXPECT_EQ(app->visibleForms().size(), 1u);
  expectGoldenImage("main_window", f);
}

TEST_F(Form1Test, MenuTitlesAndItemsInOrder) {
  Form1& f = *app->find<Form1>();
  std::vector<std::string> titles;
  for (MenuTitle* t : f.menuTitles()) titles.push_back(t->caption());
  // The ampersand stands before the letter that opens the menu with Alt; the menu bar on the
  // screen leaves it out.
  EXPECT_EQ(titles, (std::vector<std::string>{"E&xit", "&Skill-Areas", "&Help", "&About"}));
  EXPECT_EQ(f.Mrunmain.items().size(), 13u);
  EXPECT_EQ(f.Mdocs.items().size(), 13u);
  EXPECT_EQ(f.Mrunmain.items().front()->caption(), "Diet Evaluation Questions");
  EXPECT_EQ(f.Mrunmain.items().back()->caption(), "Converting Values");
}

TEST_F(Form1Test, AboutBoxesShowTheirTexts) {
  // These answers close the two boxes, so the keys below only work the menu: Enter takes the first
  // entry, Down and Enter the second.
  scriptAnswers({kOK, kOK});
  send({Event::alt('a'), Event::pressed(Key::Enter), Event::alt('a'), Event::pressed(Key::Down),
        Event::pressed(Key::Enter)});
  ASSERT_EQ(messages().size(), 2u);
  const MessageRecord& programs = messages()[0];
  EXPECT_EQ(programs.title, "How to Use the Dieting modules");
  EXPECT_EQ(programs.type, 64);
  EXPECT_EQ(programs.text.find("\r\n"), std::string::npos);
  // The closing words are 17 characters long, so finding them at size - 17 shows that the text
  // ends with them, trailing blanks included.
  EXPECT_EQ(programs.text.rfind("Learn & Enjoy !  "), programs.text.size() - 17);
  const MessageRecord& author = messages()[1];
  EXPECT_EQ(author.title, "Program and Author");
  EXPECT_EQ(author.text,
            "This program helps you to lose \r\nthe weight you wish to lose. \r\n"
            "Practice the dieting principles\r\ncontained herein and you will be pleased\r\n"
            "with your improved dieting abilities.\r\n\r\nV 9.303");
  expectGoldenImage("message_box", author);
}

TEST_F(Form1Test, AboutBoxWrapsItsParagraphOnScreen) {
  bool seen = false;
  Form1& f = *app->find<Form1>();
  f.Mabtpgms.onClick = [&] {
    MsgBox(
        "One Skill Area offers you a 30 question self evaluation.  Take the quiz and then "
        "read the messages.  ",
        64, "How to Use the Dieting modules");
    // Set after MsgBox returns, so it shows that the box was also closed, not merely opened.
    seen = true;
  };
  // Keys for the box come from the same script: the box is drawn, then Enter closes it.
  send({Event::alt('a'), Event::typed('t'), Event::pressed(Key::Enter)});
  EXPECT_TRUE(seen);
  std::string screen = backend.lastScreen().toText();
  EXPECT_NE(screen.find("How to Use the Dieting modules"), std::string::npos);
  EXPECT_NE(screen.find("One Skill Area offers you a 30 question self evaluation."),
            std::string::npos);
  EXPECT_EQ(lastMessage().answer, kOK);
}

TEST_F(Form1Test, ExitEndsAtOnce) {
  // Alt+X opens the Exit menu and the second x picks its entry; no box may ask for confirmation.
  send({Event::alt('x'), Event::typed('x')});
  EXPECT_TRUE(app->ended());
  EXPECT_TRUE(messages().empty());
}

TEST_F(Form1Test, HelpAndReadingEntriesOpenTheirDocuments) {
  struct Case {
    // A pointer to member lets one loop click entries that are separate fields of the form.
    MenuItem Form1::*item;
    const char* file;
  };
  const Case cases[] = {
      {&Form1::Mprinciples, "DietPrin.Txt"},    {&Form1::Mreasons, "Reasons.Txt"},
      {&Form1::Mhomealone, "Diethome"},         {&Form1::Mfoodlog, "foodlog.txt"},
      {&Form1::Mfoodlist, "FoodList.All"},      {&Form1::Mdocdoc, "Dietall.Doc"},
      {&Form1::Mevaldoc, "Diettest.Doc"},       {&Form1::Mcalcacldoc, "Calcalc.Doc"},
      {&Form1::Mdietshopdoc, "Dietshop.Doc"},   {&Form1::Mwtlossdoc, "LossAvg.Doc"},
      {&Form1::Mgoaldoc, "Weight.Doc"},         {&Form1::Mlosscaldoc, "Calories.Doc"},
      {&Form1::Mprinciplesdoc, "DietPrin.Doc"}, {&Form1::Mreasonsdoc, "Reasons.Doc"},
      {&Form1::Mhelpheart, "Heart.Doc"},        {&Form1::MhomealoneDoc, "DietHome.Doc"},
      {&Form1::Mfoodlogdoc, "FoodLog.Doc"},     {&Form1::Mhelpconvert, "Convert.Doc"},
  };
  Form1& f = *app->find<Form1>();
  for (const Case& c : cases) {
    // The first line names its own file, so a viewer that opened another document would fail the
    // comparison below.
    writeFile(c.file, std::string("first line of ") + c.file + "\r\nsecond\r\n");
    app->guard([&] { (f.*c.item).click(); });
    EXPECT_EQ(DocFile, c.file);
    Doc1form* viewer = app->find<Doc1form>();
    ASSERT_NE(viewer, nullptr) << c.file;
    EXPECT_EQ(viewer->List1.item(0), std::string("first line of ") + c.file);
    EXPECT_EQ(app->activeForm(), viewer);
    // The viewer reads DocFile only while loading, so it must be unloaded for the next case to
    // list its own file.
    app->unload(*viewer);
  }
  // A document that could not be read would have left a box from the viewer's Load here.
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace tw
