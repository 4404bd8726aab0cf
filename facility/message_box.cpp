/*
 * Lays out a message box once, in the constructor, and then turns events into an answer. Text is
 * wrapped to rows, and the rows, buttons, icon and title settle a rectangle centred on the screen.
 * handle moves focus_ or records a button through press, and its result says whether answer_ has
 * been set. buttonColumn and buttonWidth give the button positions to the hit test, drawing and
 * cursor alike, so a change there moves all three.
 */
#include "facility/message_box.h"

#include <algorithm>

#include "common/rounding.h"
#include "facility/caption.h"
#include "facility/glyphs.h"
#include "facility/wrap.h"

namespace tw {

namespace {

constexpr int kMaxTextWidth = MessageBox::kTextWidth;

int buttonWidth(MsgAnswer answer) {
  // "Cancel" gets 6 + 4 = 10 cells, while "OK" would get 6 and is raised to 8.
  return std::max(8, static_cast<int>(std::string_view(answerCaption(answer)).size()) + 4);
}

const char* iconText(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Stop:
      return " X ";
    case MsgIcon::Question:
      return " ? ";
    case MsgIcon::Exclamation:
      return " ! ";
    case MsgIcon::Information:
      return " i ";
    default:
      // The constructor and draw both test for null, so a box without an icon reserves no columns
      // for it.
      return nullptr;
  }
}

std::vector<MsgAnswer> buttonsOf(MsgButtons buttons) {
  using A = MsgAnswer;
  switch (buttons) {
    case MsgButtons::OKCancel:
      return {A::OK, A::Cancel};
    case MsgButtons::AbortRetryIgnore:
      return {A::Abort, A::Retry, A::Ignore};
    case MsgButtons::YesNoCancel:
      return {A::Yes, A::No, A::Cancel};
    case MsgButtons::YesNo:
      return {A::Yes, A::No};
    case MsgButtons::RetryCancel:
      return {A::Retry, A::Cancel};
    default:
      // Also catches any value not listed, so the list is never empty; dismissAnswer and the focus
      // arithmetic depend on that.
      return {A::OK};
  }
}

}  // namespace

MsgType MsgType::fromCode(int code) {
  MsgType type;
  // The low three bits hold the buttons and 0x70 masks the icon: 33 is 32 + 1, a question with OK
  // and Cancel. Values 6 and 7 keep the default OK, and higher bits are ignored, so 289 reads as
  // 33.
  const int buttons = code & 7;
  if (buttons <= static_cast<int>(MsgButtons::RetryCancel))
    type.buttons = static_cast<MsgButtons>(buttons);
  switch (code & 0x70) {
    case 16:
    case 32:
    case 48:
    case 64:
      type.icon = static_cast<MsgIcon>(code & 0x70);
      break;
    default:
      break;
  }
  return type;
}

const char* answerCaption(MsgAnswer answer) {
  switch (answer) {
    case MsgAnswer::OK:
      return "OK";
    case MsgAnswer::Cancel:
      return "Cancel";
    case MsgAnswer::Abort:
      return "Abort";
    case MsgAnswer::Retry:
      return "Retry";
    case MsgAnswer::Ignore:
      return "Ignore";
    case MsgAnswer::Yes:
      return "Yes";
    default:
      return "No";
  }
}

MessageBox::MessageBox(std::string_view text, MsgType type, std::string_view title)
    : text_(text), type_(type), title_(title), buttons_(buttonsOf(type.buttons)) {
  for (auto& row : wrapText(text, kMaxTextWidth)) lines_.push_back(std::move(row.text));
  // A message that ends with a line break shows no extra empty row.
  if (lines_.size() > 1 && lines_.back().empty()) lines_.pop_back();
  // The box is 5 rows taller than its text, so this keeps it at least one row short of the screen.
  // Rows beyond the limit are not shown, though text() still returns the whole message.
  const int maxLines = kScreenHeight - 6;
  if (static_cast<int>(lines_.size()) > maxLines) lines_.resize(static_cast<size_t>(maxLines));

  int textWidth = 0;
  for (const auto& l : lines_) textWidth = std::max(textWidth, static_cast<int>(l.size()));
  int buttonsWidth = 0;
  for (MsgAnswer b : buttons_) buttonsWidth += buttonWidth(b) + 2;
  // The icon is 3 cells wide from column 2, and one blank follows it: 2 + 3 + 1 = 6.
  textLeft_ = iconText(type_.icon) ? 6 : 2;
  // The widest need wins, with a minimum of 24: an "OK" box without an icon, with 10 cells of text
  // and a 4-cell title, compares 14, 12, 10 and 24.
  int inner = std::max(
      {textLeft_ + textWidth + 2, buttonsWidth + 2, static_cast<int>(title_.size()) + 6, 24});
  int width = std::min(kScreenWidth, inner);
  // Two frame rows, a blank row above and below the text, and the button row.
  int height = static_cast<int>(lines_.size()) + 5;
  // Dividing by 2.0 keeps the half of an odd gap for the rounding to settle; integer division
  // would drop it first.
  rect_ = {roundHalfEven((kScreenWidth - width) / 2.0),
           roundHalfEven((kScreenHeight - height) / 2.0), width, height};
}

