/*
 * Draws into a grid of character cells held row by row in one vector, and reads it back as raw
 * codes or UTF-8 text. Drawing is cut to the clip rectangle and to the buffer itself, so callers
 * may pass coordinates that lie partly or wholly outside. Solid areas, including the sides of a
 * frame, end up in one shared filler that trusts its area to be already cut and not empty.
 */
#include "facility/screen.h"

#include <algorithm>
#include <cstdint>

#include "facility/glyphs.h"

namespace tw {

// Rectangles that do not meet give a size of 0, never a negative one: columns 0-4 against 8-11
// give l = 8, r = 5 and so width 0.
Rect Rect::intersect(const Rect& o) const {
  int l = std::max(left, o.left), t = std::max(top, o.top);
  int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
  return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

ScreenBuffer::ScreenBuffer(int width, int height)
    : width_(width),
      height_(height),
      clip_{0, 0, width, height},
      bounds_{0, 0, width, height},
      cells_(static_cast<size_t>(width * height)) {}

void ScreenBuffer::put(int x, int y, uint8_t code, Attr attr) {
  // The clip alone is not enough: setBounds stores its rectangle uncut, so it may reach past the
  // buffer.
  if (!clip_.contains(x, y) || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cells_[static_cast<size_t>(y * width_ + x)] = Cell{code, attr.fg, attr.bg, attr.style};
}

// Text and fills are clipped once, not cell by cell: every frame fills each window whole.
void ScreenBuffer::text(int x, int y, std::string_view pc, Attr attr) {
  const Rect area = clip_.intersect({0, 0, width_, height_});
  if (y < area.top || y >= area.bottom()) return;
  // Summed in 64 bits, as x plus the length could overflow an int; the minimum with area.right()
  // fits one again.
  const int64_t end = static_cast<int64_t>(x) + static_cast<int64_t>(pc.size());
  // Text that starts left of the area loses its head: with x = -3 and area.left = 0, the first
  // cell written takes pc[3].
  const int from = std::max(x, area.left);
  const int to = static_cast<int>(std::min<int64_t>(end, area.right()));
  Cell* row = cells_.data() + static_cast<size_t>(y * width_);
  for (int at = from; at < to; ++at)
    row[at] = Cell{static_cast<uint8_t>(pc[static_cast<size_t>(static_cast<int64_t>(at) - x)]),
                   attr.fg, attr.bg, attr.style};
}

void ScreenBuffer::fill(Rect r, uint8_t code, Attr attr) {
  const Rect area = r.intersect(clip_).intersect({0, 0, width_, height_});
  if (area.empty()) return;
  fillCells(area, Cell{code, attr.fg, attr.bg, attr.style});
}

void ScreenBuffer::frame(Rect r, bool dbl, Attr a) {
  // Below two cells either way the corners would fall on each other. At exactly two, the sides
  // between them have length 0 and fill drops them.
  if (r.width < 2 || r.height < 2) return;
  uint8_t h = dbl ? pc::kDHLine : pc::kHLine, v = dbl ? pc::kDVLine : pc::kVLine;
  put(r.left, r.top, dbl ? pc::kDTopLeft : pc::kTopLeft, a);
  put(r.right() - 1, r.top, dbl ? pc::kDTopRight : pc::kTopRight, a);
  put(r.left, r.bottom() - 1, dbl ? pc::kDBottomLeft : pc::kBottomLeft, a);
  put(r.right() - 1, r.bottom() - 1, dbl ? pc::kDBottomRight : pc::kBottomRight, a);
  fill({r.left + 1, r.top, r.width - 2, 1}, h, a);
  fill({r.left + 1, r.bottom() - 1, r.width - 2, 1}, h, a);
  fill({r.left, r.top + 1, 1, r.height - 2}, v, a);
  fill({r.right() - 1, r.top + 1, 1, r.height - 2}, v, a);
}

// Ignores clip and bounds: the whole buffer is overwritten.
void ScreenBuffer::clear(Attr attr) {
  if (width_ > 0 && height_ > 0)
    fillCells({0, 0, width_, height_}, Cell{' ', attr.fg, attr.bg, attr.style});
}

// One row is filled and copied to the others, many cells at a time; a narrow area (a
// frame's side, a scroll bar) is filled a cell at a time, cheaper than a copy a row.
void ScreenBuffer::fillCells(Rect area, Cell cell) {
  Cell* first = cells_.data() + static_cast<size_t>(area.top * width_ + area.left);
  if (area.width <= 4) {
    for (int y = 0; y < area.height; ++y)
      std::fill_n(first + static_cast<size_t>(y * width_), area.width, cell);
    return;
  }
  // A few cells one by one, then the row doubled by copies: faster than a cell at a time.
  int filled = std::min(area.width, 8);
  std::fill_n(first, filled, cell);
  // The last copy is cut to what remains: a width of 80 grows 8, 16, 32, 64, then 16 more.
  while (filled < area.width) {
    const int n = std::min(filled, area.width - filled);
    std::copy_n(first, n, first + filled);
    filled += n;
  }
  for (int y = 1; y < area.height; ++y)
    std::copy_n(first, area.width, first + static_cast<size_t>(y * width_));
}

// y must be a row of the buffer, since at() checks nothing.
std::string ScreenBuffer::rowCodes(int y) const {
  std::string row;
  row.reserve(static_cast<size_t>(width_));
  for (int x = 0; x < width_; ++x) row.push_back(static_cast<char>(at(x, y).code));
  return row;
}

std::string ScreenBuffer::toText(Rect r) const {
  std::string out;
  for (int y = r.top; y < r.bottom(); ++y) {
    if (y > r.top) out.push_back('\n');
    for (int x = r.left; x < r.right(); ++x) {
      // Cells outside the buffer read as spaces, so each line keeps the rectangle's full width.
      if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        out.push_back(' ');
        continue;
      }
      appendUtf8(out, pcToUnicode(at(x, y).code));
    }
  }
  return out;
}

std::string ScreenBuffer::toText() const {
  return toText({0, 0, width_, height_});
}

}  // namespace tw
