/*
 * Draws the same picture twice, once with the bulk calls and once cell by cell or as a written-out
 * row, and compares the results. The two buffers of a pair start equal and get the same clip, so a
 * difference can only come from the drawing. The first test runs fills, frames and texts through a
 * table of clips; the second does the like for captions, their lengths and border titles.
 */
#include <gtest/gtest.h>

#include <string>

#include "facility/caption.h"
#include "facility/glyphs.h"
#include "facility/screen.h"

namespace tw {
namespace {

// Fills, text and frames write whole runs at a time: they must touch exactly the cells that
// writing each cell alone would, at every edge of the buffer and of the clip.
TEST(ScreenBuffer, BulkWritesTouchTheCellsThatOneAtATimeWould) {
  const Attr a{Colour::Yellow, Colour::Blue, Style::Plain};
  const Rect clips[] = {
      {0, 0, 80, 25}, {10, 3, 20, 5}, {-5, -5, 12, 9}, {70, 20, 30, 30}, {4, 4, 0, 3}};
  // Besides ordinary shapes there are an empty and a negative width, a rectangle wholly off the
  // buffer, and one that encloses it, so that its frame falls outside. {9, 2, 2, 2} covers columns
  // 9 to 10 and rows 2 to 3, so the clip at 10,3 lets just its bottom right corner through.
  const Rect rects[] = {{0, 0, 80, 25}, {-3, 2, 10, 4},  {75, 23, 10, 5},  {12, 4, 6, 2},
                        {5, 5, 0, 4},   {5, 5, -2, 3},   {-10, -10, 5, 5}, {79, 24, 1, 1},
                        {9, 2, 2, 2},   {-1, -1, 82, 27}};
  const struct {
    int x, y;
    std::string text;
  } texts[] = {{-4, 3, "clipped on the left"},
               {70, 24, "past the right edge"},
               {0, -1, "above"},
               {12, 4, "inside"},
               {30, 25, "below"},
               {-100, 5, "far left"},
               {11, 5, ""}};
  for (const Rect& clip : clips) {
    for (const Rect& r : rects) {
      ScreenBuffer bulk, single;
      bulk.setClip(clip);
      single.setClip(clip);
      bulk.fill(r, 'x', a);
      for (int y = r.top; y < r.bottom(); ++y)
        for (int x = r.left; x < r.right(); ++x) single.put(x, y, 'x', a);
      EXPECT_EQ(bulk, single) << "fill " << r.left << "," << r.top << " " << r.width << "x"
                              << r.height << " in clip " << clip.left << "," << clip.top;
      bulk.frame(r, true, a);
      // A frame needs two columns and two rows for its corners. For anything smaller the expected
      // buffer stays as the fill left it.
      if (r.width >= 2 && r.height >= 2) {
        for (int x = r.left; x < r.right(); ++x) {
          const bool left = x == r.left, right = x == r.right() - 1;
          single.put(x, r.top, left ? pc::kDTopLeft : right ? pc::kDTopRight : pc::kDHLine, a);
          single.put(x, r.bottom() - 1,
                     left    ? pc::kDBottomLeft
                     : right ? pc::kDBottomRight
                             : pc::kDHLine,
                     a);
        }
        for (int y = r.top + 1; y < r.bottom() - 1; ++y) {
          single.put(r.left, y, pc::kDVLine, a);
          single.put(r.right() - 1, y, pc::kDVLine, a);
        }
      }
      EXPECT_EQ(bulk, single) << "frame " << r.left << "," << r.top;
    }
    for (const auto& t : texts) {
      ScreenBuffer bulk, single;
      bulk.setClip(clip);
      single.setClip(clip);
      bulk.text(t.x, t.y, t.text, a);
      for (size_t i = 0; i < t.text.size(); ++i)
        single.put(t.x + static_cast<int>(i), t.y, static_cast<uint8_t>(t.text[i]), a);
      EXPECT_EQ(bulk, single) << "text at " << t.x << "," << t.y;
    }
    // Clearing takes the whole buffer, whatever the clip.
    ScreenBuffer cleared;
    cleared.setClip(clip);
    cleared.clear(a);
    for (int y = 0; y < cleared.height(); ++y)
      for (int x = 0; x < cleared.width(); ++x) ASSERT_EQ(cleared.at(x, y).bg, Colour::Blue);
  }
}

// Captions are measured and border titles drawn in place, without building their texts: the
// same lengths and cells as the texts would give, cut titles included.
TEST(ScreenBuffer, CaptionLengthsAndBorderTitlesMatchTheirTexts) {
  for (const char* caption : {"", "&", "&File", "E&xit\tF10", "a&&b", "Save &As...", "x&"})
    EXPECT_EQ(plainCaptionLength(caption), plainCaption(caption).size()) << caption;
  const Attr a{Colour::White, Colour::Blue, Style::Plain};
  // A caption drawn whole runs at a time matches one drawn a character at a time.
  const Attr access{Colour::Yellow, Colour::Blue, Style::Underline};
  for (const char* caption : {"&File", "E&xit\tF10", "a&&b&", "Save &As...", "&&&x", "plain"}) {
    for (int width : {0, 2, 4, 40}) {
      // Drawing starts at column -1 and the clip shows columns 1 to 6, so the caption loses its
      // first two characters and whatever follows its eighth.
      ScreenBuffer runs(12, 1), cells(12, 1);
      runs.setClip({1, 0, 6, 1});
      cells.setClip({1, 0, 6, 1});
      const int used = drawCaption(runs, -1, 0, caption, width, a, access);
      int col = 0;
      const std::string_view c = caption;
      for (size_t i = 0; i < c.size() && col < width && c[i] != '\t'; ++i) {
        // An ampersand steps on to the character after it and marks that one, unless it is a
        // second ampersand: "&&&x" gives a plain "&" and a marked "x". One at the very end has
        // nothing to mark and is drawn as itself.
        const bool marked = c[i] == '&' && i + 1 < c.size() && c[++i] != '&';
        cells.put(-1 + col++, 0, static_cast<uint8_t>(c[i]), marked ? access : a);
      }
      // Clipped columns count as used: "&File" in a width of 2 gives 2, though neither column is
      // inside the clip.
      EXPECT_EQ(used, col) << caption << " in " << width;
      EXPECT_EQ(runs, cells) << caption << " in " << width;
    }
  }
  // A title gets a blank on each side and must stay between the corners. " Ab " is 4 wide, so
  // centred in 20 it starts at (20 - 4) / 2 = 8; in a width of 8 just 6 cells are free, and "
  // Trimw" is left.
  const struct {
    Rect r;
    bool centred;
    const char* title;
    int x;
    std::string shown;
  } cases[] = {{{0, 0, 20, 3}, true, "Ab", 8, " Ab "},
               {{2, 0, 20, 3}, false, "Ab", 3, " Ab "},
               {{0, 0, 8, 3}, true, "Trimwell", 1, " Trimw"},
               {{0, 0, 12, 3}, true, "Trimwell", 1, " Trimwell "},
               {{0, 0, 11, 3}, false, "Trimwell", 1, " Trimwell"}};
  for (const auto& c : cases) {
    ScreenBuffer s(24, 3);
    drawBorderTitle(s, c.r, c.title, a, c.centred);
    std::string expected(24, ' ');
    expected.replace(static_cast<size_t>(c.x), c.shown.size(), c.shown);
    EXPECT_EQ(s.rowCodes(0), expected) << c.title << " in " << c.r.width;
  }
}

}  // namespace
}  // namespace tw
