/*
 * Runs the bytes of the screen writer through a small model of a terminal and compares what that
 * shows with the screen that was meant. Where a fixture joins the two, its update feeds the bytes
 * straight on, so both stay in step from frame to frame. Thrift, such as sending just the changes,
 * repeating runs and scrolling, is checked on the bytes themselves. The line drawing test looks at
 * bytes alone, since the model takes no escape sequences but CSI ones.
 */
#include "facility/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "facility/glyphs.h"

namespace tw {
namespace {

// A terminal that understands what ansiCodes() sends: an xterm with deferred wrap and
// background-colour erase. It checks the writer's bytes by their effect.
class Terminal {
 public:
  struct Shown {
    char32_t ch = U' ';
    Look look;
  };
  Terminal(int rows, int cols)
      : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows * cols)) {}

  // Splits the bytes into CSI sequences, carriage returns, backspaces and UTF-8 characters:
  // "\x1b[93;44mx" becomes csi("93;44", 'm') and then put('x'). A failed ASSERT returns from the
  // function it stands in, so a failure inside put() or csi() is recorded but the feeding goes on.
  void feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences are expected";
        size_t j = i + 2;
        while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7e)) ++j;
        ASSERT_LT(j, bytes.size());
        csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
      } else if (b == '\r') {
        x_ = 0;
        pending_ = false;
        ++i;
      } else if (b == '\b') {
        x_ = std::max(0, x_ - 1);
        pending_ = false;
        ++i;
      } else {
        ASSERT_GE(b, 0x20) << "a control byte reached the terminal";
        // The lead byte gives the length, and each further byte adds six bits: e2 95 90 starts as
        // 2, becomes 95 and ends as 2550 (all hex), the double horizontal line.
        const size_t length = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
        char32_t ch = length == 1 ? b : b & (0x7f >> length);
        for (size_t k = 1; k < length; ++k)
          ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3f);
        put(ch);
        i += length;
      }
    }
  }

  const Shown& at(int x, int y) const { return cells_[static_cast<size_t>(y * cols_ + x)]; }
  int x() const { return x_; }
  int y() const { return y_; }
  bool cursorShown() const { return cursor_; }

 private:
  // A glyph in the last column leaves the cursor there with a wrap pending, which is carried out
  // just before the next glyph. So the bottom right cell can be written without a scroll, and it
  // is a further glyph that fails here.
  void put(char32_t ch) {
    if (pending_) {
      ASSERT_LT(y_ + 1, rows_) << "the screen would scroll";
      x_ = 0;
      ++y_;
      pending_ = false;
    }
    cells_[static_cast<size_t>(y_ * cols_ + x_)] = {ch, pen_};
    last_ = ch;
    if (x_ == cols_ - 1)
      pending_ = true;
    else
      ++x_;
  }

  // The rows of the scroll region move one place up (forward) or down; the row that comes in
  // is blank in the pen's background.
  void scrollRegion(bool forward) {
    auto row = [&](int y) { return cells_.begin() + y * cols_; };
    // Source and target rows overlap, so moving down has to copy from the last row backwards, or
    // the top row would be smeared over the region.
    if (forward)
      std::copy(row(top_ + 1), row(bottom_ + 1), row(top_));
    else
      std::copy_backward(row(top_), row(bottom_), row(bottom_ + 1));
    std::fill(row(forward ? bottom_ : top_), row(forward ? bottom_ : top_) + cols_,
              Shown{U' ', Look{Look::kNone, pen_.bg, 0}});
  }

  void csi(const std::string& text, char final) {
    std::vector<int> p;
    if (text == "?25") {
      cursor_ = final == 'h';
      return;
    }
    size_t start = 0;
    // Running while start equals the size gives an empty text one parameter of 0, which is how
    // "\x1b[m" resets the pen.
    while (start <= text.size()) {
      size_t end = text.find(';', start);
      if (end == std::string::npos) end = text.size();
      p.push_back(end > start ? std::stoi(text.substr(start, end - start)) : 0);
      start = end + 1;
    }
    // Missing and zero parameters both take the default, so "\x1b[H" goes to the top left and
    // "\x1b[8;31H" to row 7, column 30, counted from 0.
    auto arg = [&](size_t k, int def) { return k < p.size() && p[k] != 0 ? p[k] : def; };
    // A colour change between the last glyph of a row and the next one must not lose the pending
    // wrap; the other sequences handled below cancel it.
    pending_ = final == 'm' ? pending_ : false;
    switch (final) {
      case 'H':
        y_ = arg(0, 1) - 1;
        x_ = arg(1, 1) - 1;
        break;
      case 'C':
        x_ = std::min(cols_ - 1, x_ + arg(0, 1));
        break;
      case 'G':
        x_ = arg(0, 1) - 1;
        break;
      case 'J':
        for (auto& c : cells_) c = {U' ', Look{Look::kNone, pen_.bg, 0}};
        break;
      case 'b':
        for (int k = 0; k < arg(0, 1); ++k) put(last_);
        break;
      case 'r':
        top_ = arg(0, 1) - 1;
        bottom_ = arg(1, rows_) - 1;
        x_ = y_ = 0;
        break;
      case 'S':
      case 'T':
        for (int k = 0; k < arg(0, 1); ++k) scrollRegion(final == 'S');
        break;
      case 'm':
        // Codes apply from left to right, so a 0 clears what came before it and not what follows.
        // Colours are kept as 0 to 15, the bright ones 8 higher: 93 gives foreground 93 - 90 + 8 =
        // 11.
        for (int v : p) {
          if (v == 0) pen_ = Look{};
          if (v == 1) pen_.attrs |= Look::kBold;
          if (v == 4) pen_.attrs |= Look::kUnderline;
          if (v == 7) pen_.attrs |= Look::kReverse;
          if (v == 24) pen_.attrs &= static_cast<uint8_t>(~Look::kUnderline);
          if (v >= 30 && v <= 37) pen_.fg = static_cast<uint8_t>(v - 30);
          if (v >= 90 && v <= 97) pen_.fg = static_cast<uint8_t>(v - 90 + 8);
          if (v >= 40 && v <= 47) pen_.bg = static_cast<uint8_t>(v - 40);
          if (v >= 100 && v <= 107) pen_.bg = static_cast<uint8_t>(v - 100 + 8);
        }
        break;
      default:
        FAIL() << "unexpected CSI " << text << final;
    }
  }

  int rows_, cols_;
  std::vector<Shown> cells_;
  int x_ = 0, y_ = 0;
  // Both ends belong to the region, counted from 0. rows_ is declared earlier and so is already
  // set when bottom_ is initialised from it.
  int top_ = 0, bottom_ = rows_ - 1;
  bool pending_ = false, cursor_ = true;
  Look pen_;
  char32_t last_ = U' ';
};

