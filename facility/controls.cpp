#include "facility/controls.h"

#include <algorithm>

#include "common/failure.h"
#include "facility/form.h"
#include "facility/glyphs.h"
#include "facility/menu.h"
#include "facility/theme.h"
#include "facility/wrap.h"

namespace tw {

namespace {

int clampInt(int v, int lo, int hi) {
  return std::max(lo, std::min(v, hi));
}

}  // namespace

// ---- Control

Control::Control(Form* owner, ControlKind kind, ControlDesign d)
    : top(d.top),
      left(d.left),
      height(d.height),
      width(d.width),
      form_(owner),
      kind_(kind),
      name_(std::move(d.name)),
      in_(d.in) {
  owner->addControl(this);
}

Rect Control::screenRect(int clientX, int clientY) const {
  int x = clientX + left, y = clientY + top;
  if (in_ != nullptr) {
    Rect f = in_->screenRect(clientX, clientY);
    x = f.left + left;
    y = f.top + top;
  }
  return {x, y, width, height};
}

Cursor Control::cursorAt(Rect rect) const {
  return {rect.left, rect.top, false};
}

void Control::focusEntered(bool) {
  fire(onGotFocus);
}

// ---- Label

Label::Label(Form* owner, ControlDesign d)
    : Control(owner, ControlKind::Label, d), caption_(std::move(d.caption)) {}

void Label::draw(ScreenBuffer& s, Rect r, bool, const Theme& t) const {
  s.fill(r, ' ', t.label);
  auto rows = wrapText(caption_, r.width);
  for (int i = 0; i < r.height && i < static_cast<int>(rows.size()); ++i)
    s.text(r.left, r.top + i, rows[static_cast<size_t>(i)].text, t.label);
}

// ---- Frame

Frame::Frame(Form* owner, ControlDesign d)
    : Control(owner, ControlKind::Frame, d), caption_(std::move(d.caption)) {}

void Frame::draw(ScreenBuffer& s, Rect r, bool, const Theme& t) const {
  s.fill(r, ' ', t.window);
  s.frame(r, false, t.frame);
  if (!caption_.empty() && r.width > 4) {
    std::string shown = " " + plainCaption(caption_) + " ";
    if (static_cast<int>(shown.size()) > r.width - 2)
      shown.resize(static_cast<size_t>(r.width - 2));
    s.text(r.left + 1, r.top, shown, t.frame);
  }
}

// ---- CommandButton

CommandButton::CommandButton(Form* owner, ControlDesign d)
    : Control(owner, ControlKind::CommandButton, d), caption_(std::move(d.caption)) {}

void CommandButton::draw(ScreenBuffer& s, Rect r, bool focused, const Theme& t) const {
  Attr a = focused ? t.buttonFocused : t.button;
  s.fill(r, ' ', a);
  std::string plain = plainCaption(caption_);
  int len = static_cast<int>(plain.size());
  int x = r.left + std::max(0, (r.width - len) / 2);
  int y = r.top + (r.height - 1) / 2;
  Attr access = a;
  access.style |= kUnderline;
  drawCaption(s, x, y, caption_, r.width, a, access);
}

Cursor CommandButton::cursorAt(Rect r) const {
  int len = static_cast<int>(plainCaption(caption_).size());
  return {r.left + std::max(0, (r.width - len) / 2), r.top + (r.height - 1) / 2, true};
}

bool CommandButton::key(const Event& e) {
  if (e.type == EventType::Key && e.mods == kNoMod &&
      (e.key == Key::Enter || (e.key == Key::Char && e.ch == ' '))) {
    click();
    return true;
  }
  return false;
}

void CommandButton::mouse(const Event& e, int, int) {
  if (e.action == MouseAction::Press && e.button == 0) click();
}

// ---- TextBox

TextBox::TextBox(Form* owner, ControlDesign d)
    : Control(owner, ControlKind::TextBox, d),
      text_(std::move(d.caption)),
      multiLine_(d.multiLine) {}

void TextBox::setText(std::string text) {
  bool changed = text != text_;
  text_ = std::move(text);
  caret_ = std::min(caret_, static_cast<int>(text_.size()));
  selected_ = false;
  scroll_ = 0;
  if (changed) fire(onChange);
}

void TextBox::edit(std::string text, int caret) {
  bool changed = text != text_;
  text_ = std::move(text);
  caret_ = clampInt(caret, 0, static_cast<int>(text_.size()));
  selected_ = false;
  if (changed) fire(onChange);
}

Rect TextBox::textArea(Rect r) const {
  // A one-line box of three rows or more is framed; a multi-line box wraps over all its rows.
  if (!multiLine_ && r.height >= 3 && r.width >= 3)
    return {r.left + 1, r.top + 1, r.width - 2, r.height - 2};
  return r;
}

std::vector<int> TextBox::rowStarts(int width) const {
  std::vector<int> starts;
  for (const auto& row : wrapText(text_, width)) starts.push_back(static_cast<int>(row.start));
  if (starts.empty()) starts.push_back(0);
  return starts;
}

void TextBox::draw(ScreenBuffer& s, Rect r, bool focused, const Theme& t) const {
  Rect area = textArea(r);
  if (area.left != r.left) {
    s.fill(r, ' ', t.textBoxFrame);
    s.frame(r, false, t.textBoxFrame);
  }
  Attr a = t.textBox;
  if (foreColor >= 0 && foreColor < 16) a.fg = static_cast<uint8_t>(foreColor);
  s.fill(area, ' ', a);
  Attr sel = focused && selected_ ? t.textSelected : a;
  if (multiLine_) {
    auto rows = wrapText(text_, area.width);
    for (int i = 0; i < area.height && i < static_cast<int>(rows.size()); ++i)
      s.text(area.left, area.top + i, rows[static_cast<size_t>(i)].text, sel);
  } else {
    int first = focused ? scroll_ : 0;
    std::string_view v(text_);
    if (first < static_cast<int>(v.size())) {
      auto shown = v.substr(static_cast<size_t>(first), static_cast<size_t>(area.width));
      // A carriage return or line feed shows as a blank in a one-line box.
      for (size_t i = 0; i < shown.size(); ++i) {
        uint8_t c = static_cast<uint8_t>(shown[i]);
        s.put(area.left + static_cast<int>(i), area.top + (area.height - 1) / 2,
              (c == '\r' || c == '\n') ? ' ' : c, sel);
      }
    }
  }
}

Cursor TextBox::cursorAt(Rect r) const {
  Rect area = textArea(r);
  if (multiLine_) {
    auto starts = rowStarts(area.width);
    int row = 0;
    for (size_t i = 0; i < starts.size(); ++i)
      if (starts[i] <= caret_) row = static_cast<int>(i);
    int col = std::min(caret_ - starts[static_cast<size_t>(row)], area.width - 1);
    row = std::min(row, area.height - 1);
    return {area.left + col, area.top + row, true};
  }
  return {area.left + std::min(caret_ - scroll_, area.width - 1), area.top + (area.height - 1) / 2,
          true};
}

void TextBox::focusEntered(bool byTab) {
  if (byTab) {
    selected_ = true;
    caret_ = static_cast<int>(text_.size());
  }
  Control::focusEntered(byTab);
}

bool TextBox::key(const Event& e) {
  if (e.type != EventType::Key) return false;
  const int len = static_cast<int>(text_.size());
  auto keepVisible = [this](int areaWidth) {
    if (caret_ < scroll_) scroll_ = caret_;
    if (caret_ >= scroll_ + areaWidth) scroll_ = caret_ - areaWidth + 1;
  };
  Rect area = textArea({0, 0, width, height});
  bool used = true;
  switch (e.key) {
    case Key::Char:
      if (e.mods & (kAlt | kCtrl)) return false;
      if (selected_) {
        edit(std::string(1, static_cast<char>(e.ch)), 1);
      } else {
        std::string t = text_;
        t.insert(static_cast<size_t>(caret_), 1, static_cast<char>(e.ch));
        edit(std::move(t), caret_ + 1);
      }
      break;
    case Key::Backspace:
      if (selected_) {
        edit("", 0);
      } else if (caret_ > 0) {
        std::string t = text_;
        t.erase(static_cast<size_t>(caret_ - 1), 1);
        edit(std::move(t), caret_ - 1);
      }
      break;
    case Key::Delete:
      if (selected_) {
        edit("", 0);
      } else if (caret_ < len) {
        std::string t = text_;
        t.erase(static_cast<size_t>(caret_), 1);
        edit(std::move(t), caret_);
      }
      break;
    case Key::Left:
      selected_ = false;
      caret_ = std::max(0, caret_ - 1);
      break;
    case Key::Right:
      selected_ = false;
      caret_ = std::min(len, caret_ + 1);
      break;
    case Key::Home:
      selected_ = false;
      caret_ = 0;
      break;
    case Key::End:
      selected_ = false;
      caret_ = len;
      break;
    default:
      used = false;
  }
  if (!multiLine_) keepVisible(area.width);
  return used;
}

void TextBox::mouse(const Event& e, int x, int y) {
  if (e.action != MouseAction::Press) return;
  Rect area = textArea({0, 0, width, height});
  int col = x - area.left, row = y - area.top;
  selected_ = false;
  if (multiLine_) {
    auto starts = rowStarts(area.width);
    row = clampInt(row, 0, static_cast<int>(starts.size()) - 1);
    caret_ = std::min(static_cast<int>(text_.size()),
                      starts[static_cast<size_t>(row)] + std::max(0, col));
  } else {
    caret_ = clampInt(scroll_ + col, 0, static_cast<int>(text_.size()));
  }
}

// ---- ListBox

ListBox::ListBox(Form* owner, ControlDesign d) : Control(owner, ControlKind::ListBox, d) {}

void ListBox::addItem(std::string text) {
  widest_ = std::max(widest_, static_cast<int>(text.size()));
  items_.push_back(std::move(text));
}

void ListBox::removeItem(int index) {
  if (index < 0 || index >= listCount()) throw Failure("Invalid procedure call or argument");
  const bool wasWidest = static_cast<int>(items_[static_cast<size_t>(index)].size()) == widest_;
  items_.erase(items_.begin() + index);
  if (wasWidest) widest_ = widestItem();
  if (index_ == index) {
    index_ = -1;
  } else if (index_ > index) {
    --index_;
  }
  top_ = clampInt(top_, 0, std::max(0, listCount() - height));
}

void ListBox::clear() {
  items_.clear();
  widest_ = 0;
  index_ = -1;
  top_ = 0;
  hscroll_ = 0;
}

std::string ListBox::item(int index) const {
  if (index < 0 || index >= listCount()) return "";
  return items_[static_cast<size_t>(index)];
}

void ListBox::setListIndex(int index) {
  if (index < -1 || index >= listCount()) throw Failure("Invalid property value");
  index_ = index;
  keepInView();
  fire(onClick);
}

void ListBox::keepInView() {
  if (index_ >= 0) {
    if (index_ < top_) top_ = index_;
    if (index_ >= top_ + height) top_ = index_ - height + 1;
  }
  top_ = clampInt(top_, 0, std::max(0, listCount() - height));
}

void ListBox::moveTo(int index) {
  if (listCount() == 0) return;
  index = clampInt(index, 0, listCount() - 1);
  if (index == index_) return;
  setListIndex(index);
}

void ListBox::scrollBy(int rows) {
  top_ = clampInt(top_ + rows, 0, std::max(0, listCount() - height));
}

int ListBox::widestItem() const {
  size_t w = 0;
  for (const auto& i : items_) w = std::max(w, i.size());
  return static_cast<int>(w);
}

void ListBox::draw(ScreenBuffer& s, Rect r, bool focused, const Theme& t) const {
  s.fill(r, ' ', t.list);
  const int tw = textWidth();
  for (int row = 0; row < r.height; ++row) {
    int i = top_ + row;
    if (i >= listCount()) break;
    Attr a = t.list;
    if (i == index_) a = focused ? t.listSelected : t.listSelectedUnfocused;
    const std::string& text = items_[static_cast<size_t>(i)];
    for (int col = 0; col < tw; ++col) {
      size_t at = static_cast<size_t>(hscroll_ + col);
      uint8_t c = at < text.size() ? static_cast<uint8_t>(text[at]) : ' ';
      s.put(r.left + col, r.top + row, c, a);
    }
  }
  if (hasScrollBar() && r.height >= 2) {
    int x = r.right() - 1;
    s.put(x, r.top, pc::kTriUp, t.scrollBar);
    s.put(x, r.bottom() - 1, pc::kTriDown, t.scrollBar);
    int track = r.height - 2;
    for (int y = 0; y < track; ++y) s.put(x, r.top + 1 + y, pc::kLightShade, t.scrollBar);
    if (track > 0) {
      int range = std::max(1, listCount() - r.height);
      int thumb = (top_ * (track - 1) + range / 2) / range;
      s.put(x, r.top + 1 + thumb, pc::kFullBlock, t.scrollBar);
    }
  }
}

Cursor ListBox::cursorAt(Rect r) const {
  int row = index_ >= top_ && index_ < top_ + r.height ? index_ - top_ : 0;
  return {r.left, r.top + row, true};
}

bool ListBox::key(const Event& e) {
  if (e.type != EventType::Key) return false;
  const int page = std::max(1, height - 1);
  switch (e.key) {
    case Key::Up:
      moveTo(index_ < 0 ? 0 : index_ - 1);
      return true;
    case Key::Down:
      moveTo(index_ + 1);
      return true;
    case Key::PageUp:
      moveTo(index_ < 0 ? 0 : index_ - page);
      return true;
    case Key::PageDown:
      moveTo(index_ < 0 ? page : index_ + page);
      return true;
    case Key::Home:
      moveTo(0);
      return true;
    case Key::End:
      moveTo(listCount() - 1);
      return true;
    case Key::Left:
      hscroll_ = std::max(0, hscroll_ - 8);
      return true;
    case Key::Right:
      hscroll_ = std::min(hscroll_ + 8, std::max(0, widest_ - textWidth()));
      return true;
    case Key::Char: {
      if (e.mods != kNoMod || listCount() == 0) return false;
      // Jump to the next item that begins with the typed letter.
      auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
      const bool byLetter = matchFirstLetter && lower(e.ch) >= 'a' && lower(e.ch) <= 'z';
      for (int step = 1; step <= listCount(); ++step) {
        int i = ((index_ < 0 ? -1 : index_) + step) % listCount();
        const std::string& text = items_[static_cast<size_t>(i)];
        size_t p = byLetter
                       ? text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
                       : text.find_first_not_of(' ');
        if (p != std::string::npos && lower(static_cast<unsigned char>(text[p])) == lower(e.ch)) {
          moveTo(i);
          return true;
        }
      }
      return true;
    }
    default:
      return false;
  }
}

void ListBox::mouse(const Event& e, int x, int y) {
  if (e.action == MouseAction::WheelUp) return scrollBy(-3);
  if (e.action == MouseAction::WheelDown) return scrollBy(3);
  if (e.action != MouseAction::Press) return;
  if (hasScrollBar() && x == width - 1) {
    if (y == 0)
      scrollBy(-1);
    else if (y == height - 1)
      scrollBy(1);
    else
      scrollBy(y < height / 2 ? -(height - 1) : height - 1);
    return;
  }
  int i = top_ + y;
  if (i >= 0 && i < listCount()) setListIndex(i);
}

// ---- ComboBox

ComboBox::ComboBox(Form* owner, ControlDesign d)
    : Control(owner, ControlKind::ComboBox, d), text_(std::move(d.caption)) {}

void ComboBox::addItem(std::string text) {
  items_.push_back(std::move(text));
}

void ComboBox::removeItem(int index) {
  if (index < 0 || index >= listCount()) throw Failure("Invalid procedure call or argument");
  items_.erase(items_.begin() + index);
  if (index_ == index)
    index_ = -1;
  else if (index_ > index)
    --index_;
}

void ComboBox::clear() {
  items_.clear();
  index_ = -1;
}

std::string ComboBox::item(int index) const {
  if (index < 0 || index >= listCount()) return "";
  return items_[static_cast<size_t>(index)];
}

void ComboBox::setText(std::string text) {
  text_ = std::move(text);
  caret_ = static_cast<int>(text_.size());
  selected_ = false;
  fire(onChange);
}

void ComboBox::choose(int index) {
  index_ = index;
  setText(item(index));
  fire(onClick);
}

void ComboBox::setListIndex(int index) {
  if (index < -1 || index >= listCount()) throw Failure("Invalid property value");
  if (index < 0) {
    index_ = -1;
    return;
  }
  choose(index);
}

void ComboBox::setDroppedDown(bool open) {
  dropped_ = open && listCount() > 0;
  if (dropped_) {
    highlight_ = std::max(0, index_);
    dropTop_ = std::max(0, highlight_ - 7);
  }
}

Rect ComboBox::dropDownRect(Rect r) const {
  int rows = std::min(8, listCount());
  int y = r.top + 1;
  if (y + rows > kScreenHeight) y = r.top - rows;
  return {r.left, y, r.width, rows};
}

void ComboBox::draw(ScreenBuffer& s, Rect r, bool focused, const Theme& t) const {
  Rect text{r.left, r.top, r.width - 1, 1};
  s.fill(text, ' ', t.textBox);
  Attr sel = focused && selected_ ? t.textSelected : t.textBox;
  int first = std::max(0, caret_ - (text.width - 1));
  std::string_view v(text_);
  if (first < static_cast<int>(v.size()))
    s.text(text.left, text.top,
           v.substr(static_cast<size_t>(first), static_cast<size_t>(text.width)), sel);
  s.put(r.right() - 1, r.top, pc::kTriDown, t.button);
}

void ComboBox::drawDropDown(ScreenBuffer& s, Rect r, const Theme& t) const {
  if (!dropped_) return;
  Rect d = dropDownRect(r);
  s.fill(d, ' ', t.list);
  for (int row = 0; row < d.height; ++row) {
    int i = dropTop_ + row;
    if (i >= listCount()) break;
    Attr a = i == highlight_ ? t.listSelected : t.list;
    s.fill({d.left, d.top + row, d.width, 1}, ' ', a);
    s.text(d.left, d.top + row,
           std::string_view(items_[static_cast<size_t>(i)]).substr(0, static_cast<size_t>(d.width)),
           a);
  }
}

Cursor ComboBox::cursorAt(Rect r) const {
  if (dropped_) {
    Rect d = dropDownRect(r);
    return {d.left, d.top + highlight_ - dropTop_, true};
  }
  return {r.left + std::min(caret_, r.width - 2), r.top, true};
}

void ComboBox::focusEntered(bool byTab) {
  if (byTab) {
    selected_ = true;
    caret_ = static_cast<int>(text_.size());
  }
  Control::focusEntered(byTab);
}

bool ComboBox::key(const Event& e) {
  if (e.type != EventType::Key) return false;
  if (dropped_) {
    // F4 and Alt+Down close the list again; other function keys close it and go on to
    // the window's shortcuts.
    if ((e.key == Key::Down && (e.mods & kAlt)) || (e.key >= Key::F1 && e.key <= Key::F12)) {
      dropped_ = false;
      return e.key == Key::F4 || e.key == Key::Down;
    }
    switch (e.key) {
      case Key::Up:
        highlight_ = std::max(0, highlight_ - 1);
        break;
      case Key::Down:
        highlight_ = std::min(listCount() - 1, highlight_ + 1);
        break;
      case Key::PageUp:
        highlight_ = std::max(0, highlight_ - 7);
        break;
      case Key::PageDown:
        highlight_ = std::min(listCount() - 1, highlight_ + 7);
        break;
      case Key::Home:
        highlight_ = 0;
        break;
      case Key::End:
        highlight_ = listCount() - 1;
        break;
      case Key::Enter:
        dropped_ = false;
        choose(highlight_);
        return true;
      case Key::Escape:
        dropped_ = false;
        return true;
      case Key::Tab:
      case Key::BackTab:
        dropped_ = false;
        return false;
      default:
        return true;
    }
    if (highlight_ < dropTop_) dropTop_ = highlight_;
    if (highlight_ >= dropTop_ + 8) dropTop_ = highlight_ - 7;
    return true;
  }
  if ((e.key == Key::Down && (e.mods & kAlt)) || e.key == Key::F4) {
    setDroppedDown(true);
    return true;
  }
  switch (e.key) {
    case Key::Up:
      if (listCount() > 0) choose(std::max(0, index_ - 1));
      return true;
    case Key::Down:
      if (listCount() > 0) choose(std::min(listCount() - 1, index_ + 1));
      return true;
    case Key::Char:
      if (e.mods & (kAlt | kCtrl)) return false;
      if (selected_) {
        text_.clear();
        caret_ = 0;
      }
      text_.insert(static_cast<size_t>(caret_), 1, static_cast<char>(e.ch));
      ++caret_;
      selected_ = false;
      fire(onChange);
      return true;
    case Key::Backspace:
      if (selected_) {
        text_.clear();
        caret_ = 0;
      } else if (caret_ > 0) {
        text_.erase(static_cast<size_t>(--caret_), 1);
      }
      selected_ = false;
      fire(onChange);
      return true;
    case Key::Left:
      selected_ = false;
      caret_ = std::max(0, caret_ - 1);
      return true;
    case Key::Right:
      selected_ = false;
      caret_ = std::min(static_cast<int>(text_.size()), caret_ + 1);
      return true;
    case Key::Home:
      selected_ = false;
      caret_ = 0;
      return true;
    case Key::End:
      selected_ = false;
      caret_ = static_cast<int>(text_.size());
      return true;
    default:
      return false;
  }
}

void ComboBox::mouse(const Event& e, int x, int) {
  if (e.action != MouseAction::Press) return;
  if (x == width - 1)
    setDroppedDown(!dropped_);
  else
    caret_ = std::min(static_cast<int>(text_.size()), x);
  selected_ = false;
}

void ComboBox::dropDownMouse(int row) {
  int i = dropTop_ + row;
  dropped_ = false;
  if (i >= 0 && i < listCount()) choose(i);
}

}  // namespace tw
