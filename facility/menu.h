#pragma once
// Menu bars, declared like controls: titles register with their window and items
// with their title, in declaration order.
//
//   MenuTitle Mfile{this, {.name = "Mfile", .caption = "E&xit"}};
//   MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
//
// "&" marks the access key; a TAB in an item caption starts the shortcut text shown
// at the right; an item without caption is a separator line.

#include <string>
#include <vector>

#include "facility/controls.h"
#include "facility/event.h"
#include "facility/screen.h"

namespace tw {

class MenuTitle;

struct MenuDesign {
  std::string name;
  std::string caption;
  Key shortcut = Key::None;  // F1, F5, F6 or F10: raises the item's click anywhere in the window
};

class MenuItem {
 public:
  MenuItem(MenuTitle* title, MenuDesign design);
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  Key shortcut() const { return shortcut_; }
  bool separator() const { return caption_.empty(); }
  // An item that can be chosen: visible and not a separator.
  bool choosable() const { return Visible && !separator(); }
  void click() const {
    if (onClick) onClick();
  }

  bool Visible = true;
  Handler onClick;

 private:
  std::string name_;
  std::string caption_;
  Key shortcut_;
};

class MenuTitle {
 public:
  MenuTitle(Form* owner, MenuDesign design);
  MenuTitle(const MenuTitle&) = delete;
  MenuTitle& operator=(const MenuTitle&) = delete;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  const std::vector<MenuItem*>& items() const { return items_; }
  void add(MenuItem* item) { items_.push_back(item); }

  bool Visible = true;

 private:
  std::string name_;
  std::string caption_;
  std::vector<MenuItem*> items_;
};

// The access key of a caption: the lower-cased letter after "&", or 0.
char accessKey(const std::string& caption);
// The caption without its "&" marks and without the shortcut part after a TAB.
std::string plainCaption(const std::string& caption);
// The shortcut text after a TAB, if any.
std::string shortcutText(const std::string& caption);
// Draws a caption up to its TAB, the "&"-marked letter in `access`; returns the
// columns used (at most maxWidth).
int drawCaption(ScreenBuffer& screen, int x, int y, std::string_view caption, int maxWidth,
                Attr attr, Attr access);
// The shown name of a shortcut key ("F5").
std::string keyName(Key key);

}  // namespace tw
