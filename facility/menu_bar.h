#pragma once
// A window's menu bar: its titles, which title is highlighted or dropped down and which
// item is lit, the keys and clicks that move in it, and its drawing. A window owns one;
// the App hands it the events of the window in front before the window's controls.
//
//   if (form.menuBar().handleKey(event)) return;   // Alt+letter, shortcuts, open menus

#include <optional>
#include <vector>

#include "facility/event.h"
#include "facility/screen.h"

namespace tw {

class Form;
class MenuItem;
class MenuTitle;
struct Theme;

class MenuBar {
 public:
  explicit MenuBar(const Form& form) : form_(form) {}
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  void add(MenuTitle* title) { titles_.push_back(title); }
  const std::vector<MenuTitle*>& titles() const { return titles_; }
  bool empty() const { return titles_.empty(); }

  // A title is highlighted (after a lone Esc) or dropped down.
  bool active() const { return active_; }
  bool dropped() const { return active_ && dropped_; }
  void close() { active_ = dropped_ = false; }

  // With a menu open: moving, choosing and closing. Otherwise Alt+letter opens a title,
  // a shortcut key chooses its item and a lone Esc highlights the first title; Alt+letter
  // and a lone Esc are kept for the menus even when no title answers. Returns whether the
  // key was taken; an item's handler runs before it returns.
  bool handleKey(const Event& event);
  // With a menu open: any mouse event but a press elsewhere, which closes the menu and is
  // not taken. Otherwise a press on the bar's row opens the title under it. Returns
  // whether the event was taken.
  bool handleMouse(const Event& event);

  // Draws the bar's row for the window drawn with its top-left corner at (x, y); `lit`
  // when the window is the active one, so an open title shows highlighted.
  void draw(ScreenBuffer& screen, int x, int y, bool lit, const Theme& theme) const;
  // Draws the open drop-down, in screen cells.
  void drawDropDown(ScreenBuffer& screen, const Theme& theme) const;
  // Where the cursor goes while a menu is open.
  std::optional<Cursor> cursor() const;

  // The title under a screen cell, or -1: the one hit test of the bar.
  int titleAt(int x, int y) const;
  // The screen rectangle of a title's drop-down.
  Rect dropDownRect(int title) const;

 private:
  bool openMenuKey(const Event& e);
  bool openMenuMouse(const Event& e);
  bool openByLetter(char letter);
  bool shortcut(const Event& e);
  void open(int title, bool dropped);
  void moveTitle(int step);
  void moveItem(int step);
  void choose(const MenuItem& item);
  // Columns of the titles counted from the window's left edge; -1 for a hidden title.
  std::vector<int> titleOffsets() const;
  int row() const;

  const Form& form_;
  std::vector<MenuTitle*> titles_;
  bool active_ = false;
  bool dropped_ = false;
  int title_ = 0;
  int item_ = -1;
};

}  // namespace tw
