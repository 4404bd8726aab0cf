#include "facility/terminal/screen_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "facility/glyphs.h"

namespace tw {

namespace {

// Unchanged cells between two changes are written again, rather than moved over, when
// that costs no more than the move: only over short gaps, so that trying stays cheap.
constexpr int kMaxGap = 12;

// A row that differs from a scrolled one in at most this many cells still scrolls with it.
constexpr int kNearCells = 6;

// PC colour order (blue before red) to ANSI order (red before blue).
constexpr uint8_t kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint8_t ansiColour(int pc) {
  return static_cast<uint8_t>(kAnsi[pc & 7] + (pc & 8));
}

constexpr Look mapLook(const Cell& cell, bool colour, bool sixteen) {
  Look look;
  if (hasFlag(cell.style, Style::Underline)) look.attrs |= Look::kUnderline;
  if (colour) {
    int fg = static_cast<int>(cell.fg) & 15, bg = static_cast<int>(cell.bg) & 15;
    if (!sixteen) {
      if (fg & 8) look.attrs |= Look::kBold;
      fg &= 7;
      bg &= 7;
    }
    look.fg = ansiColour(fg);
    look.bg = ansiColour(bg);
  } else {
    if (hasFlag(cell.style, Style::Reverse)) look.attrs |= Look::kReverse;
    if (hasFlag(cell.style, Style::Bold)) look.attrs |= Look::kBold;
  }
  return look;
}

// The look of every foreground, background and style, for each of the three colour set-ups
// (16 colours, 8 with bold for bright, none), worked out when the program is built: filling
// the table at start-up was a twelfth of the instructions before the first frame.
using LookTable = std::array<Look, 2048>;
constexpr LookTable makeLooks(bool colour, bool sixteen) {
  LookTable looks{};
  for (size_t i = 0; i < looks.size(); ++i) {
    const Cell cell{' ', static_cast<Colour>(i & 15), static_cast<Colour>((i >> 4) & 15),
                    static_cast<Style>(i >> 8)};
    looks[i] = mapLook(cell, colour, sixteen);
  }
  return looks;
}
constexpr LookTable kLooksSixteen = makeLooks(true, true);
constexpr LookTable kLooksEight = makeLooks(true, false);
constexpr LookTable kLooksNone = makeLooks(false, false);

// The Unicode form of a VT100 line-drawing letter.
char32_t lineUnicode(char letter) {
  static constexpr struct {
    char letter;
    char32_t ch;
  } kForms[] = {{'`', U'\u25C6'}, {'a', U'\u2592'}, {'f', U'\u00B0'}, {'g', U'\u00B1'},
                {'h', U'\u2591'}, {'i', U'\u2603'}, {'j', U'\u2518'}, {'k', U'\u2510'},
                {'l', U'\u250C'}, {'m', U'\u2514'}, {'n', U'\u253C'}, {'o', U'\u23BA'},
                {'p', U'\u23BB'}, {'q', U'\u2500'}, {'r', U'\u23BC'}, {'s', U'\u23BD'},
                {'t', U'\u251C'}, {'u', U'\u2524'}, {'v', U'\u2534'}, {'w', U'\u252C'},
                {'x', U'\u2502'}, {'y', U'\u2264'}, {'z', U'\u2265'}, {'{', U'\u03C0'},
                {'|', U'\u2260'}, {'}', U'\u00A3'}, {'~', U'\u00B7'}, {',', U'\u2190'},
                {'+', U'\u2192'}, {'.', U'\u2193'}, {'-', U'\u2191'}, {'0', U'\u2588'}};
  for (const auto& f : kForms)
    if (f.letter == letter) return f.ch;
  return 0;
}

// Cells are four bytes without padding (screen.h holds it): equal bytes are equal cells, and
// memcmp compares a row many cells at a time.
bool sameCells(const Cell* a, const Cell* b, int count) {
  return std::memcmp(a, b, static_cast<size_t>(count) * sizeof(Cell)) == 0;
}

// A hash of a row's cells, two at a time: equal rows hash alike.
uint64_t rowHash(const Cell* row, int count) {
  uint64_t hash = 0;
  int x = 0;
  for (; x + 2 <= count; x += 2) {
    uint64_t pair;
    std::memcpy(&pair, row + x, sizeof pair);
    hash = (hash ^ pair) * 0x9E3779B97F4A7C15u;
  }
  if (x < count) {
    uint32_t last;
    std::memcpy(&last, row + x, sizeof last);
    hash = (hash ^ last) * 0x9E3779B97F4A7C15u;
  }
  return hash;
}

// The first cell from `from` on (before `to`) where the rows differ, two cells at a time.
int firstDifferent(const Cell* a, const Cell* b, int from, int to) {
  int x = from;
  for (; x + 2 <= to; x += 2) {
    uint64_t p, q;
    std::memcpy(&p, a + x, sizeof p);
    std::memcpy(&q, b + x, sizeof q);
    if (p != q) return a[x] == b[x] ? x + 1 : x;
  }
  return x < to && a[x] == b[x] ? to : x;
}

// How many cells from x on (before w) equal the one at x, compared four bytes at once.
int runLength(const Cell* row, int x, int w) {
  uint32_t first;
  std::memcpy(&first, row + x, sizeof first);
  int end = x + 1;
  for (; end < w; ++end) {
    uint32_t next;
    std::memcpy(&next, row + end, sizeof next);
    if (next != first) break;
  }
  return end - x;
}

void shortest(std::string& best, std::string candidate) {
  if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
}

int decimalDigits(int n) {
  if (n < 10000) return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
  int digits = 5;
  while ((n /= 10) >= 10000) ++digits;
  return digits;
}

}  // namespace

TerminalCodes ansiCodes() {
  TerminalCodes c;
  c.cursorTo = [](int row, int col) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
  };
  c.column = [](int col) { return "\x1b[" + std::to_string(col + 1) + "G"; };
  c.forward = [](int n) { return "\x1b[" + std::to_string(n) + "C"; };
  c.forwardOne = "\x1b[C";
  c.backOne = "\b";
  c.carriageReturn = "\r";
  c.repeat = [](int count) { return "\x1b[" + std::to_string(count - 1) + "b"; };
  c.repeatWide = true;
  c.reset = "\x1b[m";
  c.bold = "\x1b[1m";
  c.underline = "\x1b[4m";
  c.reverse = "\x1b[7m";
  c.foreground = [](int colour) {
    return "\x1b[" + std::to_string(colour < 8 ? 30 + colour : 90 + colour - 8) + "m";
  };
  c.background = [](int colour) {
    return "\x1b[" + std::to_string(colour < 8 ? 40 + colour : 100 + colour - 8) + "m";
  };
  c.showCursor = "\x1b[?25h";
  c.hideCursor = "\x1b[?25l";
  c.clear = "\x1b[H\x1b[2J";
  c.scrollRegion = [](int top, int bottom) {
    return "\x1b[" + std::to_string(top + 1) + ";" + std::to_string(bottom + 1) + "r";
  };
  c.scrollForward = [](int n) { return "\x1b[" + std::to_string(n) + "S"; };
  c.scrollBack = [](int n) { return "\x1b[" + std::to_string(n) + "T"; };
  c.erasesInColour = true;
  c.autoWrap = true;
  c.sgr = true;
  c.underlineOffParam = "24";
  for (int i = 0; i < 16; ++i) {
    c.foregroundParams[static_cast<size_t>(i)] = std::to_string(i < 8 ? 30 + i : 90 + i - 8);
    c.backgroundParams[static_cast<size_t>(i)] = std::to_string(i < 8 ? 40 + i : 100 + i - 8);
  }
  return c;
}

