/*
 * Places, draws and feeds input to the controls of a window. Drawing gets the control's screen
 * rectangle, while clicks come relative to its top-left cell, so a text box uses one layout helper
 * for both by giving it a rectangle at 0, 0 for input. Text boxes and combo boxes leave editing to
 * a LineEditor, list boxes and combo boxes leave items and scrolling to an ItemList, and the
 * controls add the events. Handlers run inside the call that raises them and may change the
 * control again, so the state an event reports is set before it is fired.
 */
#include "facility/controls.h"

#include <algorithm>

#include "common/failure.h"
#include "facility/caption.h"
#include "facility/form.h"
#include "facility/glyphs.h"
#include "facility/theme.h"
#include "facility/wrap.h"

namespace tw {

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
  // The derived part of the control is not built yet, so the pointer can be stored here but no
  // overridden method reached through it.
  owner->addControl(this);
}

// Adds up the offsets from the control through its enclosing frames to the client origin. A
// position in a frame counts from the corner of its border: client x 5, frame left 2 and control
// left 1 give x 8.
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

// The base takes its own copy of the design, so the caption is still in d to be moved from
// afterwards.
CaptionControl::CaptionControl(Form* owner, ControlKind kind, ControlDesign d)
    : Control(owner, kind, d), caption_(std::move(d.caption)) {}

// ---- Label

Label::Label(Form* owner, ControlDesign d) : CaptionControl(owner, ControlKind::Label, d) {}

// Wraps the caption to the label's width; rows beyond its height are left out.
void Label::draw(ScreenBuffer& s, Rect r, bool, const Theme& t) const {
  s.fill(r, ' ', t.label);
  const auto& rows = wrapped_.rows(caption(), r.width);
  for (int i = 0; i < r.height && i < static_cast<int>(rows.size()); ++i)
    s.text(r.left, r.top + i, rows[static_cast<size_t>(i)].text, t.label);
}

// ---- Frame

Frame::Frame(Form* owner, ControlDesign d) : CaptionControl(owner, ControlKind::Frame, d) {}

void Frame::draw(ScreenBuffer& s, Rect r, bool, const Theme& t) const {
  s.fill(r, ' ', t.window);
  s.frame(r, false, t.frame);
  // The border title is plain text, so the access key marks have to come out first.
  drawBorderTitle(s, r, plainCaption(caption()), t.frame, /*centred=*/false);
}

// ---- CommandButton

CommandButton::CommandButton(Form* owner, ControlDesign d)
    : CaptionControl(owner, ControlKind::CommandButton, d) {}

// The caption starts at the cell cursorAt gives, which keeps the cursor on its first letter.
void CommandButton::draw(ScreenBuffer& s, Rect r, bool focused, const Theme& t) const {
  Attr a = focused ? t.buttonFocused : t.button;
  s.fill(r, ' ', a);
  Cursor at = cursorAt(r);
  Attr access = a;
  access.style |= Style::Underline;
  drawCaption(s, at.x, at.y, caption(), r.width, a, access);
}

Cursor CommandButton::cursorAt(Rect r) const {
  int len = static_cast<int>(plainCaptionLength(caption()));
  // "&Save" counts as 4 columns, so in a button 12 wide and 3 high it starts at column 4 of row 1.
  // A caption wider than the button starts at its left edge.
  return {r.left + std::max(0, (r.width - len) / 2), r.top + (r.height - 1) / 2, true};
}

