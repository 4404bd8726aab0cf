#include "facility/message_box.h"

#include <algorithm>

#include "common/rounding.h"
#include "facility/glyphs.h"
#include "facility/wrap.h"

namespace tw {

namespace {

constexpr int kMaxTextWidth = 60;

const char* buttonCaption(int answer) {
  switch (answer) {
    case 1:
      return "OK";
    case 2:
      return "Cancel";
    case 3:
      return "Abort";
    case 4:
      return "Retry";
    case 5:
      return "Ignore";
    case 6:
      return "Yes";
    default:
      return "No";
  }
}

int buttonWidth(int answer) {
  return std::max(8, static_cast<int>(std::string_view(buttonCaption(answer)).size()) + 4);
}

const char* iconText(int icon) {
  switch (icon) {
    case 16:
      return " X ";
    case 32:
      return " ? ";
    case 48:
      return " ! ";
    case 64:
      return " i ";
    default:
      return nullptr;
  }
}

}  // namespace

MessageBox::MessageBox(std::string_view text, int type, std::string_view title)
    : title_(title), icon_(type & 0x70) {
  switch (type & 7) {
    case 1:
      buttons_ = {1, 2};
      break;
    case 2:
      buttons_ = {3, 4, 5};
      break;
    case 3:
      buttons_ = {6, 7, 2};
      break;
    case 4:
      buttons_ = {6, 7};
      break;
    case 5:
      buttons_ = {4, 2};
      break;
    default:
      buttons_ = {1};
      break;
  }
  for (auto& row : wrapText(text, kMaxTextWidth)) lines_.push_back(std::move(row.text));
  // A message that ends with a line break shows no extra empty row.
  if (lines_.size() > 1 && lines_.back().empty()) lines_.pop_back();
  const int maxLines = kScreenHeight - 6;
  if (static_cast<int>(lines_.size()) > maxLines) lines_.resize(static_cast<size_t>(maxLines));

  int textWidth = 0;
  for (const auto& l : lines_) textWidth = std::max(textWidth, static_cast<int>(l.size()));
  int buttonsWidth = 0;
  for (int b : buttons_) buttonsWidth += buttonWidth(b) + 2;
  textLeft_ = iconText(icon_) ? 6 : 2;
  int inner = std::max(
      {textLeft_ + textWidth + 2, buttonsWidth + 2, static_cast<int>(title_.size()) + 6, 24});
  int width = std::min(kScreenWidth, inner);
  int height = static_cast<int>(lines_.size()) + 5;
  rect_ = {roundHalfEven((kScreenWidth - width) / 2.0),
           roundHalfEven((kScreenHeight - height) / 2.0), width, height};
}

int MessageBox::buttonColumn(size_t i) const {
  int total = 0;
  for (int b : buttons_) total += buttonWidth(b) + 2;
  total -= 2;
  int x = rect_.left + (rect_.width - total) / 2;
  for (size_t k = 0; k < i; ++k) x += buttonWidth(buttons_[k]) + 2;
  return x;
}

int MessageBox::dismissAnswer() const {
  for (int b : buttons_)
    if (b == 2) return 2;
  for (int b : buttons_)
    if (b == 7) return 7;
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
        focus_ = (focus_ + buttons_.size() - 1) % buttons_.size();
        break;
      case Key::Char: {
        if (e.ch == ' ' && e.mods == Mod::None) {
          press(buttons_[focus_]);
          break;
        }
        char c = static_cast<char>(e.ch >= 'A' && e.ch <= 'Z' ? e.ch + 32 : e.ch);
        for (int b : buttons_) {
          char first = static_cast<char>(buttonCaption(b)[0] + 32);
          if (c == first) press(b);
        }
        break;
      }
      default:
        break;
    }
  }
  return answer_ != 0;
}

void MessageBox::draw(ScreenBuffer& s, const Theme& t) const {
  const Rect r = rect_;
  s.fill(r, ' ', t.boxWindow);
  s.frame(r, true, t.boxWindow);
  if (!title_.empty()) {
    std::string shown = " " + title_ + " ";
    int x = r.left + std::max(1, (r.width - static_cast<int>(shown.size())) / 2);
    s.text(x, r.top, std::string_view(shown).substr(0, static_cast<size_t>(r.width - 2)),
           t.boxWindow);
  }
  if (const char* icon = iconText(icon_)) s.text(r.left + 2, r.top + 2, icon, t.boxIcon);
  for (size_t i = 0; i < lines_.size(); ++i)
    s.text(r.left + textLeft_, r.top + 2 + static_cast<int>(i), lines_[i], t.boxWindow);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    Attr a = i == focus_ ? t.boxButtonFocused : t.boxButton;
    int x = buttonColumn(i), w = buttonWidth(buttons_[i]);
    s.fill({x, r.bottom() - 2, w, 1}, ' ', a);
    std::string cap = buttonCaption(buttons_[i]);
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
  int len = static_cast<int>(std::string_view(buttonCaption(buttons_[focus_])).size());
  return {x + (w - len) / 2, rect_.bottom() - 2, true};
}

}  // namespace tw
