#pragma once
// A message box: its type (buttons and icon), its layout on the screen and its keys,
// and the answer it gives. A message runner waits for the answer (message_runner.h).

#include <string>
#include <string_view>
#include <vector>

#include "facility/event.h"
#include "facility/popup.h"
#include "facility/screen.h"
#include "facility/theme.h"

namespace tw {

// The button that answered a box; the numbers are those handlers compare with.
enum class MsgAnswer : int { None = 0, OK = 1, Cancel, Abort, Retry, Ignore, Yes, No };

// An answer compares equal to its number, so named answers meet the numbers of a
// numeric type's box (MsgType::fromCode) and of scripted answers.
constexpr bool operator==(MsgAnswer answer, int code) {
  return static_cast<int>(answer) == code;
}

// The numbers of the usual answers.
inline constexpr int kOK = 1, kCancel = 2, kYes = 6, kNo = 7;

// The buttons of a box, with the number each has in a numeric type.
enum class MsgButtons : int {
  OK = 0,
  OKCancel = 1,
  AbortRetryIgnore = 2,
  YesNoCancel = 3,
  YesNo = 4,
  RetryCancel = 5
};

// The icon left of the text, with its number in a numeric type.
enum class MsgIcon : int { None = 0, Stop = 16, Question = 32, Exclamation = 48, Information = 64 };

// A box's type: its buttons and its icon.
//
//   MsgBox(text, MsgButtons::OKCancel | MsgIcon::Question, title);   // the type 33
struct MsgType {
  MsgButtons buttons = MsgButtons::OK;
  MsgIcon icon = MsgIcon::None;

  constexpr MsgType() = default;
  constexpr MsgType(MsgButtons b, MsgIcon i = MsgIcon::None) : buttons(b), icon(i) {}
  constexpr MsgType(MsgIcon i) : icon(i) {}
  // A numeric type: buttons 0 to 5 plus icon 16, 32, 48 or 64; other numbers give OK
  // and no icon.
  static MsgType fromCode(int code);
  constexpr int code() const { return static_cast<int>(buttons) + static_cast<int>(icon); }
  bool operator==(const MsgType&) const = default;
};

constexpr MsgType operator|(MsgButtons buttons, MsgIcon icon) {
  return {buttons, icon};
}

// The caption of an answer's button ("OK", "Cancel", ...).
const char* answerCaption(MsgAnswer answer);

class MessageBox : public Layer {
 public:
  // The widest row of text a box shows; longer lines wrap.
  static constexpr int kTextWidth = 60;

  MessageBox(std::string_view text, MsgType type, std::string_view title);

  const std::string& text() const { return text_; }
  MsgType type() const { return type_; }
  const std::string& title() const { return title_; }

  // Handles an event; returns true once the box is answered.
  bool handle(const Event& e);
  // The answer a box gives when it is dismissed (Esc, or input closing).
  MsgAnswer dismissAnswer() const;
  MsgAnswer answer() const { return answer_; }

  void draw(ScreenBuffer& screen, const Theme& theme) const override;
  Cursor cursor() const override;
  Rect rect() const { return rect_; }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<MsgAnswer>& buttons() const { return buttons_; }

 private:
  int buttonColumn(size_t i) const;
  void press(MsgAnswer answer) { answer_ = answer; }

  std::string text_;
  MsgType type_;
  std::string title_;
  std::vector<std::string> lines_;
  std::vector<MsgAnswer> buttons_;  // left to right
  size_t focus_ = 0;
  MsgAnswer answer_ = MsgAnswer::None;
  Rect rect_;
  int textLeft_ = 0;
};

}  // namespace tw
