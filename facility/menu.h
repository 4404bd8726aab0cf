#pragma once
// Menus, declared like controls: titles register with their window's menu bar and
// items with their title, in declaration order.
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
  // The text shown at the right: the caption's part after a TAB, else the key's name.
  std::string shortcutLabel() const;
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

// The shown name of a shortcut key ("F5"); empty for a key that is none.
std::string keyName(Key key);

}  // namespace tw
