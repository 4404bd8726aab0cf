#pragma once
// The output side of the terminal: keeps what the terminal shows and turns each new
// logical screen into the fewest bytes it can find, gathered for one write. Only cells
// that differ are sent; the cursor takes the cheapest move the terminal offers, colours
// and attributes change only where they differ from the cell written before, and runs of
// one glyph use the terminal's repeat where it has one.
//
//   ScreenWriter writer(terminfoCodes(), unicode, colour, sixteen);
//   writer.setSize(rows, cols);
//   std::string out;
//   writer.update(screen, cursor, out);   // then write(out) once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "facility/screen.h"

namespace tw {

// The escape sequences the writer uses, as the terminal's description gives them.
// Empty strings and functions are capabilities the terminal lacks.
struct TerminalCodes {
  std::function<std::string(int row, int col)> cursorTo;  // absolute move, 0-based; required
  std::function<std::string(int col)> column;             // to a column of the same row
  std::function<std::string(int n)> forward;              // n columns right
  std::string forwardOne;                                 // one column right
  std::string backOne;                                    // one column left
  std::string carriageReturn;                             // to column 0
  // What repeats the glyph just written so that `count` cells in all hold it; the glyph
  // itself is written before it.
  std::function<std::string(int count)> repeat;
  bool repeatWide = false;                      // the repeat holds for glyphs beyond ASCII too
  std::string reset, bold, underline, reverse;  // attributes
  std::function<std::string(int colour)> foreground, background;  // 0-15 ANSI order
  std::string showCursor, hideCursor;
  // The terminal's line-drawing set: what enters and leaves it, and the character to send
  // there for each VT100 line-drawing letter (0 where it has none).
  std::string enterLines, exitLines;
  std::array<char, 128> lineChars{};
  std::string clear;            // blanks the screen, cursor home
  bool erasesInColour = false;  // a clear leaves the background colour in force
  bool autoWrap = false;        // a glyph in the last column takes the cursor to the next row
  bool wrapHazard = false;      // writing the last cell of the screen would scroll it

  // Scrolling a band of rows: what sets the scroll region (rows top to bottom, 0-based), and
  // what scrolls it forward (up) and back (down) by one row or by n rows with the cursor at
  // its bottom or top row. The writer scrolls only with a region and a way each direction.
  std::function<std::string(int top, int bottom)> scrollRegion;
  std::string scrollForwardOne, scrollBackOne;
  std::function<std::string(int n)> scrollForward, scrollBack;

  // When the attribute and colour codes are all ECMA-48 SGR sequences, their parameters,
  // so that one change is one sequence (ESC [ 0;1;37;44m). Empty otherwise.
  bool sgr = false;
  std::array<std::string, 16> foregroundParams, backgroundParams;
  std::string underlineOffParam;  // the terminal's end of underlining (24), if it has one
};

// The codes of an ANSI (xterm-like) terminal with 16 colours and repeat: for tests and
// benchmarks, and the shape the terminfo codes take on the usual terminals.
TerminalCodes ansiCodes();

// How a cell looks on the terminal: colours in ANSI order (or none) and attributes.
struct Look {
  static constexpr uint8_t kNone = 0xFF;
  static constexpr uint8_t kBold = 1, kUnderline = 2, kReverse = 4;
  uint8_t fg = kNone, bg = kNone, attrs = 0;
  bool operator==(const Look&) const = default;
};

// Appends to a string through a pointer, the room checked once for a few bytes: the writer
// sends its output a byte or a glyph at a time, and the string's own appends check and grow
// it at each one. What is written shows in the string when the sink is gone.
class OutputSink {
 public:
  explicit OutputSink(std::string& text) : text_(text) {
    const size_t used = text_.size();
    text_.resize(used + kStep);
    rebase(used);
  }
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;
  ~OutputSink() { text_.resize(size()); }

  size_t size() const { return static_cast<size_t>(at_ - text_.data()); }
  // Takes back what was written after the first `size` bytes.
  void truncate(size_t size) { at_ = text_.data() + size; }
  void put(char c) {
    room(1);
    *at_++ = c;
  }
  void append(const char* bytes, size_t n) {
    room(n);
    std::memcpy(at_, bytes, n);
    at_ += n;
  }
  OutputSink& operator+=(std::string_view bytes) {
    append(bytes.data(), bytes.size());
    return *this;
  }
  OutputSink& operator+=(char c) {
    put(c);
    return *this;
  }
  // The first n (at most 8) of the 8 bytes at `bytes`, copied as one word.
  void appendShort(const void* bytes, size_t n) {
    room(8);
    std::memcpy(at_, bytes, 8);
    at_ += n;
  }

