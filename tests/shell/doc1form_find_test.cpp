// Finding in the viewer: the document is looked through where it lies, and finds what a
// list of the same lines finds, whatever ends its lines; the prompt and a found word,
// scrolled into view and marked, as the screen shows them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facility/input_box.h"
#include "shell/doc1form.h"
#include "support/window_test.h"

namespace tw {
namespace {

using testing::expectGolden;

struct PlainList : Form {
  PlainList() : Form({.name = "PlainList", .height = 10, .width = 40}) {}
  ListBox List1{this, {.name = "List1", .top = 0, .left = 0, .height = 5, .width = 30}};
};

class Doc1formFindTest : public testing::WindowTest {
 protected:
  Doc1form& open(const std::string& file, const std::string& bytes) {
    writeFile(file, bytes);
    return showDocument(*app, file);
  }
  // A long document: a word of its own on line 512 past column 75, and again on 530.
  static std::string longDocument() {
    std::string doc;
    for (int i = 0; i < 600; ++i) {
      std::string line = "Line " + std::to_string(i) + ": water, fruit and vegetables fill you up.";
      if (i == 512 || i == 530) line += std::string(40, ' ') + "Watch the sodium in canned soup.";
      doc += line + "\r\n";
    }
    return doc;
  }
  // Which cells of a window image hold the found text ('^') and the rest of the selected
  // line ('-'), for the rows that have any.
  std::string marks(const ScreenBuffer& image) const {
    const Theme& t = app->theme();
    auto is = [](const Cell& c, Attr a) {
      return c.fg == a.fg && c.bg == a.bg && c.style == a.style;
    };
    std::string out;
    for (int y = 0; y < image.height(); ++y) {
      std::string row;
      for (int x = 0; x < image.width(); ++x) {
        const Cell& c = image.at(x, y);
        row += is(c, t.listMatch) ? '^' : is(c, t.listSelected) ? '-' : ' ';
      }
      row.erase(row.find_last_not_of(' ') + 1);
      if (!row.empty()) out += "row " + std::to_string(y) + ": " + row + "\n";
    }
    return out;
  }
};

TEST_F(Doc1formFindTest, TheMappedDocumentFindsWhatAListOfItsLinesFinds) {
  // Every kind of line end, blank lines, a last line without its end, PC characters.
  const std::string bytes =
      "Oat bran\r\nrolled OATS\nsteel-cut oats\r\r\nOATMEAL\r\n\n\ncaf\x82 au lait\rCAF\x90\r\n"
      "oat\r\n\r\noa\r\nt\r\nthe end oat";
  Doc1form& viewer = open("Oats.Doc", bytes);
  PlainList& plain = app->get<PlainList>();
  for (int i = 0; i < viewer.List1.listCount(); ++i) plain.List1.addItem(viewer.List1.item(i));
  ASSERT_EQ(plain.List1.listCount(), 14);
  for (const char* text : {"oat", "OATS", "t", "caf\x82", "\x90", "end oat", "oa", "zzz", "oat\r\n",
                           "oa\r\nt", "\r", "n\n"}) {
    for (bool backwards : {false, true}) {
      for (int from = -1; from < plain.List1.listCount(); ++from) {
        SCOPED_TRACE(::testing::Message()
                     << "'" << text << "' from " << from << (backwards ? " backwards" : ""));
        viewer.List1.setListIndex(from);
        plain.List1.setListIndex(from);
        EXPECT_EQ(viewer.List1.find(text, backwards), plain.List1.find(text, backwards));
        EXPECT_EQ(viewer.List1.listIndex(), plain.List1.listIndex());
        EXPECT_EQ(viewer.List1.marked().has_value(), plain.List1.marked().has_value());
        if (viewer.List1.marked()) {
          EXPECT_EQ(viewer.List1.marked()->column, plain.List1.marked()->column);
        }
      }
    }
  }
}

TEST_F(Doc1formFindTest, AWordFarDownAndFarRightIsSelectedShownAndMarked) {
  Doc1form& viewer = open("Long.Doc", longDocument());
  scriptAnswers({"SODIUM"});
  send({Event::ctrl('f')});
  ASSERT_EQ(viewer.List1.listIndex(), 512);
  EXPECT_EQ(viewer.List1.topIndex(), 512 - 20);
  EXPECT_GT(viewer.List1.horizontalOffset(), 0);
  expectGolden("viewer_found", imageText(viewer) + marks(imageOf(viewer)));

  send({key(Key::F3)});
  EXPECT_EQ(viewer.List1.listIndex(), 530);
  send({key(Key::F3, Mod::Shift)});
  EXPECT_EQ(viewer.List1.listIndex(), 512);
}

TEST_F(Doc1formFindTest, ThePromptOffersTheLastText) {
  open("Long.Doc", longDocument());
  scriptAnswers({"sodium"});
  send({Event::ctrl('f')});
  // The next Ctrl+F waits in the program's own loop, drawn over the viewer, until Esc.
  send({Event::ctrl('f'), key(Key::Escape)});
  const InputBox box("Find what:", "Find", "sodium");
  expectGolden("find_prompt", backend.lastScreen().toText(box.rect()) + "\n");
  EXPECT_EQ(messages().back().given, "sodium");
  EXPECT_EQ(messages().back().answer, MsgAnswer::Cancel);
}

}  // namespace
}  // namespace tw