ScreenWriter::ScreenWriter(TerminalCodes codes, bool unicode, bool colour, bool sixteen,
                           bool lineDrawing)
    : codes_(std::move(codes)),
      colour_(colour),
      sixteen_(sixteen),
      looks_(!colour   ? kLooksNone
             : sixteen ? kLooksSixteen
                       : kLooksEight) {
  for (int code = 0; code < 256; ++code) {
    Glyph& g = glyph_[static_cast<size_t>(code)];
    const char letter = lineDrawing ? pcToLineDrawing(static_cast<uint8_t>(code)) : 0;
    const char line = letter > 0 ? codes_.lineChars[static_cast<size_t>(letter)] : 0;
    const char32_t lineForm = letter > 0 && unicode ? lineUnicode(letter) : 0;
    size_t size = 1;
    if (lineForm != 0) {
      size = encodeUtf8(lineForm, g.bytes);
    } else if (line != 0 && !codes_.enterLines.empty() && !unicode) {
      g.bytes[0] = line;
      g.lines = true;
      usesLines_ = true;
    } else if (unicode) {
      size = encodeUtf8(pcToUnicode(static_cast<uint8_t>(code)), g.bytes);
    } else {
      g.bytes[0] = pcToAscii(static_cast<uint8_t>(code));
    }
    g.size = static_cast<uint8_t>(size);
    blank_[static_cast<size_t>(code)] = size == 1 && g.bytes[0] == ' ';
  }
  // The codes of most terminals: moves are then written here, without asking the codes.
  csiMoves_ = codes_.cursorTo(4, 11) == "\x1b[5;12H" && codes_.cursorTo(0, 0) == "\x1b[1;1H" &&
              (!codes_.column || codes_.column(11) == "\x1b[12G") &&
              (!codes_.forward || codes_.forward(7) == "\x1b[7C");
  csiRepeat_ = codes_.repeat && codes_.repeat(5) == "\x1b[4b";
}