// What the terminal shows matches the screen: every glyph, and every look except the
// foreground of blanks, which nothing draws.
void expectShows(const Terminal& term, const ScreenWriter& writer, const ScreenBuffer& screen) {
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      const Cell& cell = screen.at(x, y);
      const Look want = writer.lookOf(cell);
      const Terminal::Shown& got = term.at(x, y);
      ASSERT_EQ(got.ch, pcToUnicode(cell.code)) << "at " << x << "," << y;
      if (got.ch == U' ' && !(want.attrs & (Look::kUnderline | Look::kReverse))) {
        ASSERT_EQ(got.look.bg, want.bg) << "at " << x << "," << y;
      } else {
        ASSERT_EQ(got.look, want) << "at " << x << "," << y;
      }
    }
  }
}

struct Fixture {
  explicit Fixture(int rows = 25, int cols = 80, bool colour = true, bool sixteen = true)
      : term(rows, cols), writer(ansiCodes(), true, colour, sixteen) {
    writer.setSize(rows, cols);
  }
  std::string update(const ScreenBuffer& screen, Cursor cursor = {}) {
    std::string out;
    writer.update(screen, cursor, out);
    term.feed(out);
    return out;
  }
  Terminal term;
  ScreenWriter writer;
};

TEST(ScreenWriter, RandomScreensArriveIntact) {
  std::mt19937 random(7);
  for (bool colour : {true, false}) {
    Fixture f(25, 80, colour);
    ScreenBuffer screen;
    for (int frame = 0; frame < 60; ++frame) {
      // A few rectangles of random glyphs and colours, like windows and boxes opening.
      for (int k = 0; k < 1 + static_cast<int>(random() % 4); ++k) {
        // May reach past the right and bottom edges, where put() has to drop the cells. The loop
        // draws its bound anew before each pass, which gives one to four rectangles.
        const Rect r{static_cast<int>(random() % 80), static_cast<int>(random() % 25),
                     1 + static_cast<int>(random() % 40), 1 + static_cast<int>(random() % 12)};
        const Attr a{static_cast<Colour>(random() % 16), static_cast<Colour>(random() % 16),
                     static_cast<Style>(random() % 8)};
        const int kind = static_cast<int>(random() % 3);
        for (int y = r.top; y < r.bottom(); ++y)
          for (int x = r.left; x < r.right(); ++x)
            screen.put(x, y,
                       kind == 0   ? ' '
                       : kind == 1 ? pc::kDHLine
                                   : static_cast<uint8_t>(random() % 256),
                       a);
      }
      const Cursor cursor{static_cast<int>(random() % 80), static_cast<int>(random() % 25),
                          random() % 2 == 0};
      f.update(screen, cursor);
      ASSERT_NO_FATAL_FAILURE(expectShows(f.term, f.writer, screen)) << "frame " << frame;
      // The terminal backend repaints from the writer's own copy of the screen.
      ASSERT_EQ(f.writer.lastScreen(), screen) << "frame " << frame;
      if (cursor.visible) {
        EXPECT_EQ(f.term.x(), cursor.x);
        EXPECT_EQ(f.term.y(), cursor.y);
      }
      EXPECT_EQ(f.term.cursorShown(), cursor.visible);
      // The terminal keeps its contents here, so the next frame must come out right over whatever
      // it still shows.
      if (frame % 20 == 19) f.writer.forget();
    }
  }
}

