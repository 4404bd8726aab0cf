#pragma once
// The editing of a text in a box: the caret, the whole-text selection that Tab gives,
// and the first shown character when a one-line view is narrower than the text. The
// text box and the combo box's text part are built on it.
//
//   LineEditor edit;
//   if (edit.key(event) == LineEditor::Outcome::Changed) fire(onChange);
//   edit.keepInView(width);

#include <string>

#include "facility/event.h"
#include "facility/screen.h"

namespace tw {

class LineEditor {
 public:
  enum class Outcome {
    Ignored,  // not an editing key
    Used,     // the caret moved or the selection went; the text is as it was
    Changed,  // the text changed
  };

  explicit LineEditor(std::string text = "") : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  int length() const { return static_cast<int>(text_.size()); }
  // Replaces the text with the caret at `caret` (kept inside the text) and no
  // selection; returns whether the text changed.
  bool setText(std::string text, int caret);

  int caret() const { return caret_; }
  // Places the caret inside the text and drops the selection.
  void setCaret(int caret);
  bool allSelected() const { return selected_; }
  // Selects the whole text, caret at its end, so that typing replaces it.
  void selectAll();

  // Printable characters, Backspace, Delete, Left, Right, Home and End.
  Outcome key(const Event& event);

  // The first character a one-line view shows.
  int scroll() const { return scroll_; }
  void resetScroll() { scroll_ = 0; }
  // Scrolls a one-line view `width` cells wide so that the caret shows.
  void keepInView(int width);
  // The caret position of a click at column `col` of a one-line view.
  int positionAt(int col) const { return scroll_ + col; }
  // Draws the one-line view: from the scrolled position when focused, from the start
  // otherwise; a line break shows as a blank.
  void drawLine(ScreenBuffer& screen, int x, int y, int width, Attr attr, bool focused) const;

 private:
  std::string text_;
  int caret_ = 0;
  int scroll_ = 0;
  bool selected_ = false;
};

}  // namespace tw