void ScreenWriter::setSize(int rows, int cols) {
  rows_ = std::max(0, rows);
  cols_ = std::max(0, cols);
  forget();
}

void ScreenWriter::forget() {
  s_.previousValid = false;
  s_.shown.assign(static_cast<size_t>(rows_ * cols_), Shown{});
  s_.row = s_.col = -1;
  s_.wrapPending = false;
  s_.penKnown = false;
  s_.cursorShown = -1;
  s_.unknown = true;
}

void ScreenWriter::leave(std::string& out) {
  if (usesLines_ && s_.lines != 0) out += codes_.exitLines;
  out += codes_.reset;
  s_.penKnown = false;
  s_.lines = -1;
}

void ScreenWriter::switchLines(bool lines, OutputSink& out) {
  out += lines ? codes_.enterLines : codes_.exitLines;
  s_.lines = lines ? 1 : 0;
}

void ScreenWriter::clearWith(Look fill, OutputSink& out) {
  s_.unknown = false;
  if (codes_.erasesInColour) {
    setPen(fill, out);
  } else {
    fill = Look{};
  }
  out += codes_.clear;
  s_.shown.assign(static_cast<size_t>(rows_ * cols_), Shown{' ', fill});
  s_.row = s_.col = 0;
  s_.wrapPending = false;
}

// About the bytes a drawing takes after clearing in each of two fills: for each run of
// cells left to send a move (or the gap rewritten), their glyphs with a run of one glyph
// repeated, and a change of colours where the look changes; enough to tell which clearing
// leaves less. Both are reckoned in one pass over the runs.
std::array<size_t, 2> ScreenWriter::clearedCosts(const ScreenBuffer& screen,
                                                 const std::array<Look, 2>& fills) const {
  const int h = std::min(rows_, screen.height()), w = std::min(cols_, screen.width());
  constexpr uint8_t kDrawn = Look::kUnderline | Look::kReverse;
  struct Reckoning {
    size_t cost = 0;
    Look pen;
    bool penKnown = false;
    bool wrapped = false;  // the last row was sent to its end: the next goes on from its start
    int cursor = -1;       // where the cursor is, -1 where a move is needed
  };
  std::array<Reckoning, 2> drawing;
  for (int y = 0; y < h; ++y) {
    const Cell* row = &screen.at(0, y);
    for (Reckoning& d : drawing) {
      d.cursor = d.wrapped ? 0 : -1;
      d.wrapped = false;
    }
    for (int x = 0; x < w;) {
      // Equal cells go together, sent or left alike.
      const Cell& cell = row[x];
      const int count = runLength(row, x, w);
      const Look look = lookOf(cell);
      const bool blank = blank_[cell.code] && !(look.attrs & kDrawn);
      const size_t glyph = glyph_[cell.code].size;
      const size_t repeat = 3 + static_cast<size_t>(decimalDigits(count - 1));
      const size_t glyphs = codes_.repeat && count > 1 && (glyph == 1 || codes_.repeatWide) &&
                                    repeat < glyph * static_cast<size_t>(count - 1)
                                ? glyph + repeat
                                : glyph * static_cast<size_t>(count);
      for (size_t k = 0; k < drawing.size(); ++k) {
        Reckoning& d = drawing[k];
        if (blank && look.bg == fills[k].bg) continue;
        if (d.cursor < 0)
          d.cost += 4 + static_cast<size_t>(decimalDigits(y + 1) + decimalDigits(x + 1));
        else if (d.cursor != x)
          d.cost += std::min<size_t>(static_cast<size_t>(x - d.cursor),
                                     3 + static_cast<size_t>(decimalDigits(x + 1)));
        if (!d.penKnown || !(d.pen == look)) {
          const bool background = d.penKnown && blank && d.pen.attrs == look.attrs;
          if (!background || d.pen.bg != look.bg) d.cost += background ? 5 : 8;
          if (background)
            d.pen.bg = look.bg;
          else
            d.pen = look;
          d.penKnown = true;
        }
        d.cost += glyphs;
        d.cursor = x + count;
      }
      x += count;
    }
    for (Reckoning& d : drawing) d.wrapped = codes_.autoWrap && d.cursor == w && w == cols_;
  }
  return {drawing[0].cost, drawing[1].cost};
}