TEST(ScreenWriter, SendsOnlyWhatChanged) {
  Fixture f;
  ScreenBuffer screen;
  screen.fill({10, 5, 30, 3}, ' ', {Colour::White, Colour::Black});
  screen.text(12, 6, "1400", {Colour::White, Colour::Black});
  f.update(screen, {16, 6, true});
  // Nothing changed: nothing sent.
  EXPECT_EQ(f.update(screen, {16, 6, true}), "");
  // A character typed at the caret: the glyph alone; the cursor moves on by itself.
  screen.put(16, 6, '5', {Colour::White, Colour::Black});
  // The cursor was left at column 16, just after "1400", and the pen still has the right colours,
  // so neither a move nor a colour is sent.
  EXPECT_EQ(f.update(screen, {17, 6, true}), "5");
  // A cell elsewhere: one move, one colour change, the glyph, and the cursor back.
  screen.put(30, 7, 'x', {Colour::Yellow, Colour::Blue});
  // Positions are sent counted from 1: column 30, row 7 becomes 8;31, and the caret at 17,6
  // becomes 7;18.
  EXPECT_EQ(f.update(screen, {17, 6, true}), "\x1b[8;31H\x1b[93;44mx\x1b[7;18H");
  // The cursor alone.
  EXPECT_EQ(f.update(screen, {17, 6, false}), "\x1b[?25l");
}

