/*
 * Runs a modal text prompt as a small state machine: each event goes through handle, which changes
 * the focus, the line editor or the answer, and reports true from the moment an answer is set. The
 * box's rectangle is fixed in the constructor, and the text field, the buttons, mouse hits,
 * drawing and the cursor are all placed from it, so they agree as long as they share the same
 * helpers.
 */
#include "facility/input_box.h"

#include <algorithm>

#include "common/rounding.h"
#include "facility/caption.h"

namespace tw {

namespace {

constexpr int kMinWidth = 50;
constexpr int kHeight = 9;  // border, blank, label, framed text (3), blank, buttons, border

// Two blanks on either side of the caption, but at least 8 cells: a two-letter caption gets 8, a
// six-letter one 10.
int buttonWidth(MsgAnswer answer) {
  return std::max(8, static_cast<int>(std::string_view(answerCaption(answer)).size()) + 4);
}

}  // namespace

InputBox::InputBox(std::string_view label, std::string_view title, std::string_view text)
    : label_(label), title_(title), given_(text), edit_(std::string(text)) {
  edit_.selectAll();
  const int width =
      std::min(kScreenWidth, std::max({static_cast<int>(label_.size()) + 4,
                                       static_cast<int>(title_.size()) + 6, kMinWidth}));
  // An odd number of spare cells leaves a half, which goes to the even neighbour: 14.5 becomes 14
  // and 15.5 becomes 16.
  rect_ = {roundHalfEven((kScreenWidth - width) / 2.0),
           roundHalfEven((kScreenHeight - kHeight) / 2.0), width, kHeight};
  // Must follow the assignment of rect_, since fieldWidth is worked out from it: a box 50 wide has
  // a field of 46 and 44 cells of text.
  edit_.keepInView(fieldWidth());
}

void InputBox::setText(std::string text) {
  // The length is read before the move, after which the string's size can no longer be relied on.
  const int end = static_cast<int>(text.size());
  edit_.setText(std::move(text), end);
  edit_.keepInView(fieldWidth());
}

Rect InputBox::field() const {
  return {rect_.left + 2, rect_.top + 3, rect_.width - 4, 3};
}

// The two buttons and the gap of 2 are centred as one group: with widths 8 and 10 in a box 50
// wide, the first starts 15 cells in and the second 25.
int InputBox::buttonColumn(int i) const {
  const int total = buttonWidth(kButtons[0]) + 2 + buttonWidth(kButtons[1]);
  int x = rect_.left + (rect_.width - total) / 2;
  if (i == 1) x += buttonWidth(kButtons[0]) + 2;
  return x;
}

bool InputBox::handle(const Event& e) {
  if (e.type == EventType::Closed) {
    answer_ = dismissAnswer();
  } else if (e.type == EventType::Mouse && e.action == MouseAction::Press) {
    const Rect f = field();
    if (e.y == rect_.bottom() - 2) {
      for (int i = 0; i < 2; ++i) {
        const int x = buttonColumn(i);
        if (e.x >= x && e.x < x + buttonWidth(kButtons[i])) answer_ = kButtons[i];
      }
    } else if (f.contains(e.x, e.y)) {
      focus_ = 0;
      // A press on the field's frame counts too: the column is clamped to the nearest text cell
      // before the editor turns it into a caret position.
      edit_.setCaret(edit_.positionAt(std::clamp(e.x - f.left - 1, 0, fieldWidth() - 1)));
    }
  } else if (e.type == EventType::Key) {
    key(e);
  }
  return answer_ != MsgAnswer::None;
}

bool InputBox::key(const Event& e) {
  switch (e.key) {
    case Key::Enter:
      answer_ = focus_ == 2 ? MsgAnswer::Cancel : MsgAnswer::OK;
      return true;
    case Key::Escape:
      answer_ = dismissAnswer();
      return true;
    case Key::Tab:
      focus_ = (focus_ + 1) % 3;
      return true;
    case Key::BackTab:
      // Adding 2 modulo 3 steps back by one without going negative: from the text (0) to Cancel
      // (2).
      focus_ = (focus_ + 2) % 3;
      return true;
    default:
      break;
  }
  if (focus_ == 0) {
    const bool used = edit_.key(e) != LineEditor::Outcome::Ignored;
    edit_.keepInView(fieldWidth());
    return used;
  }
  // On a button, the keys are a message box's: Space presses it, O and C press theirs,
  // Left and Right move between them.
  if (e.key == Key::Left || e.key == Key::Right) {
    focus_ = focus_ == 1 ? 2 : 1;
    return true;
  }
  if (e.key != Key::Char || e.mods != Mod::None) return false;
  const char c = static_cast<char>(e.ch >= 'A' && e.ch <= 'Z' ? e.ch + 32 : e.ch);
  if (c == ' ') answer_ = kButtons[focus_ - 1];
  if (c == 'o') answer_ = MsgAnswer::OK;
  if (c == 'c') answer_ = MsgAnswer::Cancel;
  // Any other plain character is taken without effect while a button has the focus, so it does not
  // reach the text.
  return true;
}

void InputBox::draw(ScreenBuffer& s, const Theme& t) const {
  const Rect r = rect_;
  s.fill(r, ' ', t.boxWindow);
  s.frame(r, true, t.boxWindow);
  drawBorderTitle(s, r, title_, t.boxWindow, /*centred=*/true);
  s.text(r.left + 2, r.top + 2, label_.substr(0, static_cast<size_t>(r.width - 4)), t.boxWindow);
  const Rect f = field();
  s.frame(f, false, t.boxWindow);
  // The selected colour covers the whole line, so it is used only when all the text is selected
  // and the field has the focus.
  const Attr text = focus_ == 0 && edit_.allSelected() ? t.textSelected : t.textBox;
  s.fill({f.left + 1, f.top + 1, fieldWidth(), 1}, ' ', t.textBox);
  edit_.drawLine(s, f.left + 1, f.top + 1, fieldWidth(), text, /*focused=*/true);
  for (int i = 0; i < 2; ++i) {
    const Attr a = focus_ == i + 1 ? t.boxButtonFocused : t.boxButton;
    const int x = buttonColumn(i), w = buttonWidth(kButtons[i]);
    s.fill({x, r.bottom() - 2, w, 1}, ' ', a);
    const std::string cap = answerCaption(kButtons[i]);
    const int cx = x + (w - static_cast<int>(cap.size())) / 2;
    s.text(cx, r.bottom() - 2, cap, a);
    // The caption's first letter is drawn again underlined, over the text just written, to show
    // the key that presses the button.
    Attr first = a;
    first.style |= Style::Underline;
    s.put(cx, r.bottom() - 2, static_cast<uint8_t>(cap[0]), first);
  }
}

Cursor InputBox::cursor() const {
  if (focus_ == 0) {
    const Rect f = field();
    // A caret just past a full field would land on the frame, so it is held on the last text cell.
    return {f.left + 1 + std::min(edit_.caret() - edit_.scroll(), fieldWidth() - 1), f.top + 1,
            true};
  }
  const MsgAnswer b = kButtons[focus_ - 1];
  const int len = static_cast<int>(std::string_view(answerCaption(b)).size());
  // Uses the same centring as draw, which puts the cursor on the caption's underlined letter.
  return {buttonColumn(focus_ - 1) + (buttonWidth(b) - len) / 2, rect_.bottom() - 2, true};
}

}  // namespace tw