// A screen of unknown content is cleared first. Where the terminal clears in the colour
// in force, the blanks of that colour need not be sent: of the two commonest blank
// colours, the one whose clearing leaves the shorter drawing (as clearedCosts reckons it)
// is taken, and the screen is drawn once.
void ScreenWriter::clearAndDraw(const ScreenBuffer& screen, const Cursor& cursor, OutputSink& out) {
  Look fill;
  if (codes_.erasesInColour) {
    // A cleared cell has the background colour only: the blanks are counted by theirs.
    std::array<int, 256> counts{};
    const int h = std::min(rows_, screen.height()), w = std::min(cols_, screen.width());
    for (int y = 0; y < h; ++y) {
      const Cell* row = &screen.at(0, y);
      for (int x = 0; x < w;) {
        const Cell& cell = row[x];
        const int count = runLength(row, x, w);
        if (blank_[cell.code] && !hasFlag(cell.style, Style::Underline) &&
            !hasFlag(cell.style, Style::Reverse))
          counts[lookOf(cell).bg] += count;
        x += count;
      }
    }
    // The commonest and the next (the lower colour first where counts are equal).
    int first = -1, second = -1;
    for (int bg = 0; bg < 256; ++bg) {
      if (counts[static_cast<size_t>(bg)] == 0) continue;
      if (first < 0 || counts[static_cast<size_t>(bg)] > counts[static_cast<size_t>(first)]) {
        second = first;
        first = bg;
      } else if (second < 0 ||
                 counts[static_cast<size_t>(bg)] > counts[static_cast<size_t>(second)]) {
        second = bg;
      }
    }
    if (first >= 0) fill.bg = static_cast<uint8_t>(first);
    if (second >= 0) {
      Look other;
      other.bg = static_cast<uint8_t>(second);
      const std::array<size_t, 2> cost = clearedCosts(screen, {fill, other});
      if (cost[1] < cost[0]) fill = other;
    }
  }
  clearWith(fill, out);
  draw(screen, cursor, out);
}

// Blanks look alike whatever their foreground, so long as nothing draws it.
void ScreenWriter::sgrParams(Look look, bool fromReset, OutputSink& out) const {
  const size_t start = out.size();
  auto add = [&out, start](std::string_view p) {
    if (out.size() != start) out += ';';
    out += p;
  };
  Look from = fromReset ? Look{} : s_.pen;
  if (fromReset) {
    add("0");
  } else if ((from.attrs & ~look.attrs) == Look::kUnderline) {
    add(codes_.underlineOffParam);  // the one attribute that has an end of its own
    from.attrs &= static_cast<uint8_t>(~Look::kUnderline);
  }
  const uint8_t added = static_cast<uint8_t>(look.attrs & ~from.attrs);
  if (added & Look::kBold) add("1");
  if (added & Look::kUnderline) add("4");
  if (added & Look::kReverse) add("7");
  if (look.fg != from.fg && look.fg != Look::kNone) add(codes_.foregroundParams[look.fg & 15]);
  if (look.bg != from.bg && look.bg != Look::kNone) add(codes_.backgroundParams[look.bg & 15]);
}

void ScreenWriter::changePen(Look look, OutputSink& out) {
  const uint8_t dropped = static_cast<uint8_t>(s_.pen.attrs & ~look.attrs);
  const bool endsUnderline =
      codes_.sgr && !codes_.underlineOffParam.empty() && dropped == Look::kUnderline;
  const bool reset = !s_.penKnown || (dropped != 0 && !endsUnderline) ||
                     (look.fg == Look::kNone && s_.pen.fg != Look::kNone) ||
                     (look.bg == Look::kNone && s_.pen.bg != Look::kNone);
  if (codes_.sgr) {
    out += "\x1b[";
    sgrParams(look, reset, out);
    out += 'm';
  } else {
    const Look from = reset ? Look{} : s_.pen;
    if (reset) {
      out += codes_.reset;
      s_.lines = -1;  // a reset may leave the line-drawing set too
    }
    const uint8_t added = static_cast<uint8_t>(look.attrs & ~from.attrs);
    if (added & Look::kBold) out += codes_.bold;
    if (added & Look::kUnderline) out += codes_.underline;
    if (added & Look::kReverse) out += codes_.reverse;
    if (look.fg != from.fg && look.fg != Look::kNone && codes_.foreground)
      out += codes_.foreground(look.fg);
    if (look.bg != from.bg && look.bg != Look::kNone && codes_.background)
      out += codes_.background(look.bg);
  }
  s_.pen = look;
  s_.penKnown = true;
}

namespace {

// CSI, the numbers (b only when not negative) with ';' between them, and the final byte,
// written at p (24 bytes are enough); returns the end.
char* csiAt(char* p, int a, int b, char final) {
  *p++ = '\x1b';
  *p++ = '[';
  auto number = [&p](int n) {
    char digits[12];
    int k = 0;
    do digits[k++] = static_cast<char>('0' + n % 10);
    while ((n /= 10) > 0 && k < 12);
    while (k > 0) *p++ = digits[--k];
  };
  number(a);
  if (b >= 0) {
    *p++ = ';';
    number(b);
  }
  *p++ = final;
  return p;
}

std::string csi(int a, int b, char final) {
  char buf[24];
  return std::string(buf, csiAt(buf, a, b, final));
}

}  // namespace