TEST(ScreenWriter, RepeatsRunsAndLeavesTheLastCellOfAScrollingTerminal) {
  Fixture f(3, 10);
  ScreenBuffer screen(10, 3);
  f.update(screen);
  screen.fill({0, 1, 10, 1}, pc::kDHLine, {Colour::White, Colour::Blue});
  const std::string out = f.update(screen);
  EXPECT_NE(out.find("\xe2\x95\x90\x1b[9b"), std::string::npos) << out;
  EXPECT_NO_FATAL_FAILURE(expectShows(f.term, f.writer, screen));

  TerminalCodes codes = ansiCodes();
  // With this set, the writer must leave the bottom right cell unsent, even though the screen has
  // a glyph there.
  codes.wrapHazard = true;
  ScreenWriter hazard(codes, true, true, true);
  hazard.setSize(3, 10);
  std::string bytes;
  screen.put(9, 2, 'Z', {Colour::White, Colour::Blue});
  hazard.update(screen, {}, bytes);
  EXPECT_EQ(bytes.find('Z'), std::string::npos);
}

// A window over the desktop, as at start-up: the desktop shows only in strips at the sides,
// the window's blank interior is most of the screen. Cleared in the desktop's colour, the
// interior goes out in a few repeated runs; without repeats, clearing in the interior's
// colour leaves less. Either way the screen arrives whole.
TEST(ScreenWriter, ClearsAFreshScreenInTheColourThatLeavesLessToSend) {
  ScreenBuffer screen;
  screen.clear({Colour::LightGray, Colour::Black});
  // This is 74 x 21 = 1554 of the 2000 cells, so clearing in blue leaves fewer cells to write, yet
  // black wins once long blank runs cost a few bytes each.
  screen.fill({3, 2, 74, 21}, ' ', {Colour::White, Colour::Blue});
  for (int y = 4; y < 20; y += 2)
    screen.text(10, y, "Lose the weight you want", {Colour::White, Colour::Blue});
  // Returns what was sent before the clear; its last colour code names the background cleared in,
  // 40 for black and 44 for blue. Without a clear it is empty, and the check on its ending fails.
  auto clearedIn = [](const std::string& out) {
    const size_t clear = out.find("\x1b[H\x1b[2J");
    return clear == std::string::npos ? std::string() : out.substr(0, clear);
  };
  for (bool repeats : {true, false}) {
    TerminalCodes codes = ansiCodes();
    if (!repeats) codes.repeat = nullptr;
    ScreenWriter writer(codes, true, true, true);
    writer.setSize(25, 80);
    Terminal term(25, 80);
    std::string out;
    writer.update(screen, {}, out);
    term.feed(out);
    EXPECT_NO_FATAL_FAILURE(expectShows(term, writer, screen));
    EXPECT_TRUE(clearedIn(out).ends_with(repeats ? "40m" : "44m"))
        << (repeats ? "with" : "without") << " repeats: " << out.substr(0, 40);
  }
}

