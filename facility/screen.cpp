#include "facility/screen.h"

#include <algorithm>

#include "facility/glyphs.h"

namespace tw {

Rect Rect::intersect(const Rect& o) const {
  int l = std::max(left, o.left), t = std::max(top, o.top);
  int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
  return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

ScreenBuffer::ScreenBuffer(int width, int height)
    : width_(width),
      height_(height),
      clip_{0, 0, width, height},
      cells_(static_cast<size_t>(width * height)) {}

void ScreenBuffer::put(int x, int y, uint8_t code, Attr attr) {
  if (!clip_.contains(x, y) || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cells_[static_cast<size_t>(y * width_ + x)] = Cell{code, attr.fg, attr.bg, attr.style};
}

void ScreenBuffer::text(int x, int y, std::string_view pc, Attr attr) {
  for (unsigned char c : pc) put(x++, y, c, attr);
}

void ScreenBuffer::fill(Rect r, uint8_t code, Attr attr) {
  for (int y = r.top; y < r.bottom(); ++y)
    for (int x = r.left; x < r.right(); ++x) put(x, y, code, attr);
}

void ScreenBuffer::frame(Rect r, bool dbl, Attr a) {
  if (r.width < 2 || r.height < 2) return;
  uint8_t h = dbl ? pc::kDHLine : pc::kHLine, v = dbl ? pc::kDVLine : pc::kVLine;
  put(r.left, r.top, dbl ? pc::kDTopLeft : pc::kTopLeft, a);
  put(r.right() - 1, r.top, dbl ? pc::kDTopRight : pc::kTopRight, a);
  put(r.left, r.bottom() - 1, dbl ? pc::kDBottomLeft : pc::kBottomLeft, a);
  put(r.right() - 1, r.bottom() - 1, dbl ? pc::kDBottomRight : pc::kBottomRight, a);
  for (int x = r.left + 1; x < r.right() - 1; ++x) {
    put(x, r.top, h, a);
    put(x, r.bottom() - 1, h, a);
  }
  for (int y = r.top + 1; y < r.bottom() - 1; ++y) {
    put(r.left, y, v, a);
    put(r.right() - 1, y, v, a);
  }
}

void ScreenBuffer::clear(Attr attr) {
  for (Cell& c : cells_) c = Cell{' ', attr.fg, attr.bg, attr.style};
}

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