std::string ScreenWriter::cursorTo(int row, int col) const {
  return csiMoves_ ? csi(row + 1, col + 1, 'H') : codes_.cursorTo(row, col);
}

// Moves of the usual CSI forms are weighed by their length and only the cheapest is written:
// a move is sought for every run of changed cells, so this is the writer's busiest path.
std::string_view ScreenWriter::moveCode(int row, int col) {
  if (row == s_.row && col == s_.col) return {};
  if (!csiMoves_) {
    moveCodes_ = moveCodeOf(row, col);
    return moveCodes_;
  }
  enum { Absolute, Return, ForwardOne, Forward, BackOne, Column } best = Absolute;
  size_t length = 4 + decimalDigits(row + 1) + decimalDigits(col + 1);
  auto consider = [&](bool possible, auto kind, size_t size) {
    if (possible && size != 0 && size < length) best = kind, length = size;
  };
  if (row == s_.row && s_.col >= 0 && !s_.wrapPending) {
    consider(col == 0, Return, codes_.carriageReturn.size());
    consider(col == s_.col + 1, ForwardOne, codes_.forwardOne.size());
    consider(col > s_.col && codes_.forward, Forward, 3 + decimalDigits(col - s_.col));
    consider(col == s_.col - 1, BackOne, codes_.backOne.size());
    consider(bool(codes_.column), Column, 3 + decimalDigits(col + 1));
  }
  char* end = moveBytes_;
  switch (best) {
    case Return:
      return codes_.carriageReturn;
    case ForwardOne:
      return codes_.forwardOne;
    case Forward:
      end = csiAt(moveBytes_, col - s_.col, -1, 'C');
      break;
    case BackOne:
      return codes_.backOne;
    case Column:
      end = csiAt(moveBytes_, col + 1, -1, 'G');
      break;
    case Absolute:
      end = csiAt(moveBytes_, row + 1, col + 1, 'H');
      break;
  }
  return std::string_view(moveBytes_, static_cast<size_t>(end - moveBytes_));
}

std::string ScreenWriter::moveCodeOf(int row, int col) const {
  std::string best = codes_.cursorTo(row, col);
  if (row == s_.row && s_.col >= 0 && !s_.wrapPending) {
    if (col == 0) shortest(best, codes_.carriageReturn);
    if (col == s_.col + 1) shortest(best, codes_.forwardOne);
    if (col > s_.col && codes_.forward) shortest(best, codes_.forward(col - s_.col));
    if (col == s_.col - 1) shortest(best, codes_.backOne);
    if (codes_.column) shortest(best, codes_.column(col));
  }
  return best;
}

// At the right margin the cursor waits to wrap (or has wrapped): the next glyph goes to the
// start of the next row.
void ScreenWriter::atMargin() {
  if (codes_.autoWrap && s_.row + 1 < rows_) {
    ++s_.row;
    s_.col = 0;
    s_.wrapPending = true;
  } else {
    s_.row = s_.col = -1;
  }
}

int ScreenWriter::writeRun(const ScreenBuffer& screen, int y, int x, int end, OutputSink& out) {
  const Cell& cell = screen.at(x, y);
  const Look look = lookOf(cell);
  const Glyph& glyph = glyph_[cell.code];
  const size_t base = static_cast<size_t>(y * cols_);
  // The cells from x on that hold the same glyph in the same look, as far as one changes.
  int count = 1;
  if (codes_.repeat && (glyph.size == 1 || codes_.repeatWide)) {
    // Equal cells look alike; only cells that differ in colour or style need their looks.
    const Cell* row = &screen.at(0, y);
    while (x + count < end && (row[x + count] == cell || (row[x + count].code == cell.code &&
                                                          lookOf(row[x + count]) == look)))
      ++count;
    while (count > 1 && same(s_.shown[base + static_cast<size_t>(x + count - 1)], cell.code, look))
      --count;
    if (codes_.wrapHazard && y == rows_ - 1 && x + count == cols_) --count;
  }
  const Look shownLook = penFor(cell.code, look, out);
  emit(glyph, out);
  if (count > 1) {
    const size_t plain = (static_cast<size_t>(count) - 1) * glyph.size;
    if (csiRepeat_) {
      if (3 + static_cast<size_t>(decimalDigits(count - 1)) < plain) {
        char rep[24];
        out.append(rep, static_cast<size_t>(csiAt(rep, count - 1, -1, 'b') - rep));
      } else {
        count = 1;
      }
    } else if (std::string rep = codes_.repeat(count); !rep.empty() && rep.size() < plain) {
      out += rep;
    } else {
      count = 1;
    }
  }
  wrote(base + static_cast<size_t>(x), cell.code, shownLook, count);
  if (count > 1) return count;
  // The cells that follow, while each differs from what the terminal shows and starts no run
  // of one glyph, go straight after it: the cursor is already there. The general path would
  // send each of them the same way; this one spares its search for every cell. Each cell
  // moves the cursor one column, so it is noted once, after the last.
  int at = x + 1;
  if (s_.row != y || s_.col != at) return 1;
  const Cell* row = &screen.at(0, y);
  // The last cell of the screen stays unsent where writing it would scroll.
  const int stop = codes_.wrapHazard && y == rows_ - 1 ? std::min(end, cols_ - 1) : end;
  const bool repeats = static_cast<bool>(codes_.repeat), repeatWide = codes_.repeatWide;
  Shown* shown = s_.shown.data() + base;
  for (; at < stop; ++at) {
    const Cell next = row[at];
    if (sameCell(shown[at], next)) break;
    const Glyph& g = glyph_[next.code];
    const Look l = lookOf(next);
    if (repeats && (g.size == 1 || repeatWide) && at + 1 < end && row[at + 1].code == next.code &&
        (row[at + 1] == next || lookOf(row[at + 1]) == l))
      break;
    const Look given = penFor(next.code, l, out);
    emit(g, out);
    shown[at] = Shown{next.code, given};
  }
  s_.col = at;
  if (s_.col >= cols_) atMargin();
  return at - x;
}

