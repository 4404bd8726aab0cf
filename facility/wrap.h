#pragma once
// Word wrapping of PC-coded text into rows of a given width.

#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct WrappedRow {
  size_t start = 0;  // offset of the row's first character in the text
  std::string text;  // the row as shown, without trailing blanks at a wrap
};

// Breaks text into rows of at most `width` characters, at blanks where it can;
// CR LF, CR or LF end a row; a word longer than the width is cut.
std::vector<WrappedRow> wrapText(std::string_view text, int width);

// The wrapped rows of a control's text, laid out again only when the text or the width
// has changed since the last drawing.
class WrapCache {
 public:
  const std::vector<WrappedRow>& rows(std::string_view text, int width) const {
    if (width != width_ || text != text_) {
      rows_ = wrapText(text, width);
      text_.assign(text);
      width_ = width;
    }
    return rows_;
  }

 private:
  mutable std::string text_;
  mutable int width_ = -1;
  mutable std::vector<WrappedRow> rows_;
};

}  // namespace tw
