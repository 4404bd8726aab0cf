#include "facility/wrap.h"

namespace tw {

std::vector<WrappedRow> wrapText(std::string_view text, int width) {
  std::vector<WrappedRow> rows;
  if (width < 1) width = 1;
  const size_t w = static_cast<size_t>(width);
  size_t pos = 0;
  while (pos <= text.size()) {
    // One hard line, up to a line end.
    size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    size_t start = pos;
    do {
      size_t len = end - start;
      if (len <= w) {
        rows.push_back({start, std::string(text.substr(start, len))});
        start = end;
        break;
      }
      // Break at the last blank that lets the row fit.
      size_t cut = start + w;
      size_t brk = cut;
      while (brk > start && text[brk] != ' ') --brk;
      if (brk == start) {
        rows.push_back({start, std::string(text.substr(start, w))});
        start = cut;
      } else {
        size_t rowEnd = brk;
        while (rowEnd > start && text[rowEnd - 1] == ' ') --rowEnd;
        rows.push_back({start, std::string(text.substr(start, rowEnd - start))});
        start = brk;
        while (start < end && text[start] == ' ') ++start;
      }
    } while (start < end);
    if (end >= text.size()) break;
    // Consume the line end: CR LF counts once.
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    if (pos == text.size()) {
      rows.push_back({pos, ""});
      break;
    }
  }
  return rows;
}

}  // namespace tw
