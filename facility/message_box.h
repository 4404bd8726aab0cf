#pragma once
// A message box: its layout on the screen and its keys. The App runs the loop
// that waits for the answer.

#include <string>
#include <string_view>
#include <vector>

#include "facility/event.h"
#include "facility/screen.h"
#include "facility/theme.h"

namespace tw {

class MessageBox {
 public:
  // type: buttons 0 OK, 1 OK and Cancel, 4 Yes and No (others: 2, 3, 5 as usual),
  // plus icon 16 stop, 32 question, 48 exclamation, 64 information.
  MessageBox(std::string_view text, int type, std::string_view title);

  // Handles an event; returns true once the box is answered.
  bool handle(const Event& e);
  // The answer a box gives when it is dismissed (Esc, or input closing).
  int dismissAnswer() const;
  int answer() const { return answer_; }

  void draw(ScreenBuffer& screen, const Theme& theme) const;
  Cursor cursor() const;
  Rect rect() const { return rect_; }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<int>& buttons() const { return buttons_; }

 private:
  int buttonColumn(size_t i) const;
  void press(int answer) { answer_ = answer; }

  std::string title_;
  std::vector<std::string> lines_;
  std::vector<int> buttons_;  // answers, left to right
  int icon_;
  size_t focus_ = 0;
  int answer_ = 0;
  Rect rect_;
  int textLeft_ = 0;
};

}  // namespace tw
