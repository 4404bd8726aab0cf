// Message boxes: buttons by type, answers by key and mouse, icons, lines and
// wrapping, the title bar, drawing on top, and answers when input runs out.

#include "facility/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "facility/form.h"
#include "support/facility_test.h"

namespace tw {
namespace {

using testing::FacilityTest;

// A box drawn alone on a screen, to read its layout.
std::vector<std::string> drawnRows(const MessageBox& box) {
  // Drawn rows come back in the screen's one-byte character codes, so a byte offset into a row is
  // also a column of the box, counted from its left border.
  ScreenBuffer s;
  box.draw(s, defaultTheme());
  std::vector<std::string> rows;
  // bottom() is one past the last row, so the rows run from the top border through the bottom
  // border.
  for (int y = box.rect().top; y < box.rect().bottom(); ++y)
    rows.push_back(s.rowCodes(y).substr(static_cast<size_t>(box.rect().left),
                                        static_cast<size_t>(box.rect().width)));
  return rows;
}

// Each type is checked as a number, as named constants and as the buttons drawn. Button and icon
// parts add up: 33 is 1 for OK and Cancel plus 32 for the question icon, and 52 is 4 plus 48.
TEST(MessageBoxLayout, TheTypeGivesTheButtons) {
  using B = MsgButtons;
  using I = MsgIcon;
  struct Case {
    int type;
    MsgType named;
    std::vector<int> buttons;
    const char* shown;
  };
  const Case cases[] = {
      {0, B::OK, {kOK}, "OK"},
      {1, B::OKCancel, {kOK, kCancel}, "OK Cancel"},
      {3, B::YesNoCancel, {kYes, kNo, kCancel}, "Yes No Cancel"},
      {4, B::YesNo, {kYes, kNo}, "Yes No"},
      {33, B::OKCancel | I::Question, {kOK, kCancel}, "OK Cancel"},
      {52, B::YesNo | I::Exclamation, {kYes, kNo}, "Yes No"},
      {64, I::Information, {kOK}, "OK"},
      {7, B::OK, {kOK}, "OK"},  // no such buttons: OK alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(MsgType::fromCode(c.type), c.named);
    // 7 turns into plain OK, whose code is 0, so this one cannot convert back to the number it
    // came from.
    if (c.type != 7) {
      EXPECT_EQ(c.named.code(), c.type);
    }
    MessageBox box("Save the list?", c.named, "Trimwell");
    std::vector<int> numbers;
    for (MsgAnswer b : box.buttons()) numbers.push_back(static_cast<int>(b));
    EXPECT_EQ(numbers, c.buttons);
    // The last row is the bottom border and the one above it holds the buttons, hence height - 2.
    // Reading word by word drops the padding, and the loop below drops the frame's 0xBA bars, so
    // only the captions remain, one space apart.
    std::istringstream buttons(drawnRows(box)[static_cast<size_t>(box.rect().height - 2)]);
    std::string words;
    for (std::string w; buttons >> w;)
      if (w != "\xBA") words += (words.empty() ? "" : " ") + w;
    EXPECT_EQ(words, c.shown);
  }
}

TEST(MessageBoxLayout, IconsLinesWrappingAndTitle) {
  struct Case {
    int type;
    const char* icon;  // drawn left of the text, or nullptr
  };
  const Case cases[] = {{16, " X "}, {32, " ? "},  {48, " ! "},
                        {64, " i "}, {0, nullptr}, {1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MessageBox box("Hello", MsgType::fromCode(c.type), "");
    // Row 0 is the border and the text starts in row 2. An icon takes columns 2 to 4 and moves the
    // text from column 2 to column 6.
    auto rows = drawnRows(box);
    if (c.icon != nullptr) {
      EXPECT_EQ(rows[2].substr(2, 3), c.icon);
      EXPECT_EQ(rows[2].substr(6, 5), "Hello");
    } else {
      EXPECT_EQ(rows[2].substr(2, 5), "Hello");
    }
  }

  // The blank line in the middle is kept, but the line break at the very end adds no empty line.
  MessageBox lines("First line\r\nSecond line\r\n\r\nAfter a blank\r\n", {}, "");
  EXPECT_EQ(lines.lines(),
            (std::vector<std::string>{"First line", "Second line", "", "After a blank"}));

  std::string sentence;
  for (int i = 0; i < 12; ++i) sentence += "calories ";  // 108 characters
  MessageBox wrapped(sentence, MsgIcon::Information, "");
  ASSERT_GE(wrapped.lines().size(), 2u);
  std::string joined;
  for (const auto& l : wrapped.lines()) {
    EXPECT_LE(l.size(), 60u);
    // Trailing blanks are cut and one space is put back, so the comparison holds whether or not a
    // wrapped line keeps the space it was broken at.
    joined += l.substr(0, l.find_last_not_of(' ') + 1) + " ";
  }
  EXPECT_EQ(joined, sentence);  // broken between words, none lost
  EXPECT_LE(wrapped.rect().right(), kScreenWidth);

  // No title: the top border is a plain line; a title is centred in it.
  auto untitled = drawnRows(MessageBox("x", {}, ""))[0];
  // The search starts after the left corner, so the first character that is not a horizontal line
  // must be the right corner.
  EXPECT_EQ(untitled.find_first_not_of(static_cast<char>(205), 1), untitled.size() - 1);
  auto titled = drawnRows(MessageBox("x", {}, "Trimwell"))[0];
  const int at = static_cast<int>(titled.find(" Trimwell "));
  ASSERT_GE(at, 0);
  // The title with its two spaces is 10 wide. In a row of 21 with the title at 5, the gaps are 4
  // and 21 - 1 - 15 = 5; an odd remainder leaves them one apart.
  const int leftGap = at - 1, rightGap = static_cast<int>(titled.size()) - 1 - (at + 10);
  EXPECT_LE(std::abs(leftGap - rightGap), 1);
}

class MessageBoxTest : public FacilityTest {};

TEST_F(MessageBoxTest, KeysAnswer) {
  struct Case {
    int type;
    std::vector<Event> keys;
    int answer;
  };
  const Event enter = key(Key::Enter), esc = key(Key::Escape), tab = key(Key::Tab);
  auto ch = [](char c) { return Event::typed(static_cast<uint8_t>(c)); };
  // Esc gives Cancel if there is one, else No, else OK. Letters of no button are passed over, Tab
  // goes round past the last button, and BackTab from the first lands on the last.
  const Case cases[] = {
      {0, {enter}, kOK},
      {0, {esc}, kOK},
      {0, {ch('c'), ch('n'), ch('o')}, kOK},
      {1, {enter}, kOK},
      {1, {esc}, kCancel},
      {1, {tab, enter}, kCancel},
      {1, {tab, tab, enter}, kOK},
      {1, {ch('c')}, kCancel},
      {1, {ch('O')}, kOK},
      {33, {ch('C')}, kCancel},
      {4, {enter}, kYes},
      {4, {esc}, kNo},
      {4, {tab, enter}, kNo},
      {4, {ch('n')}, kNo},
      {4, {ch('o'), ch('Y')}, kYes},
      {52, {key(Key::BackTab), ch(' ')}, kNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " answer " << c.answer);
    // The keys are queued first because msgBox returns only once the box is answered.
    for (const Event& e : c.keys) backend.push(e);
    EXPECT_EQ(app->msgBox("Question", MsgType::fromCode(c.type), "Title"), c.answer);
    EXPECT_TRUE(backend.scriptDone());  // the box took exactly its keys
    EXPECT_EQ(messages().back().answer, c.answer);
  }
}

TEST_F(MessageBoxTest, AClickOnAButtonAnswers) {
  struct Case {
    int type;
    const char* button;
    int answer;
  };
  const Case cases[] = {{0, "OK", kOK},   {1, "OK", kOK}, {1, "Cancel", kCancel},
                        {4, "Yes", kYes}, {4, "No", kNo}, {52, "No", kNo}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The probe needs the same text, type and title as the box shown below, since its layout
    // supplies the click position.
    MessageBox probe("Question", MsgType::fromCode(c.type), "");
    const int y = probe.rect().bottom() - 2;
    ScreenBuffer s;
    probe.draw(s, defaultTheme());
    // The probe is alone on this screen, so the first match in the row is the button's caption and
    // its offset is the screen column.
    const int x = static_cast<int>(s.rowCodes(y).find(c.button));
    // A click elsewhere in the box does nothing; the next one hits the button.
    backend.push({click(probe.rect().left + 1, probe.rect().top + 1), click(x, y)});
    EXPECT_EQ(app->msgBox("Question", MsgType::fromCode(c.type), ""), c.answer);
    EXPECT_TRUE(backend.scriptDone());
  }
}

// The window fills a row with # under the place where the box appears, so that anything showing
// through the box can be found.
struct Behind : Form {
  Behind()
      : Form({.name = "Behind",
              .top = 5,
              .left = 10,
              .height = 14,
              .width = 60,
              .caption = "Behind"}) {}
  TextBox Text1{this,
                {.name = "Text1",
                 .top = 5,
                 .left = 0,
                 .height = 1,
                 .width = 58,
                 .caption = "####################################################"}};
};

TEST_F(MessageBoxTest, TheBoxIsDrawnOnTopWithTheCursorOnTheFocusedButton) {
  app->show<Behind>();
  // Tab moves from OK to Cancel and Enter chooses it, which leaves a screen drawn between the two
  // keys to look at.
  backend.push({key(Key::Tab), key(Key::Enter)});
  const MsgType question = MsgButtons::OKCancel | MsgIcon::Question;
  EXPECT_EQ(app->msgBox("Print the list?\r\nThe printer must be ready.", question, "Print"),
            kCancel);
  // The last screen shown is the box after Tab, before Enter.
  const ScreenBuffer& s = backend.lastScreen();
  const std::string text = s.toText();
  EXPECT_NE(text.find("Print the list?"), std::string::npos);
  EXPECT_NE(text.find("The printer must be ready."), std::string::npos);
  // Built with the same arguments as the box shown, to learn which rectangle it covered.
  MessageBox probe("Print the list?\r\nThe printer must be ready.", question, "Print");
  const Rect r = probe.rect();
  for (int y = r.top; y < r.bottom(); ++y)
    EXPECT_EQ(
        s.rowCodes(y).substr(static_cast<size_t>(r.left), static_cast<size_t>(r.width)).find('#'),
        std::string::npos);
  const Cursor& c = backend.lastCursor();
  EXPECT_TRUE(c.visible);
  // The cursor stands on the first letter of the focused button's caption, not on the padding
  // before it.
  EXPECT_EQ(s.rowCodes(c.y).substr(static_cast<size_t>(c.x), 6), "Cancel");
  // Once answered, the box is gone from the screen.
  EXPECT_EQ(screenText().find("Print the list?"), std::string::npos);
}

// When input ends, a waiting box answers as Esc would, so a test cannot hang.
TEST(MessageBoxInputEnds, AnswersCancelNoOrOK) {
  struct Case {
    int type;
    int answer;
  };
  const Case cases[] = {{0, kOK}, {1, kCancel}, {4, kNo}, {33, kCancel}, {52, kNo}, {16, kOK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // No events are queued, so input has already ended when the first box opens. Each case gets
    // its own backend and App, so none starts from the state another left.
    testing::HeadlessBackend backend;
    testing::PrinterCapture printer;
    // Declared last, the App is destroyed first, while the backend and printer it was given still
    // exist.
    App app(backend, printer.factory());
    // The program's own runner: the nested loop.
    EXPECT_EQ(app.msgBox("Waiting", MsgType::fromCode(c.type), ""), c.answer);
    // Every later box answers at once the same way.
    EXPECT_EQ(app.msgBox("Again", MsgType::fromCode(c.type), ""), c.answer);
  }
}

}  // namespace
}  // namespace tw