 private:
  static constexpr size_t kStep = 512;
  void room(size_t n) {
    if (static_cast<size_t>(end_ - at_) < n) grow(n);
  }
  void grow(size_t n) {
    const size_t used = size();
    text_.resize(std::max(2 * text_.size(), used + n + kStep));
    rebase(used);
  }
  void rebase(size_t used) {
    at_ = text_.data() + used;
    end_ = text_.data() + text_.size();
  }
  std::string& text_;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

class ScreenWriter {
 public:
  // unicode: glyphs as UTF-8, else ASCII stand-ins. lineDrawing: frames and the like
  // come from the terminal's line-drawing set (as Unicode in a UTF-8 locale, else through
  // the set itself). colour: cells keep their colours (16 when sixteen, else 8 with bold
  // for the bright ones); otherwise monochrome with the cells' style bits.
  ScreenWriter(TerminalCodes codes, bool unicode, bool colour, bool sixteen,
               bool lineDrawing = false);

  // The terminal's size; what it shows becomes unknown.
  void setSize(int rows, int cols);
  // What the terminal shows is unknown (resized, written by someone else): the next
  // update clears the screen and sends every cell.
  void forget();
  // Appends what leaves the terminal's attributes and character set as they were before
  // the first update.
  void leave(std::string& out);
  // Appends what turns the terminal into `screen` (its top-left part that fits) with
  // the cursor placed and shown or hidden.
  void update(const ScreenBuffer& screen, const Cursor& cursor, std::string& out);
  // The screen the last update drew, whole (kept across forget and setSize).
  const ScreenBuffer& lastScreen() const { return s_.previous; }

  Look lookOf(const Cell& cell) const {
    return looks_[static_cast<size_t>((static_cast<int>(cell.fg) & 15) |
                                      (static_cast<int>(cell.bg) & 15) << 4 |
                                      (static_cast<int>(cell.style) & 7) << 8)];
  }