// A document in a frame, with lines a row apart on the terminal, moved by whole rows.
TEST(ScreenWriter, ScrollsABandOfRowsInsteadOfSendingThem) {
  auto page = [](int first) {
    ScreenBuffer screen;
    screen.fill({0, 0, 80, 25}, pc::kLightShade, {Colour::Blue, Colour::Cyan});
    screen.fill({5, 2, 70, 20}, ' ', {Colour::Black, Colour::White});
    for (int y = 2; y < 22; ++y) {
      screen.put(5, y, pc::kDVLine, {Colour::Black, Colour::White});
      screen.put(74, y, pc::kDVLine, {Colour::Black, Colour::White});
    }
    const std::string words = "calories of the meal, protein and fat, walked slowly, water ";
    for (int y = 3; y < 21; ++y) {
      const int line = first + y;
      screen.text(7, y,
                  std::to_string(line) + " " + words.substr(static_cast<size_t>(line * 7 % 40)),
                  {Colour::Black, Colour::White});
    }
    screen.text(0, 24, "Line " + std::to_string(first), {Colour::White, Colour::Black});
    return screen;
  };
  // Text fills the 18 rows from 3 to 20. A shift of 5 keeps 13 of them, while 18 or 40 leaves no
  // line in common and so nothing to gain from a scroll.
  const struct {
    int shift;
    bool scrolls;
  } cases[] = {{1, true}, {-1, true}, {3, true}, {-5, true}, {18, false}, {-40, false}};
  for (const auto& c : cases) {
    for (bool lacksRegion : {false, true}) {
      TerminalCodes codes = ansiCodes();
      if (lacksRegion) codes.scrollRegion = nullptr;
      Fixture f;
      f.writer = ScreenWriter(codes, true, true, true);
      // The new writer has not been given the size that the fixture set on the old one, so it is
      // set again before the first update.
      f.writer.setSize(25, 80);
      f.update(page(100));
      const ScreenBuffer next = page(100 + c.shift);
      const std::string out = f.update(next, {8, 4, true});
      ASSERT_NO_FATAL_FAILURE(expectShows(f.term, f.writer, next)) << c.shift;
      EXPECT_EQ(f.term.x(), 8);
      EXPECT_EQ(f.term.y(), 4);
      // Setting the region back to all 25 rows is taken as the sign that a scroll was used.
      const bool scrolled = out.find("\x1b[1;25r") != std::string::npos;
      EXPECT_EQ(scrolled, c.scrolls && !lacksRegion) << c.shift << " " << out;
      if (scrolled) {
        // Allows 90 bytes for each row of the shift plus 100 for the rest: a shift of 3 must stay
        // below 370.
        EXPECT_LT(out.size(), 90u * static_cast<size_t>(std::abs(c.shift)) + 100) << c.shift;
      }
      // The next change is sent against what the terminal now shows.
      const ScreenBuffer after = page(100 + 2 * c.shift);
      f.update(after);
      ASSERT_NO_FATAL_FAILURE(expectShows(f.term, f.writer, after)) << c.shift;
    }
  }
}

TEST(ScreenWriter, EightColourTerminalsShowBrightAsBold) {
  ScreenWriter writer(ansiCodes(), true, true, false);
  const Look look = writer.lookOf(Cell{'a', Colour::Yellow, Colour::LightBlue, Style::Plain});
  EXPECT_EQ(look.fg, 3);  // yellow is bright brown, ANSI order
  EXPECT_EQ(look.bg, 4);  // light blue loses its brightness on the background
  EXPECT_EQ(look.attrs, Look::kBold);
  ScreenWriter mono(ansiCodes(), true, false, false);
  const Look plain =
      mono.lookOf(Cell{'a', Colour::White, Colour::Blue, Style::Reverse | Style::Underline});
  EXPECT_EQ(plain.fg, Look::kNone);
  // White brings no bold without colour: just the cell's own styles get through.
  EXPECT_EQ(plain.attrs, Look::kReverse | Look::kUnderline);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST(ScreenWriter, FramesGoThroughTheLineDrawingSetWithoutUtf8) {
  TerminalCodes codes = ansiCodes();
  codes.enterLines = "\x1b(0";
  codes.exitLines = "\x1b(B";
  codes.lineChars['q'] = 'q';
  ScreenWriter writer(codes, false, true, true, true);
  writer.setSize(1, 4);
  ScreenBuffer screen(4, 1);
  screen.text(0, 0,
              std::string{static_cast<char>(pc::kHLine), static_cast<char>(pc::kDHLine), 'A',
                          static_cast<char>(pc::kTopLeft)},
              {});
  std::string out;
  writer.update(screen, {}, out);
  // Both lines from the set (double ones as single); the corner, which the set lacks
  // here, as its ASCII stand-in.
  EXPECT_NE(out.find("\x1b(0qq\x1b(BA+"), std::string::npos) << out;
  out.clear();
  writer.leave(out);
  // The line drawing set was already left before the "A", so just the look is reset.
  EXPECT_EQ(out, "\x1b[m");
}

}  // namespace
}  // namespace tw
