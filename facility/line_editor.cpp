/*
 * Turns key events into edits of one string and its caret. A key works on copies of the text and
 * caret, and the result goes through setText, whose comparison with the old text tells Changed
 * from Used and whose call to setCaret keeps the caret between 0 and length(). The scroll offset
 * is not touched by edits, so keepInView has to run after one for the caret to show in drawLine.
 */
#include "facility/line_editor.h"

#include <algorithm>

namespace tw {

bool LineEditor::setText(std::string text, int caret) {
  // Compared before the move below, after which the content of text is unspecified.
  bool changed = text != text_;
  text_ = std::move(text);
  setCaret(caret);
  return changed;
}

void LineEditor::setCaret(int caret) {
  caret_ = std::clamp(caret, 0, length());
  selected_ = false;
}

void LineEditor::selectAll() {
  selected_ = true;
  caret_ = length();
}

LineEditor::Outcome LineEditor::key(const Event& e) {
  if (e.type != EventType::Key) return Outcome::Ignored;
  std::string t = text_;
  int at = caret_;
  switch (e.key) {
    case Key::Char:
      if (e.has(Mod::Alt) || e.has(Mod::Ctrl)) return Outcome::Ignored;
      if (selected_) {
        t.clear();
        at = 0;
      }
      t.insert(static_cast<size_t>(at), 1, static_cast<char>(e.ch));
      ++at;
      break;
    case Key::Backspace:
      if (selected_) {
        t.clear();
        at = 0;
      } else if (at > 0) {
        t.erase(static_cast<size_t>(--at), 1);
      }
      break;
    case Key::Delete:
      if (selected_) {
        t.clear();
        at = 0;
      } else if (at < length()) {
        t.erase(static_cast<size_t>(at), 1);
      }
      break;
    case Key::Left:
      // At the start this is -1, and Right at the end gives length() + 1; setCaret clamps both.
      at = caret_ - 1;
      break;
    case Key::Right:
      at = caret_ + 1;
      break;
    case Key::Home:
      at = 0;
      break;
    case Key::End:
      at = length();
      break;
    default:
      return Outcome::Ignored;
  }
  return setText(std::move(t), at) ? Outcome::Changed : Outcome::Used;
}

void LineEditor::keepInView(int width) {
  if (caret_ < scroll_) scroll_ = caret_;
  // Puts the caret in the last shown cell: width 10, scroll 0 and caret 10 give scroll 1.
  if (caret_ >= scroll_ + width) scroll_ = caret_ - width + 1;
  // A text that has become shorter is not left scrolled past its start ("-.75" as ".75").
  scroll_ = std::min(scroll_, std::max(0, length() + 1 - width));
}

void LineEditor::drawLine(ScreenBuffer& s, int x, int y, int width, Attr attr, bool focused) const {
  int first = focused ? scroll_ : 0;
  for (int i = 0; i < width && first + i < length(); ++i) {
    uint8_t c = static_cast<uint8_t>(text_[static_cast<size_t>(first + i)]);
    s.put(x + i, y, (c == '\r' || c == '\n') ? ' ' : c, attr);
  }
}

}  // namespace tw
