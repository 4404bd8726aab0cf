#pragma once
// Menus, declared like controls: titles register with their window's menu bar and
// items with their title, in declaration order.
//
//   MenuTitle Mfile{this, {.name = "Mfile", .caption = "E&xit"}};
//   MenuItem Mexit{&Mfile, {.name = "Mexit", .caption = "E&xit"}};
//
// "&" marks the access key; a TAB in an item caption starts the shortcut text shown
// at the right; an item without caption is a separator line. A shortcut key chooses
// its item from anywhere in the window:
//
//   MenuItem Madd{&Medit, {.name = "Madd", .caption = "&Add", .shortcut = Key::F5}};
//   MenuItem Mfind{&Medit, {.name = "Mfind", .caption = "&Find", .shortcut = Shortcut::ctrl('F')}};

#include <string>
#include <vector>

#include "facility/controls.h"
#include "facility/event.h"

namespace tw {

class MenuTitle;

// A menu item's shortcut: a function key (with any modifiers), or Ctrl with a letter.
// Ctrl+W stays the App's (the next window), and Ctrl+H, I, J, M and [ reach the program
// as Backspace, Tab, Enter and Esc, so those letters make no shortcut.
struct Shortcut {
  Key key = Key::None;
  char letter = 0;  // of Ctrl+letter, lower case; key is then Key::Char

  constexpr Shortcut() = default;
  // From a function key, so that a design reads `.shortcut = Key::F5`.
  constexpr Shortcut(Key k) : key(k) {}  // NOLINT(google-explicit-constructor)
  static constexpr Shortcut ctrl(char c) {
    Shortcut s;
    s.key = Key::Char;
    s.letter = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
  }

  bool none() const { return key == Key::None; }
  // Whether the event is this shortcut's key.
  bool matches(const Event& e) const;
  bool operator==(const Shortcut&) const = default;
};

struct MenuDesign {
  std::string name;
  std::string caption;
  Shortcut shortcut;  // raises the item's click anywhere in the window
};

class MenuItem {
 public:
  MenuItem(MenuTitle* title, MenuDesign design);
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  Shortcut shortcut() const { return shortcut_; }
  // The text shown at the right: the caption's part after a TAB, else the key's name.
  std::string shortcutLabel() const;
  bool separator() const { return caption_.empty(); }
  // An item that can be chosen: visible and not a separator.
  bool choosable() const { return visible && !separator(); }
  void click() const {
    if (onClick) onClick();
  }

  bool visible = true;
  Handler onClick;

 private:
  std::string name_;
  std::string caption_;
  Shortcut shortcut_;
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

  bool visible = true;

 private:
  std::string name_;
  std::string caption_;
  std::vector<MenuItem*> items_;
};

// The shown name of a shortcut ("F5", "Ctrl+F"); empty for none.
std::string keyName(Shortcut shortcut);

}  // namespace tw