void ScreenWriter::update(const ScreenBuffer& screen, const Cursor& cursor, std::string& text) {
  screenHashes_.clear();
  OutputSink out(text);
  // Whatever region another program left set, scrolling takes the whole screen until this
  // writer sets one.
  if (s_.unknown && codes_.scrollRegion && rows_ > 0) {
    out += codes_.scrollRegion(0, rows_ - 1);
    s_.row = s_.col = -1;
  }
  if (s_.unknown && !codes_.clear.empty()) {
    clearAndDraw(screen, cursor, out);
  } else {
    s_.unknown = false;
    draw(screen, cursor, out);
  }
}

// A list or document that moves by whole rows inside an unchanged frame leaves rows that
// match the last screen's rows a few places away. Scrolling them on the terminal and sending
// the rest is tried beside sending every changed cell, and the shorter wins.
void ScreenWriter::draw(const ScreenBuffer& screen, const Cursor& cursor, OutputSink& out) {
  const Scroll found = findScroll(screen);
  if (found.shift == 0) {
    drawRows(screen, cursor, found, out);
    return;
  }
  const State before = s_;
  const size_t start = out.size();
  drawRows(screen, cursor, Scroll{}, out);
  const size_t plain = out.size() - start;
  State afterPlain = std::move(s_);
  s_ = before;
  std::string scrolled;
  {
    OutputSink sink(scrolled);
    scroll(found, sink);
    drawRows(screen, cursor, found, sink);
  }
  if (scrolled.size() < plain) {
    out.truncate(start);
    out += scrolled;
  } else {
    s_ = std::move(afterPlain);
  }
}

