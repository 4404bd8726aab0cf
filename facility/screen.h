#pragma once
// The logical screen: a grid of cells of PC character codes with colours.
// It knows nothing of terminals; backends turn it into output.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "facility/flags.h"

namespace tw {

inline constexpr int kScreenWidth = 80;
inline constexpr int kScreenHeight = 25;

// The 16-colour text palette, in PC order; a colour's number is its place (0 to 15).
enum class Colour : uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White
};

// Style bits, used where colour alone cannot carry a meaning (monochrome terminals).
enum class Style : uint8_t { Plain = 0, Underline = 1, Reverse = 2, Bold = 4 };

template <>
inline constexpr bool kIsFlags<Style> = true;

struct Attr {
  Colour fg = Colour::LightGray;
  Colour bg = Colour::Black;
  Style style = Style::Plain;
};

struct Cell {
  uint8_t code = ' ';
  Colour fg = Colour::LightGray;
  Colour bg = Colour::Black;
  Style style = Style::Plain;
  // One comparison of the four bytes, not four: every frame compares each cell.
  bool operator==(const Cell& o) const {
    uint32_t a, b;
    std::memcpy(&a, this, sizeof a);
    std::memcpy(&b, &o, sizeof b);
    return a == b;
  }
};
static_assert(sizeof(Cell) == 4, "a cell is four bytes, without padding: equal bytes, equal cells");

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }   // one past the last column
  int bottom() const { return top + height; }  // one past the last row
  bool operator==(const Rect&) const = default;
  bool contains(int x, int y) const { return x >= left && x < right() && y >= top && y < bottom(); }
  bool empty() const { return width <= 0 || height <= 0; }
  // The cells both rectangles cover (empty when they do not meet).
  Rect intersect(const Rect& o) const;
};

// Where the hardware cursor goes after a present.
struct Cursor {
  int x = 0, y = 0;
  bool visible = false;
};

class ScreenBuffer {
 public:
  explicit ScreenBuffer(int width = kScreenWidth, int height = kScreenHeight);

  int width() const { return width_; }
  int height() const { return height_; }

  const Cell& at(int x, int y) const { return cells_[static_cast<size_t>(y * width_ + x)]; }
  // Writes one cell; outside the buffer or the clip rectangle it does nothing.
  void put(int x, int y, uint8_t code, Attr attr);
  // Writes PC-coded text from (x, y) rightwards, clipped.
  void text(int x, int y, std::string_view pc, Attr attr);
  void fill(Rect r, uint8_t code, Attr attr);
  // Draws a box-drawing border just inside r, single or double lined.
  void frame(Rect r, bool doubleLine, Attr attr);
  void clear(Attr attr = {});

  // Drawing is limited to this rectangle (screen coordinates, within the bounds) until reset.
  void setClip(Rect r) { clip_ = r.intersect(bounds_); }
  void resetClip() { clip_ = bounds_; }
  // What drawing may reach at all, clips included, until reset: a window that others in
  // front of it leave showing only in part is drawn there alone.
  void setBounds(Rect r) { bounds_ = clip_ = r; }
  void resetBounds() { bounds_ = clip_ = {0, 0, width_, height_}; }

  // Copies row y of a buffer of the same width.
  void copyRow(int y, const ScreenBuffer& from) {
    std::copy_n(&from.at(0, y), width_, cells_.data() + static_cast<size_t>(y * width_));
  }
  // Row y as PC codes, exactly width() bytes.
  std::string rowCodes(int y) const;
  // The whole buffer as UTF-8 text, rows joined by '\n' (no trailing newline),
  // with the PC glyphs mapped to Unicode: what a person sees.
  std::string toText() const;
  // A rectangle of the buffer as UTF-8 text, rows joined by '\n'.
  std::string toText(Rect r) const;

  bool operator==(const ScreenBuffer&) const = default;

 private:
  void fillCells(Rect area, Cell cell);  // area inside the buffer, not empty

  int width_, height_;
  Rect clip_, bounds_;
  std::vector<Cell> cells_;
};

}  // namespace tw
