/*
 * Reads and draws captions in which '&' marks the access key, "&&" stands for a literal '&' and a
 * tab starts the shortcut text. The text, length and drawing routines walk the marks by the same
 * rules, so a width measured by one fits what another draws. Border titles are drawn as they
 * stand, with no marks.
 */
#include "facility/caption.h"

#include <algorithm>

namespace tw {

char accessKey(std::string_view caption) {
  // Stopping one short means a final '&' marks nothing, and an empty caption gives 0.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    char c = caption[i + 1];
    if (c == '&') {
      // Skips the pair, so "A && &B" gives 'b'.
      ++i;
      continue;
    }
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  }
  return 0;
}

std::string plainCaption(std::string_view caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '\t') break;
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out.push_back(caption[i]);
  }
  return out;
}

size_t plainCaptionLength(std::string_view caption) {
  size_t length = 0;
  // A mark and its character count as one column: "E&xit" gives 4.
  for (size_t i = 0; i < caption.size(); ++i, ++length) {
    if (caption[i] == '\t') break;
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
  }
  return length;
}

std::string shortcutText(std::string_view caption) {
  size_t tab = caption.find('\t');
  return tab == std::string::npos ? std::string() : std::string(caption.substr(tab + 1));
}

int drawCaption(ScreenBuffer& s, int x, int y, std::string_view caption, int maxWidth, Attr a,
                Attr access) {
  int col = 0;
  size_t i = 0;
  while (i < caption.size() && col < maxWidth) {
    // The plain characters up to the next mark go as one text, clipped once.
    size_t end = i;
    // Counting the pending run against maxWidth keeps the text from passing the limit.
    while (end < caption.size() && caption[end] != '\t' && caption[end] != '&' &&
           col + static_cast<int>(end - i) < maxWidth)
      ++end;
    if (end > i) {
      s.text(x + col, y, caption.substr(i, end - i), a);
      col += static_cast<int>(end - i);
      i = end;
      continue;
    }
    if (caption[i] == '\t') break;
    // A lone '&' at the end falls through and is drawn as itself.
    if (i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&') {
        s.put(x + col++, y, static_cast<uint8_t>(caption[i++]), access);
        continue;
      }
    }
    s.put(x + col++, y, static_cast<uint8_t>(caption[i++]), a);
  }
  return col;
}

void drawBorderTitle(ScreenBuffer& s, Rect r, std::string_view title, Attr attr, bool centred) {
  if (title.empty() || r.width <= 4) return;
  // " title ", cut to the space inside the corners; drawn in place, every frame.
  const size_t room = static_cast<size_t>(r.width - 2);
  // With width 12 and a 10-character title, room is 10: a space and 9 characters, without the
  // closing space.
  const size_t shown = std::min(title.size() + 2, room);
  int x = centred ? r.left + (r.width - static_cast<int>(shown)) / 2 : r.left + 1;
  s.text(x, r.top, " ", attr);
  s.text(x + 1, r.top, title.substr(0, std::min(title.size(), shown - 1)), attr);
  if (shown == title.size() + 2) s.text(x + static_cast<int>(shown) - 1, r.top, " ", attr);
}

}  // namespace tw