ScreenWriter::Scroll ScreenWriter::findScroll(const ScreenBuffer& screen) {
  Scroll best;
  const bool canScroll = codes_.scrollRegion &&
                         (codes_.scrollForward || !codes_.scrollForwardOne.empty()) &&
                         (codes_.scrollBack || !codes_.scrollBackOne.empty());
  // Without deferred wrap the last cell was never sent, so its row must not move.
  const int lastRow = std::min(rows_, screen.height()) - (codes_.wrapHazard ? 2 : 1);
  if (!canScroll || !s_.previousValid || s_.previous.width() != screen.width() ||
      s_.previous.height() != screen.height() || screen.width() > cols_)
    return best;
  const int h = lastRow + 1, w = screen.width();
  std::vector<char> changed(static_cast<size_t>(h));
  int changedRows = 0;
  for (int y = 0; y < h; ++y) {
    changed[static_cast<size_t>(y)] = !sameCells(&screen.at(0, y), &s_.previous.at(0, y), w);
    changedRows += changed[static_cast<size_t>(y)];
  }
  if (changedRows < 3) return best;  // a row or two costs no more to send than to scroll
  // Every row is hashed once, so that a pair of rows is compared only where the hashes
  // agree: most pairs differ, and the search tries each changed row at every shift. The
  // last screen's rows were hashed by the last search where it ran, and a row that did not
  // change hashes as it did.
  std::vector<uint64_t> hashes(2 * static_cast<size_t>(h));
  const bool known = s_.previousHashes.size() == static_cast<size_t>(h);
  for (int y = 0; y < h; ++y) {
    const uint64_t before =
        known ? s_.previousHashes[static_cast<size_t>(y)] : rowHash(&s_.previous.at(0, y), w);
    hashes[static_cast<size_t>(h + y)] = before;
    hashes[static_cast<size_t>(y)] =
        changed[static_cast<size_t>(y)] ? rowHash(&screen.at(0, y), w) : before;
  }
  screenHashes_.assign(hashes.begin(), hashes.begin() + h);
  auto rowsEqual = [&](int y, int from) {
    return hashes[static_cast<size_t>(y)] == hashes[static_cast<size_t>(h + from)] &&
           sameCells(&screen.at(0, y), &s_.previous.at(0, from), w);
  };
  // Runs of rows y that now show the last screen's row y + shift (or nearly: a scroll bar's
  // thumb or a selection bar may differ); the run that covers the most changed rows is the
  // band to scroll.
  auto rowsNear = [&](int y, int from) {
    int differ = 0;
    for (int x = 0; x < w && differ <= kNearCells; ++x)
      differ += !(screen.at(x, y) == s_.previous.at(x, from));
    return differ <= kNearCells;
  };
  auto band = [&](int shift, bool near, int& bestGain, Scroll& best) {
    int runStart = -1, gain = 0;
    for (int y = 0; y <= h; ++y) {
      const bool inside = y < h && y + shift >= 0 && y + shift < h;
      if (inside && (near ? rowsNear(y, y + shift) : rowsEqual(y, y + shift))) {
        if (runStart < 0) runStart = y, gain = 0;
        gain += changed[static_cast<size_t>(y)];
        continue;
      }
      if (runStart >= 0 && gain > bestGain) {
        bestGain = gain;
        best.shift = shift;
        best.top = shift > 0 ? runStart : runStart + shift;
        best.bottom = shift > 0 ? y - 1 + shift : y - 1;
      }
      runStart = -1;
    }
  };
  // Only a shift at which some changed row shows a row of the last screen can gain: those
  // are found from the changed rows alone, and only they are searched for bands.
  // The last screen's rows by their hashes: each changed row meets only the rows that hash
  // as it does, not a row at every shift.
  std::vector<std::pair<uint64_t, int>> before(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    before[static_cast<size_t>(y)] = {hashes[static_cast<size_t>(h + y)], y};
  std::sort(before.begin(), before.end());
  std::vector<char> worth(static_cast<size_t>(h + 1));
  for (int y = 0; y < h; ++y) {
    if (!changed[static_cast<size_t>(y)]) continue;
    const uint64_t hash = hashes[static_cast<size_t>(y)];
    for (auto it =
             std::lower_bound(before.begin(), before.end(), std::pair<uint64_t, int>{hash, 0});
         it != before.end() && it->first == hash; ++it) {
      const int shift = it->second - y;
      if (shift != 0 && shift >= -h / 2 && shift <= h / 2 &&
          !worth[static_cast<size_t>(shift + h / 2)] && rowsEqual(y, it->second))
        worth[static_cast<size_t>(shift + h / 2)] = 1;
    }
  }
  int bestGain = 1;
  for (int shift = -h / 2; shift <= h / 2; ++shift)
    if (worth[static_cast<size_t>(shift + h / 2)]) band(shift, false, bestGain, best);
  if (best.shift != 0) band(best.shift, true, bestGain, best);
  return best;
}

void ScreenWriter::scroll(const Scroll& scroll, OutputSink& out) {
  const int n = std::abs(scroll.shift);
  out += codes_.scrollRegion(scroll.top, scroll.bottom);
  out += cursorTo(scroll.shift > 0 ? scroll.bottom : scroll.top, 0);
  const auto& many = scroll.shift > 0 ? codes_.scrollForward : codes_.scrollBack;
  const std::string& one = scroll.shift > 0 ? codes_.scrollForwardOne : codes_.scrollBackOne;
  std::string step = many ? many(n) : std::string();
  if (step.empty() || (!one.empty() && one.size() * static_cast<size_t>(n) <= step.size())) {
    step.clear();
    for (int i = 0; i < n; ++i) step += one;
  }
  out += step;
  out += codes_.scrollRegion(0, rows_ - 1);
  s_.row = s_.col = -1;  // the region's change leaves the cursor where the terminal likes
  s_.wrapPending = false;

  // The rows move with the text; those scrolled in are blank in the pen's background where
  // the terminal erases in colour, and unknown otherwise.
  auto row = [&](int y) { return s_.shown.begin() + static_cast<std::ptrdiff_t>(y * cols_); };
  Shown blank;
  if (codes_.erasesInColour && s_.penKnown && s_.pen.attrs == 0)
    blank = Shown{' ', Look{Look::kNone, s_.pen.bg, 0}};
  if (scroll.shift > 0) {
    std::copy(row(scroll.top + n), row(scroll.bottom + 1), row(scroll.top));
    std::fill(row(scroll.bottom + 1 - n), row(scroll.bottom + 1), blank);
  } else {
    std::copy_backward(row(scroll.top), row(scroll.bottom + 1 - n), row(scroll.bottom + 1));
    std::fill(row(scroll.top), row(scroll.top + n), blank);
  }
}

void ScreenWriter::drawRows(const ScreenBuffer& screen, const Cursor& cursor,
                            const Scroll& scrolled, OutputSink& out) {
  const int h = std::min(rows_, screen.height()), w = std::min(cols_, screen.width());
  const bool compare = s_.previousValid && s_.previous.width() == screen.width() &&
                       s_.previous.height() == screen.height();
  // Where the terminal holds the whole screen, the last screen takes only the rows that
  // changed: a key's frame then writes little memory besides what it sends.
  const bool rowwise = compare && w == screen.width() && h == screen.height();
  for (int y = 0; y < h; ++y) {
    // A row the terminal scrolled no longer shows the last screen's row of that place.
    const bool moved = scrolled.shift != 0 && y >= scrolled.top && y <= scrolled.bottom;
    if (compare && !moved && sameCells(&screen.at(0, y), &s_.previous.at(0, y), w)) continue;
    const size_t base = static_cast<size_t>(y * cols_);
    // After every update the terminal shows each cell of the screen drawn, so a cell equal
    // to the last screen's needs no look at what is shown: those are passed two at a time.
    const Cell* now = &screen.at(0, y);
    const Cell* was = compare && !moved ? &s_.previous.at(0, y) : nullptr;
    int x = 0;
    for (;;) {
      if (was != nullptr) x = firstDifferent(now, was, x, w);
      while (x < w && sameCell(s_.shown[base + static_cast<size_t>(x)], now[x]))
        if (++x < w && was != nullptr && now[x] == was[x]) x = firstDifferent(now, was, x, w);
      if (x >= w) break;
      if (codes_.wrapHazard && y == rows_ - 1 && x == cols_ - 1) {
        // The last cell would scroll the screen: it stays as it is.
        s_.shown[base + static_cast<size_t>(x)] =
            Shown{screen.at(x, y).code, lookOf(screen.at(x, y))};
        break;
      }
      if (!(s_.row == y && s_.col == x)) {
        const std::string_view move = moveCode(y, x);
        bool rewritten = false;
        // Every glyph is at least a byte: a gap wider than the move is never cheaper.
        if (s_.row == y && s_.col >= 0 && s_.col < x && x - s_.col <= kMaxGap &&
            x - s_.col <= static_cast<int>(move.size())) {
          const Look pen = s_.pen;
          const bool penKnown = s_.penKnown;
          const int lines = s_.lines;
          // The gap is written in place and taken back when it comes out longer.
          const size_t gapStart = out.size();
          struct Given {  // a look, left uninitialised until written
            uint8_t fg, bg, attrs;
          };
          std::array<Given, kMaxGap> looks;
          size_t count = 0;
          for (int i = s_.col; i < x && out.size() - gapStart <= move.size(); ++i) {
            const Look given = penFor(screen.at(i, y).code, lookOf(screen.at(i, y)), out);
            looks[count++] = {given.fg, given.bg, given.attrs};
            emit(glyph_[screen.at(i, y).code], out);
          }
          if (out.size() - gapStart <= move.size()) {
            for (size_t i = 0; i < count; ++i)
              wrote(base + static_cast<size_t>(s_.col), screen.at(s_.col, y).code,
                    Look{looks[i].fg, looks[i].bg, looks[i].attrs}, 1);
            rewritten = true;
          } else {
            out.truncate(gapStart);
            s_.pen = pen;
            s_.penKnown = penKnown;
            s_.lines = lines;
          }
        }
        if (!rewritten) {
          out += move;
          s_.row = y;
          s_.col = x;
          s_.wrapPending = false;
        }
      }
      x += writeRun(screen, y, x, w, out);
    }
    if (rowwise) s_.previous.copyRow(y, screen);
  }
  if (!rowwise) s_.previous = screen;
  s_.previousValid = true;
  s_.previousHashes = screenHashes_;
  const bool show =
      cursor.visible && cursor.x >= 0 && cursor.y >= 0 && cursor.x < w && cursor.y < h;
  if (show && !(s_.row == cursor.y && s_.col == cursor.x && !s_.wrapPending)) {
    if (s_.wrapPending)
      out += cursorTo(cursor.y, cursor.x);
    else
      out += moveCode(cursor.y, cursor.x);
    s_.row = cursor.y;
    s_.col = cursor.x;
    s_.wrapPending = false;
  }
  if (s_.cursorShown != (show ? 1 : 0)) {
    out += show ? codes_.showCursor : codes_.hideCursor;
    s_.cursorShown = show ? 1 : 0;
  }
}

}  // namespace tw
