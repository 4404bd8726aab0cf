#include "facility/menu.h"

#include "facility/form.h"

namespace tw {

MenuItem::MenuItem(MenuTitle* title, MenuDesign d)
    : name_(std::move(d.name)), caption_(std::move(d.caption)), shortcut_(d.shortcut) {
  title->add(this);
}

MenuTitle::MenuTitle(Form* owner, MenuDesign d)
    : name_(std::move(d.name)), caption_(std::move(d.caption)) {
  owner->addTitle(this);
}

char accessKey(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    char c = caption[i + 1];
    if (c == '&') {
      ++i;
      continue;
    }
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  }
  return 0;
}

std::string plainCaption(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '\t') break;
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out.push_back(caption[i]);
  }
  return out;
}

std::string shortcutText(const std::string& caption) {
  size_t tab = caption.find('\t');
  return tab == std::string::npos ? std::string() : caption.substr(tab + 1);
}

int drawCaption(ScreenBuffer& s, int x, int y, std::string_view caption, int maxWidth, Attr a,
                Attr access) {
  int col = 0;
  for (size_t i = 0; i < caption.size() && col < maxWidth; ++i) {
    if (caption[i] == '\t') break;
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&') {
        s.put(x + col++, y, static_cast<uint8_t>(caption[i]), access);
        continue;
      }
    }
    s.put(x + col++, y, static_cast<uint8_t>(caption[i]), a);
  }
  return col;
}

std::string keyName(Key key) {
  int k = static_cast<int>(key);
  int f1 = static_cast<int>(Key::F1);
  if (k >= f1 && k <= static_cast<int>(Key::F12)) return "F" + std::to_string(k - f1 + 1);
  return "";
}

}  // namespace tw
