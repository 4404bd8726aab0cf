#pragma once
// An input box: a title, a label, a line of text to edit, and OK and Cancel. The text it
// is given comes preselected, so typing replaces it. A message runner waits for the
// answer as it does for a message box (message_runner.h).
//
//   if (auto text = app.inputBox("Find what:", "Find", last)) last = *text;

#include <string>
#include <string_view>

#include "facility/event.h"
#include "facility/line_editor.h"
#include "facility/message_box.h"
#include "facility/popup.h"
#include "facility/screen.h"
#include "facility/theme.h"

namespace tw {

class InputBox : public Layer {
 public:
  InputBox(std::string_view label, std::string_view title, std::string_view text);

  const std::string& label() const { return label_; }
  const std::string& title() const { return title_; }
  // The text the box was opened with, and the text as it stands.
  const std::string& given() const { return given_; }
  const std::string& text() const { return edit_.text(); }
  // Replaces the text, as typing it over the selection would.
  void setText(std::string text);

  // Handles an event; returns true once the box is answered. Enter presses OK from the
  // text (or the focused button), Esc presses Cancel, Tab goes round text, OK and Cancel.
  bool handle(const Event& e);
  // The answer a box gives when it is dismissed (Esc, or input closing).
  MsgAnswer dismissAnswer() const { return MsgAnswer::Cancel; }
  MsgAnswer answer() const { return answer_; }

  void draw(ScreenBuffer& screen, const Theme& theme) const override;
  Cursor cursor() const override;
  Rect rect() const { return rect_; }

 private:
  static constexpr MsgAnswer kButtons[2] = {MsgAnswer::OK, MsgAnswer::Cancel};
  // Where things lie, in screen cells.
  Rect field() const;  // the framed text line, frame included
  int fieldWidth() const { return field().width - 2; }
  int buttonColumn(int i) const;
  bool key(const Event& e);

  std::string label_;
  std::string title_;
  std::string given_;
  LineEditor edit_;
  int focus_ = 0;  // 0 the text, 1 OK, 2 Cancel
  MsgAnswer answer_ = MsgAnswer::None;
  Rect rect_;
};

}  // namespace tw