 private:
  // Eight bytes, so that the table of all 256 takes a few cache lines rather than 10 kB.
  struct Glyph {
    char bytes[6] = {};  // UTF-8 takes at most four
    uint8_t size = 0;
    bool lines = false;  // sent in the line-drawing set
  };
  static_assert(sizeof(Glyph) == 8 && offsetof(Glyph, bytes) == 0);
  // A cell as the terminal shows it, in four bytes: an unknown cell has attributes no look
  // has, so that it equals none.
  struct Shown {
    static constexpr uint8_t kUnknown = 0xFF;
    uint8_t code = 0;
    Look look{Look::kNone, Look::kNone, kUnknown};
    bool known() const { return look.attrs != kUnknown; }
    bool operator==(const Shown& o) const {  // one comparison, not four
      uint32_t a, b;
      std::memcpy(&a, this, sizeof a);
      std::memcpy(&b, &o, sizeof b);
      return a == b;
    }
  };
  static_assert(sizeof(Shown) == 4, "what the terminal shows is four bytes a cell");
  // Asked for every cell of a changed row: inline.
  bool same(const Shown& shown, uint8_t code, Look look) const {
    if (shown == Shown{code, look}) return true;
    if (!shown.known()) return false;
    constexpr uint8_t kDrawn = Look::kUnderline | Look::kReverse;
    return blank_[shown.code] && blank_[code] && shown.look.bg == look.bg &&
           !((shown.look.attrs | look.attrs) & kDrawn);
  }
  // The same for a cell of the screen, whose look is found only where the glyphs allow.
  bool sameCell(const Shown& shown, const Cell& cell) const {
    if (shown.code != cell.code && !(blank_[shown.code] && blank_[cell.code])) return false;
    return same(shown, cell.code, lookOf(cell));
  }
  // The cheapest way from the terminal's cursor to (row, col); the bytes last until the
  // next move is asked for.
  std::string_view moveCode(int row, int col);
  std::string moveCodeOf(int row, int col) const;  // by asking the codes for each move
  std::string cursorTo(int row, int col) const;
  // Asked for every cell written: inline, and only a change of pen goes further.
  void setPen(Look look, OutputSink& out) {
    if (!s_.penKnown || !(s_.pen == look)) changePen(look, out);
  }
  void changePen(Look look, OutputSink& out);
  // Sets the pen for one cell and returns the look the terminal gives it: a blank takes
  // the pen as it is when only its foreground differs.
  Look penFor(uint8_t code, Look look, OutputSink& out) {
    constexpr uint8_t kDrawn = Look::kUnderline | Look::kReverse;
    if (blank_[code] && s_.penKnown && !(look.attrs & kDrawn) && !(s_.pen.attrs & kDrawn)) {
      if (s_.pen.bg != look.bg) {
        Look bg = s_.pen;
        bg.bg = look.bg;
        setPen(look.bg == Look::kNone ? look : bg, out);
      }
      return s_.pen;
    }
    setPen(look, out);
    return look;
  }
  void wrote(size_t at, uint8_t code, Look look, int count) {
    for (int i = 0; i < count; ++i) s_.shown[at + static_cast<size_t>(i)] = Shown{code, look};
    s_.col += count;
    s_.wrapPending = false;
    if (s_.col >= cols_) atMargin();
  }
  void atMargin();
  void emit(const Glyph& glyph, OutputSink& out) {
    if (usesLines_ && s_.lines != (glyph.lines ? 1 : 0)) switchLines(glyph.lines, out);
    out.appendShort(&glyph, glyph.size);  // the glyph's bytes come first in its eight
  }
  void switchLines(bool lines, OutputSink& out);
  // Appends the SGR parameters that turn the pen (or a reset pen) into `look`.
  void sgrParams(Look look, bool fromReset, OutputSink& out) const;
  void clearWith(Look fill, OutputSink& out);
  void clearAndDraw(const ScreenBuffer& screen, const Cursor& cursor, OutputSink& out);
  std::array<size_t, 2> clearedCosts(const ScreenBuffer& screen,
                                     const std::array<Look, 2>& fills) const;
  void draw(const ScreenBuffer& screen, const Cursor& cursor, OutputSink& out);
  // Rows top to bottom (inclusive) whose content moved by whole rows since the last screen:
  // up by shift rows when it is positive, down when negative. A shift of 0 is none.
  struct Scroll {
    int top = 0, bottom = -1, shift = 0;
  };
  Scroll findScroll(const ScreenBuffer& screen);
  // Scrolls the terminal's rows as the scroll says, and what it shows with them.
  void scroll(const Scroll& scroll, OutputSink& out);
  void drawRows(const ScreenBuffer& screen, const Cursor& cursor, const Scroll& scrolled,
                OutputSink& out);
  // Writes the cells of row y from x on that the run covers; returns the cells written.
  int writeRun(const ScreenBuffer& screen, int y, int x, int end, OutputSink& out);

  TerminalCodes codes_;
  bool colour_, sixteen_;
  std::array<Glyph, 256> glyph_;
  bool usesLines_ = false;
  bool csiMoves_ = false;    // the moves are CSI r;c H, CSI c G and CSI n C
  bool csiRepeat_ = false;   // the repeat is CSI n b
  char moveBytes_[24] = {};  // the last move of CSI form, or
  std::string moveCodes_;    // of the terminal's own codes
  std::array<bool, 256> blank_{};
  std::array<Look, 2048> looks_{};  // by foreground, background and style
  int rows_ = 0, cols_ = 0;
  // What the terminal shows and where it stands.
  struct State {
    std::vector<Shown> shown;
    int row = -1, col = -1;    // the terminal's cursor; -1 when unknown
    bool wrapPending = false;  // the cursor waits at the margin: the next glyph lands at
                               // (row, col), but only an absolute move is safe
    Look pen;
    bool penKnown = false;
    bool unknown = true;   // nothing is known of the screen: clear it first
    int cursorShown = -1;  // -1 unknown, 0 hidden, 1 shown
    int lines = -1;        // in the line-drawing set: -1 unknown, 0 no, 1 yes
    // The screen as last drawn, row for row: an unchanged row is passed over whole.
    ScreenBuffer previous;
    bool previousValid = false;
    // Its rows' hashes as the scroll search takes them, where that search hashed them
    // (empty otherwise): the next search hashes only the rows that changed.
    std::vector<uint64_t> previousHashes;
  };
  State s_;
  std::vector<uint64_t> screenHashes_;  // the rows of the screen being drawn, where hashed
};

}  // namespace tw
