/*
 * Keeps a window's menu state, moves it on keys and presses, and paints it. The state is active_,
 * dropped_ and the indexes title_ and item_, with item_ at -1 while no item is lit. An open menu
 * gets each key and mouse event first, and a chosen item goes through choose, which closes the
 * menu and runs the handler. Positions are worked out afresh from the captions by titleOffsets and
 * dropDownRect, which hit testing, drawing and the cursor share, so a hidden or renamed title
 * moves in all of them together.
 */
#include "facility/menu_bar.h"

#include <algorithm>

#include "facility/caption.h"
#include "facility/form.h"
#include "facility/glyphs.h"
#include "facility/menu.h"
#include "facility/theme.h"

namespace tw {

namespace {

char lowerChar(uint8_t c) {
  return static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
}

int titleWidth(const MenuTitle& t) {
  // One blank on each side of the caption, as draw paints it.
  return static_cast<int>(plainCaptionLength(t.caption())) + 2;
}

}  // namespace

int MenuBar::row() const {
  return form_.menuRow();
}

std::vector<int> MenuBar::titleOffsets() const {
  std::vector<int> offsets;
  int x = 1;
  for (MenuTitle* t : titles_) {
    // A hidden title keeps its place in the result with -1, so offsets and titles_ share one
    // index; it takes no width, and later titles close up.
    offsets.push_back(t->visible ? x : -1);
    if (t->visible) x += titleWidth(*t);
  }
  return offsets;
}

int MenuBar::titleAt(int x, int y) const {
  if (y != row()) return -1;
  auto offsets = titleOffsets();
  for (size_t i = 0; i < titles_.size(); ++i) {
    int left = form_.Left + offsets[i];
    if (offsets[i] >= 0 && x >= left && x < left + titleWidth(*titles_[i]))
      return static_cast<int>(i);
  }
  return -1;
}

Rect MenuBar::dropDownRect(int title) const {
  int width = 10, rows = 0;
  for (MenuItem* item : titles_[static_cast<size_t>(title)]->items()) {
    if (!item->visible) continue;
    ++rows;
    std::string sc = item->shortcutLabel();
    // Three blanks part the caption from the shortcut text. A caption of 3 cells with "F5" gives 3
    // + 2 + 3 = 8; adding 4 for the frame and a blank at each side makes 12, more than the minimum
    // of 10.
    int w = static_cast<int>(plainCaptionLength(item->caption())) +
            (sc.empty() ? 0 : static_cast<int>(sc.size()) + 3);
    width = std::max(width, w + 4);
  }
  int x = form_.Left + titleOffsets()[static_cast<size_t>(title)];
  // The width is capped first, so that the next line can shift the box left until its right edge
  // is on the screen without x going below 0.
  width = std::min(width, kScreenWidth);
  x = std::max(0, std::min(x, kScreenWidth - width));
  return {x, row() + 1, width, rows + 2};
}

// ---- state

void MenuBar::open(int title, bool dropped) {
  active_ = true;
  dropped_ = dropped;
  title_ = title;
  item_ = -1;
  // item_ is -1 here, so this lights the first choosable item; if there is none, it stays -1.
  if (dropped) moveItem(1);
}

void MenuBar::moveTitle(int step) {
  int n = static_cast<int>(titles_.size());
  for (int k = 1; k <= n; ++k) {
    // Adding n after the first % wraps negative values: with 3 titles, a step of -1 from title 0
    // gives 2. At k == n the search is back at the current title, which is then taken again if it
    // is the only visible one.
    int i = ((title_ + step * k) % n + n) % n;
    if (titles_[static_cast<size_t>(i)]->visible) {
      title_ = i;
      // The old index belongs to the previous title's items.
      item_ = -1;
      if (dropped_) moveItem(1);
      return;
    }
  }
}

void MenuBar::moveItem(int step) {
  const auto& items = titles_[static_cast<size_t>(title_)]->items();
  int n = static_cast<int>(items.size());
  if (n == 0) return;
  // With nothing lit, the search starts just outside the list: down tries index 0 first, up wraps
  // from 0 to n - 1.
  int start = item_ < 0 ? (step > 0 ? -1 : 0) : item_;
  for (int k = 1; k <= n; ++k) {
    int i = ((start + step * k) % n + n) % n;
    if (items[static_cast<size_t>(i)]->choosable()) {
      item_ = i;
      return;
    }
  }
}

void MenuBar::choose(const MenuItem& item) {
  // Has to precede the click, after which this bar may be gone. For the same reason every caller
  // returns straight after choose and touches no member.
  close();
  item.click();  // may unload the window, and this bar with it
}

// ---- keys

bool MenuBar::openByLetter(char letter) {
  for (size_t i = 0; i < titles_.size(); ++i) {
    if (titles_[i]->visible && accessKey(titles_[i]->caption()) == letter) {
      open(static_cast<int>(i), true);
      return true;
    }
  }
  return false;
}

bool MenuBar::shortcut(const Event& e) {
  for (MenuTitle* t : titles_) {
    if (!t->visible) continue;
    for (MenuItem* item : t->items()) {
      if (item->choosable() && item->shortcut().matches(e)) {
        choose(*item);
        return true;
      }
    }
  }
  return false;
}

bool MenuBar::handleKey(const Event& e) {
  if (e.type != EventType::Key) return false;
  // A false result means the menu has just closed on a function key or Ctrl+letter; the key then
  // goes on to the shortcut test below, so shortcuts work from an open menu too.
  if (active_ && openMenuKey(e)) return true;
  if (e.key == Key::Char && e.has(Mod::Alt)) {
    openByLetter(lowerChar(e.ch));
    return true;
  }
  if (shortcut(e)) return true;
  if (e.key == Key::Escape && e.mods == Mod::None) {
    // The form's own handler takes precedence over highlighting a title. An open menu never gets
    // here with Esc, since openMenuKey has already used it to close.
    if (form_.onEscape) {
      form_.onEscape();
      return true;
    }
    for (size_t i = 0; i < titles_.size(); ++i) {
      if (titles_[i]->visible) {
        open(static_cast<int>(i), false);
        break;
      }
    }
    return true;
  }
  return false;
}

bool MenuBar::openMenuKey(const Event& e) {
  if (title_ < 0 || title_ >= static_cast<int>(titles_.size())) {
    close();
    return false;
  }
  MenuTitle& title = *titles_[static_cast<size_t>(title_)];
  switch (e.key) {
    case Key::Escape:
      close();
      return true;
    case Key::Left:
      moveTitle(-1);
      return true;
    case Key::Right:
      moveTitle(1);
      return true;
    case Key::Down:
      if (!dropped_)
        open(title_, true);
      else
        moveItem(1);
      return true;
    case Key::Up:
      if (dropped_) moveItem(-1);
      return true;
    case Key::Enter:
      if (!dropped_)
        open(title_, true);
      else if (item_ >= 0)
        choose(*title.items()[static_cast<size_t>(item_)]);
      return true;
    case Key::Char: {
      // Ctrl+letter is no access key: close the menu and let the window have it (Ctrl+W).
      if (e.has(Mod::Ctrl)) {
        close();
        return false;
      }
      char c = lowerChar(e.ch);
      if (dropped_ && !e.has(Mod::Alt)) {
        // An item without a marked access key answers to its first letter.
        for (int pass = 0; pass < 2; ++pass) {
          for (MenuItem* item : title.items()) {
            if (!item->choosable()) continue;
            char key = accessKey(item->caption());
            // The second pass runs only if no marked key matched, so a marked access key wins over
            // the first letter of an item higher up.
            if (pass == 1 && key == 0)
              key = lowerChar(static_cast<uint8_t>(plainCaption(item->caption()).front()));
            if (key == c) {
              choose(*item);
              return true;
            }
          }
        }
        // A letter that fits no item is swallowed and the menu stays open.
        return true;
      }
      openByLetter(c);
      return true;
    }
    default:
      if (e.key >= Key::F1 && e.key <= Key::F12) {
        // Closed but not taken, so handleKey can try the key as a shortcut.
        close();
        return false;
      }
      return true;
  }
}

// ---- mouse

bool MenuBar::handleMouse(const Event& e) {
  if (e.type != EventType::Mouse) return false;
  if (active_) return openMenuMouse(e);
  if (empty() || e.action != MouseAction::Press) return false;
  if (e.y != row() || !form_.rect().contains(e.x, e.y)) return false;
  int title = titleAt(e.x, e.y);
  if (title >= 0) open(title, true);
  // A press on the blank part of the bar is taken as well, though nothing opens.
  return true;
}

bool MenuBar::openMenuMouse(const Event& e) {
  if (e.action != MouseAction::Press) return true;
  if (dropped_) {
    Rect d = dropDownRect(title_);
    if (d.contains(e.x, e.y)) {
      // Row 0 is the first line inside the frame. A press on the top or bottom frame gives -1 or
      // the number of visible items, which matches no item.
      int row = e.y - d.top - 1;
      int visibleRow = 0;
      for (MenuItem* item : titles_[static_cast<size_t>(title_)]->items()) {
        if (!item->visible) continue;
        // Counts every visible item, separators included, because each fills a row. A press on a
        // separator or the frame leaves the menu open.
        if (visibleRow++ == row && item->choosable()) {
          choose(*item);
          return true;
        }
      }
      return true;
    }
  }
  int title = titleAt(e.x, e.y);
  if (title >= 0) {
    if (dropped_ && title_ == title)
      close();
    else
      open(title, true);
    return true;
  }
  close();
  return false;
}

// ---- drawing

void MenuBar::draw(ScreenBuffer& s, int x, int y, bool lit, const Theme& t) const {
  s.fill({x + 1, y + 1, form_.Width - 2, 1}, ' ', t.menuBar);
  auto offsets = titleOffsets();
  for (size_t i = 0; i < titles_.size(); ++i) {
    if (offsets[i] < 0) continue;
    bool on = lit && active_ && title_ == static_cast<int>(i);
    Attr a = on ? t.menuSelected : t.menuBar;
    Attr acc = on ? t.menuSelectedAccess : t.menuAccess;
    int col = x + offsets[i];
    s.put(col, y + 1, ' ', a);
    int w = drawCaption(s, col + 1, y + 1, titles_[i]->caption(), form_.Width, a, acc);
    s.put(col + 1 + w, y + 1, ' ', a);
  }
}

void MenuBar::drawDropDown(ScreenBuffer& s, const Theme& t) const {
  if (!dropped()) return;
  Rect d = dropDownRect(title_);
  s.fill(d, ' ', t.menuBar);
  s.frame(d, false, t.menuBar);
  int row = d.top + 1;
  const auto& items = titles_[static_cast<size_t>(title_)]->items();
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = *items[i];
    // Only visible items use up a row. dropDownRect, openMenuMouse and cursor count the same way,
    // and all four must agree or clicks land on the wrong item.
    if (!item.visible) continue;
    if (item.separator()) {
      s.put(d.left, row, pc::kTeeLeft, t.menuBar);
      for (int x = d.left + 1; x < d.right() - 1; ++x) s.put(x, row, pc::kHLine, t.menuBar);
      s.put(d.right() - 1, row, pc::kTeeRight, t.menuBar);
    } else {
      bool lit = item_ == static_cast<int>(i);
      Attr a = lit ? t.menuSelected : t.menuBar;
      Attr acc = lit ? t.menuSelectedAccess : t.menuAccess;
      s.fill({d.left + 1, row, d.width - 2, 1}, ' ', a);
      drawCaption(s, d.left + 2, row, item.caption(), d.width - 3, a, acc);
      std::string sc = item.shortcutLabel();
      // Right-aligned, leaving one blank before the frame.
      if (!sc.empty()) s.text(d.right() - 2 - static_cast<int>(sc.size()), row, sc, a);
    }
    ++row;
  }
}

std::optional<Cursor> MenuBar::cursor() const {
  if (!active_) return std::nullopt;
  if (dropped_ && item_ >= 0) {
    Rect d = dropDownRect(title_);
    int row = 0;
    const auto& items = titles_[static_cast<size_t>(title_)]->items();
    // item_ counts hidden items too, so the screen row is the number of visible items before it.
    for (int i = 0; i < item_; ++i)
      if (items[static_cast<size_t>(i)]->visible) ++row;
    return Cursor{d.left + 2, d.top + 1 + row, true};
  }
  // Used for a highlighted title, and for a drop-down with no lit item; the + 1 skips the blank
  // before the caption.
  return Cursor{form_.Left + titleOffsets()[static_cast<size_t>(title_)] + 1, row(), true};
}

}  // namespace tw
