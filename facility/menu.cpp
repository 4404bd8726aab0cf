/*
 * Registers titles and items with their owners and handles shortcut keys: matching them to events
 * and naming them. The owner stores a plain pointer, so it must exist before the title or item is
 * constructed.
 */
#include "facility/menu.h"

#include "facility/caption.h"
#include "facility/form.h"

namespace tw {

MenuItem::MenuItem(MenuTitle* title, MenuDesign d)
    : name_(std::move(d.name)), caption_(std::move(d.caption)), shortcut_(d.shortcut) {
  title->add(this);
}

std::string MenuItem::shortcutLabel() const {
  std::string text = shortcutText(caption_);
  return text.empty() ? keyName(shortcut_) : text;
}

MenuTitle::MenuTitle(Form* owner, MenuDesign d)
    : name_(std::move(d.name)), caption_(std::move(d.caption)) {
  owner->menuBar().add(this);
}

bool Shortcut::matches(const Event& e) const {
  if (e.type != EventType::Key || e.key != key || none()) return false;
  // Modifiers are not looked at here, so Shift+F5 also matches an F5 shortcut.
  if (key != Key::Char) return true;
  return e.mods == Mod::Ctrl && e.ch == static_cast<uint8_t>(letter);
}

std::string keyName(Shortcut shortcut) {
  int k = static_cast<int>(shortcut.key);
  int f1 = static_cast<int>(Key::F1);
  // Needs F1 to F12 to be consecutive in Key: F5 lies 4 after F1 and gives "F5".
  if (k >= f1 && k <= static_cast<int>(Key::F12)) return "F" + std::to_string(k - f1 + 1);
  if (shortcut.key == Key::Char && shortcut.letter >= 'a' && shortcut.letter <= 'z')
    return std::string("Ctrl+") + static_cast<char>(shortcut.letter - 'a' + 'A');
  return "";
}

}  // namespace tw