int MessageBox::buttonColumn(size_t i) const {
  int total = 0;
  for (MsgAnswer b : buttons_) total += buttonWidth(b) + 2;
  // No gap follows the last button. "OK" and "Cancel" take 8 + 2 + 10 = 20, so in a box 24 wide
  // they start at columns 2 and 12.
  total -= 2;
  int x = rect_.left + (rect_.width - total) / 2;
  for (size_t k = 0; k < i; ++k) x += buttonWidth(buttons_[k]) + 2;
  return x;
}

MsgAnswer MessageBox::dismissAnswer() const {
  // Cancel is looked for before No, so Yes/No/Cancel gives Cancel and Yes/No gives No. With
  // neither, the first button answers: Abort for Abort/Retry/Ignore, OK for a lone OK.
  for (MsgAnswer quiet : {MsgAnswer::Cancel, MsgAnswer::No})
    if (std::find(buttons_.begin(), buttons_.end(), quiet) != buttons_.end()) return quiet;
  return buttons_.front();
}

bool MessageBox::handle(const Event& e) {
  if (e.type == EventType::Closed) {
    press(dismissAnswer());
  } else if (e.type == EventType::Mouse) {
    if (e.action == MouseAction::Press && e.y == rect_.bottom() - 2) {
      for (size_t i = 0; i < buttons_.size(); ++i) {
        int x = buttonColumn(i);
        if (e.x >= x && e.x < x + buttonWidth(buttons_[i])) press(buttons_[i]);
      }
    }
  } else if (e.type == EventType::Key) {
    switch (e.key) {
      case Key::Enter:
        press(buttons_[focus_]);
        break;
      case Key::Escape:
        press(dismissAnswer());
        break;
      case Key::Tab:
      case Key::Right:
        focus_ = (focus_ + 1) % buttons_.size();
        break;
      case Key::BackTab:
      case Key::Left:
        // Adding size() - 1 steps back without taking the unsigned index below zero: with 3
        // buttons, 0 becomes 2.
        focus_ = (focus_ + buttons_.size() - 1) % buttons_.size();
        break;
      case Key::Char: {
        if (e.ch == ' ' && e.mods == Mod::None) {
          press(buttons_[focus_]);
          break;
        }
        char c = static_cast<char>(e.ch >= 'A' && e.ch <= 'Z' ? e.ch + 32 : e.ch);
        for (MsgAnswer b : buttons_) {
          // Relies on each caption starting with a capital ASCII letter. Within each button set
          // those letters differ, so at most one button matches.
          char first = static_cast<char>(answerCaption(b)[0] + 32);
          if (c == first) press(b);
        }
        break;
      }
      default:
        break;
    }
  }
  // The answer is never cleared, so once given, each later call returns true as well.
  return answer_ != MsgAnswer::None;
}

void MessageBox::draw(ScreenBuffer& s, const Theme& t) const {
  const Rect r = rect_;
  s.fill(r, ' ', t.boxWindow);
  s.frame(r, true, t.boxWindow);
  drawBorderTitle(s, r, title_, t.boxWindow, /*centred=*/true);
  if (const char* icon = iconText(type_.icon)) s.text(r.left + 2, r.top + 2, icon, t.boxIcon);
  for (size_t i = 0; i < lines_.size(); ++i)
    s.text(r.left + textLeft_, r.top + 2 + static_cast<int>(i), lines_[i], t.boxWindow);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    Attr a = i == focus_ ? t.boxButtonFocused : t.boxButton;
    int x = buttonColumn(i), w = buttonWidth(buttons_[i]);
    s.fill({x, r.bottom() - 2, w, 1}, ' ', a);
    std::string cap = answerCaption(buttons_[i]);
    // Centres the caption in its button; cursor() repeats this sum to stand on the underlined
    // letter, so the two must change together.
    int cx = x + (w - static_cast<int>(cap.size())) / 2;
    s.text(cx, r.bottom() - 2, cap, a);
    Attr first = a;
    first.style |= Style::Underline;
    s.put(cx, r.bottom() - 2, static_cast<uint8_t>(cap[0]), first);
  }
}

Cursor MessageBox::cursor() const {
  int x = buttonColumn(focus_);
  int w = buttonWidth(buttons_[focus_]);
  int len = static_cast<int>(std::string_view(answerCaption(buttons_[focus_])).size());
  return {x + (w - len) / 2, rect_.bottom() - 2, true};
}

}  // namespace tw