bool CommandButton::key(const Event& e) {
  // With a modifier held, Enter and space are not used here and stay free for the caller.
  if (e.type == EventType::Key && e.mods == Mod::None &&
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
      edit_(std::move(d.caption)),
      multiLine_(d.multiLine) {}

void TextBox::setText(std::string text) {
  // The caret position is handed back with the new text, so a program's change does not send it to
  // the start. The event comes last, when the scroll is settled too.
  bool changed = edit_.setText(std::move(text), edit_.caret());
  edit_.resetScroll();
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
  for (const auto& row : wrapped_.rows(text(), width))
    starts.push_back(static_cast<int>(row.start));
  // An empty text still has one row at offset 0: cursorAt and mouse index the result without
  // checking for an empty one.
  if (starts.empty()) starts.push_back(0);
  return starts;
}

void TextBox::draw(ScreenBuffer& s, Rect r, bool focused, const Theme& t) const {
  Rect area = textArea(r);
  // Framing is what moves the left edge of the text area, so this tells whether there is a frame
  // without repeating the test in textArea.
  if (area.left != r.left) {
    s.fill(r, ' ', t.textBoxFrame);
    s.frame(r, false, t.textBoxFrame);
  }
  Attr a = t.textBox;
  if (foreColor) a.fg = *foreColor;
  s.fill(area, ' ', a);
  Attr sel = focused && allSelected() ? t.textSelected : a;
  if (multiLine_) {
    const auto& rows = wrapped_.rows(text(), area.width);
    for (int i = 0; i < area.height && i < static_cast<int>(rows.size()); ++i)
      s.text(area.left, area.top + i, rows[static_cast<size_t>(i)].text, sel);
  } else {
    edit_.drawLine(s, area.left, area.top + (area.height - 1) / 2, area.width, sel, focused);
  }
}

Cursor TextBox::cursorAt(Rect r) const {
  Rect area = textArea(r);
  const int caret = edit_.caret();
  if (multiLine_) {
    auto starts = rowStarts(area.width);
    // The caret is on the last row that starts at or before it: with starts 0, 10 and 18, caret 12
    // is row 1, column 2.
    int row = 0;
    for (size_t i = 0; i < starts.size(); ++i)
      if (starts[i] <= caret) row = static_cast<int>(i);
    // The column needs the caret's real row, so it is worked out before the row is limited to the
    // box. A caret behind a full row, or below the last visible one, is shown in the last cell or
    // row.
    int col = std::min(caret - starts[static_cast<size_t>(row)], area.width - 1);
    row = std::min(row, area.height - 1);
    return {area.left + col, area.top + row, true};
  }
  return {area.left + std::min(caret - edit_.scroll(), area.width - 1),
          area.top + (area.height - 1) / 2, true};
}

void TextBox::focusEntered(bool byTab) {
  if (byTab) edit_.selectAll();
  Control::focusEntered(byTab);
}

bool TextBox::key(const Event& e) {
  // The outcome is kept and the view adjusted before the change event, so a handler that sets the
  // text again works on a settled box and does not alter the result returned.
  LineEditor::Outcome outcome = edit_.key(e);
  if (!multiLine_) edit_.keepInView(textArea({0, 0, width, height}).width);
  if (outcome == LineEditor::Outcome::Changed) fire(onChange);
  return outcome != LineEditor::Outcome::Ignored;
}

void TextBox::mouse(const Event& e, int x, int y) {
  if (e.action != MouseAction::Press) return;
  Rect area = textArea({0, 0, width, height});
  int col = x - area.left, row = y - area.top;
  if (multiLine_) {
    auto starts = rowStarts(area.width);
    // A click below the text counts as one on its last row; rowStarts gives at least one row, so
    // the range is never empty.
    row = std::clamp(row, 0, static_cast<int>(starts.size()) - 1);
    edit_.setCaret(starts[static_cast<size_t>(row)] + std::max(0, col));
  } else {
    edit_.setCaret(edit_.positionAt(col));
  }
}

// ---- ListBox

ListBox::ListBox(Form* owner, ControlDesign d) : Control(owner, ControlKind::ListBox, d) {}

void ListBox::removeItem(int index) {
  list_.remove(index);
  // The mark is held by position, and after a removal that position may belong to another item.
  found_ = {};
  list_.scrollBy(0, height);
}

void ListBox::itemsRemoved(int index, int count) {
  list_.removedFromSource(index, count);
  found_ = {};
  list_.scrollBy(0, height);
}

void ListBox::setItems(std::shared_ptr<const ItemSource> items) {
  // The sideways shift and the mark belong to the old items, so they go before the new source is
  // set. No click event is raised.
  clear();
  list_.setSource(std::move(items));
}

void ListBox::clear() {
  list_.clear();
  shift_ = 0;
  found_ = {};
}

// Raises the click even when the index is already selected; moveTo is the way in for keys, which
// should not repeat it at the ends of the list. The old mark goes before the handler runs, so find
// has to set its own mark after this call.
void ListBox::setListIndex(int index) {
  if (index < -1 || index >= listCount()) throw Failure("Invalid property value");
  found_ = {};
  list_.setIndex(index);
  list_.keepInView(height);
  fire(onClick);
}

void ListBox::moveTo(int index) {
  if (listCount() > 0 && index != listIndex()) setListIndex(index);
}

bool ListBox::find(std::string_view text, bool backwards) {
  const TextSearch search(text);
  const std::optional<ItemMatch> match = list_.find(search, backwards);
  if (!match) return false;
  setListIndex(match->index);
  // The click handler may have changed the list; the mark is kept only on the item found.
  if (listIndex() != match->index || item(match->index).size() < match->column + search.size())
    return true;
  found_ = *match;
  foundLength_ = static_cast<int>(search.size());
  // Sideways, a text out of view comes to the middle, with what surrounds it; or to its
  // line's start, when that shows it.
  const int w = textWidth(), from = match->column, to = match->column + foundLength_;
  if (from < shift_ || to > shift_ + w) {
    // In a list 40 wide, a match at 103 to 108 is moved to (103 - 20) / 8 * 8 = 80, a multiple of
    // the 8 columns that Left and Right move by. The clamp stops at the end of the widest item.
    shift_ = to <= w ? 0 : std::clamp((from - w / 2) / 8 * 8, 0, std::max(0, list_.widest() - w));
    // A long match may still stick out on the right, so its end is brought in; then its start,
    // which wins when the match is wider than the list.
    if (to > shift_ + w) shift_ = to - w;
    if (from < shift_) shift_ = from;
  }
  return true;
}

std::optional<ListBox::Marked> ListBox::marked() const {
  // Tying the mark to the selected index hides it as soon as another item is selected.
  if (found_.index < 0 || found_.index != listIndex()) return std::nullopt;
  return Marked{found_.column, foundLength_};
}

void ListBox::draw(ScreenBuffer& s, Rect r, bool focused, const Theme& t) const {
  s.fill(r, ' ', t.list);
  list_.drawRows(s, {r.left, r.top, textWidth(), r.height}, shift_, t.list,
                 focused ? t.listSelected : t.listSelectedUnfocused);
  // The found text stands out from its line.
  if (auto m = marked(); m && listIndex() >= topIndex() && listIndex() < topIndex() + r.height) {
    const int y = r.top + listIndex() - topIndex();
    const Attr a = t.listMatch;
    const std::string line = item(listIndex());
    // The item's text may have become shorter since the find; stopping at its end keeps the index
    // inside the line.
    const int end = std::min(m->column + m->length, static_cast<int>(line.size()));
    for (int c = std::max(m->column, shift_); c < end; ++c) {
      const int x = c - shift_;
      if (x >= textWidth()) break;
      s.put(r.left + x, y, static_cast<uint8_t>(line[static_cast<size_t>(c)]), a);
    }
  }
  if (hasScrollBar() && r.height >= 2) {
    int x = r.right() - 1;
    s.put(x, r.top, pc::kTriUp, t.scrollBar);
    s.put(x, r.bottom() - 1, pc::kTriDown, t.scrollBar);
    int track = r.height - 2;
    for (int y = 0; y < track; ++y) s.put(x, r.top + 1 + y, pc::kLightShade, t.scrollBar);
    if (track > 0) {
      // The thumb's place is rounded to the nearest cell by adding half the range. With 50 items,
      // 10 rows and a track of 8, top 20 gives (20 * 7 + 20) / 40 = 4 and top 40 gives 7, the last
      // cell. The range is at least 1, as it divides.
      int range = std::max(1, listCount() - r.height);
      int thumb = (topIndex() * (track - 1) + range / 2) / range;
      s.put(x, r.top + 1 + thumb, pc::kFullBlock, t.scrollBar);
    }
  }
}

Cursor ListBox::cursorAt(Rect r) const {
  int index = listIndex(), first = topIndex();
  // When the selected item is scrolled out of view, the cursor rests on the first row.
  int row = index >= first && index < first + r.height ? index - first : 0;
  return {r.left, r.top + row, true};
}

bool ListBox::key(const Event& e) {
  if (e.type != EventType::Key) return false;
  // A page is one row less than the height, so a row of the old view stays visible, but at least 1
  // so that a one-row list still moves.
  if (auto to = list_.target(e.key, std::max(1, height - 1))) {
    moveTo(*to);
    return true;
  }
  switch (e.key) {
    case Key::Left:
      shift_ = std::max(0, shift_ - 8);
      return true;
    case Key::Right:
      // Stops where the widest item ends at the right edge: with a widest item of 100 and 39
      // columns, 56 goes to 61, not 64.
      shift_ = std::min(shift_ + 8, std::max(0, list_.widest() - textWidth()));
      return true;
    case Key::Char:
      if (e.mods != Mod::None || listCount() == 0) return false;
      // Jump to the next item that begins with the typed letter.
      if (auto to = list_.nextStartingWith(e.ch, matchFirstLetter)) moveTo(*to);
      return true;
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
  int i = topIndex() + y;
  // Rows below the last item do nothing. A click on the item already selected raises the event
  // again, unlike a key.
  if (i >= 0 && i < listCount()) setListIndex(i);
}

// ---- ComboBox

ComboBox::ComboBox(Form* owner, ControlDesign d)
    : Control(owner, ControlKind::ComboBox, d), edit_(std::move(d.caption)) {}

void ComboBox::removeItem(int index) {
  list_.remove(index);
  // The chosen position follows its item: with 5 chosen, removing 3 makes it 4, removing 5 makes
  // it -1, and removing 7 leaves it. The text in the box is not touched.
  if (chosen_ == index)
    chosen_ = -1;
  else if (chosen_ > index)
    --chosen_;
  if (listCount() == 0) dropped_ = false;
}

void ComboBox::clear() {
  list_.clear();
  chosen_ = -1;
  dropped_ = false;
}

void ComboBox::setText(std::string text) {
  // The length is read before the text is moved away; it puts the caret at the end.
  const int end = static_cast<int>(text.size());
  bool changed = edit_.setText(std::move(text), end);
  edit_.resetScroll();
  edit_.keepInView(textWidth());
  if (changed) fire(onChange);
}

void ComboBox::choose(int index) {
  // Set before the text, so that a change handler already sees the new list index. The click
  // follows even if the text was the same.
  chosen_ = index;
  setText(item(index));
  fire(onClick);
}

void ComboBox::setListIndex(int index) {
  if (index < -1 || index >= listCount()) throw Failure("Invalid property value");
  if (index < 0) {
    chosen_ = -1;
    return;
  }
  choose(index);
}

int ComboBox::current() const {
  // The chosen item is tried first because texts may repeat: if items 2 and 5 read the same and 5
  // was chosen, the search alone would give 2.
  if (chosen_ >= 0 && item(chosen_) == text()) return chosen_;
  for (int i = 0; i < listCount(); ++i)
    if (item(i) == text()) return i;
  return chosen_;
}

void ComboBox::setDroppedDown(bool open) {
  // An empty list does not open. Otherwise the highlight starts on the current item, or on the
  // first when the text matches none and nothing was chosen.
  dropped_ = open && listCount() > 0;
  if (dropped_) {
    list_.setIndex(std::max(0, current()));
    list_.scrollTo(0, kDropRows);
    list_.keepInView(kDropRows);
  }
}

void ComboBox::draw(ScreenBuffer& s, Rect r, bool focused, const Theme& t) const {
  s.fill({r.left, r.top, textWidth(), 1}, ' ', t.textBox);
  Attr a = focused && edit_.allSelected() ? t.textSelected : t.textBox;
  edit_.drawLine(s, r.left, r.top, textWidth(), a, focused);
  s.put(r.right() - 1, r.top, pc::kTriDown, t.button);
}

Cursor ComboBox::cursorAt(Rect r) const {
  return {r.left + std::min(edit_.caret() - edit_.scroll(), textWidth() - 1), r.top, true};
}

void ComboBox::focusEntered(bool byTab) {
  if (byTab) edit_.selectAll();
  Control::focusEntered(byTab);
}

bool ComboBox::key(const Event& e) {
  if (e.type != EventType::Key) return false;
  // Tested before the plain arrows, since Alt+Down would otherwise choose the next item.
  if ((e.key == Key::Down && e.has(Mod::Alt)) || e.key == Key::F4) {
    setDroppedDown(true);
    return true;
  }
  if (e.key == Key::Up || e.key == Key::Down) {
    // At either end of the list the key moves nothing, so nothing is chosen again.
    const int from = current();
    const int to = std::clamp(from + (e.key == Key::Up ? -1 : 1), 0, listCount() - 1);
    if (listCount() > 0 && to != from) choose(to);
    return true;
  }
  LineEditor::Outcome outcome = edit_.key(e);
  edit_.keepInView(textWidth());
  if (outcome == LineEditor::Outcome::Changed) fire(onChange);
  return outcome != LineEditor::Outcome::Ignored;
}

void ComboBox::mouse(const Event& e, int x, int) {
  if (e.action != MouseAction::Press) return;
  if (x == width - 1) {
    setDroppedDown(!dropped_);
    edit_.setCaret(edit_.caret());
  } else {
    edit_.setCaret(edit_.positionAt(x));
  }
}

Rect ComboBox::DropDown::rect() const {
  Rect r = box_.form().controlRect(box_);
  int rows = std::min(kDropRows, box_.listCount());
  int y = r.top + 1;
  // Without room below, the list ends right above the box: on a 25-row screen, a box in row 20
  // with 8 items gets rows 12 to 19.
  if (y + rows > kScreenHeight) y = r.top - rows;
  return {r.left, y, r.width, rows};
}

void ComboBox::DropDown::draw(ScreenBuffer& s, const Theme& t) const {
  Rect d = rect();
  s.fill(d, ' ', t.list);
  box_.list_.drawRows(s, d, 0, t.list, t.listSelected);
}

Cursor ComboBox::DropDown::cursor() const {
  Rect d = rect();
  return {d.left, d.top + box_.list_.index() - box_.list_.top(), true};
}

bool ComboBox::DropDown::handleEvent(const Event& e) {
  if (e.type == EventType::Key) return key(e);
  if (e.type != EventType::Mouse || e.action != MouseAction::Press) return false;
  Rect d = rect();
  // Closed before the choice is made, so the handlers run by choose find the list shut and may
  // open it again.
  box_.dropped_ = false;
  if (!d.contains(e.x, e.y)) return false;  // closes, and the click goes on
  int i = box_.list_.top() + e.y - d.top;
  if (i >= 0 && i < box_.listCount()) box_.choose(i);
  return true;
}

bool ComboBox::DropDown::key(const Event& e) {
  ItemList& list = box_.list_;
  // F4 and Alt+Down close the list again; other function keys and Ctrl+letter close it
  // and go on to the window's shortcuts.
  if ((e.key == Key::Down && e.has(Mod::Alt)) || (e.key >= Key::F1 && e.key <= Key::F12) ||
      (e.key == Key::Char && e.has(Mod::Ctrl))) {
    box_.dropped_ = false;
    return e.key == Key::F4 || e.key == Key::Down;
  }
  // Moving changes the highlight alone; the text and the chosen item wait for Enter, and Escape
  // leaves them as they were.
  if (auto to = list.target(e.key, kDropRows - 1)) {
    list.setIndex(*to);
    list.keepInView(kDropRows);
    return true;
  }
  switch (e.key) {
    case Key::Enter:
      box_.dropped_ = false;
      box_.choose(list.index());
      return true;
    case Key::Escape:
      box_.dropped_ = false;
      return true;
    case Key::Tab:
    case Key::BackTab:
      box_.dropped_ = false;
      // Tab closes the list without choosing and is reported as unused, so it can still move the
      // focus.
      return false;
    default:
      // Other keys are swallowed while the list is open, so they do not edit the text in the box.
      return true;
  }
}

}  // namespace tw
