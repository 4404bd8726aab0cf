#pragma once
// A window: its design (place, caption, controls, menu bar), its focus, its drawing
// and its load event. Window modules derive from Form and declare their controls and
// menus as members; the App loads, shows, hides and unloads them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "facility/controls.h"
#include "facility/menu.h"
#include "facility/menu_bar.h"
#include "facility/message_box.h"
#include "facility/screen.h"

namespace tw {

class App;

struct FormDesign {
  std::string name;
  int top = 0, left = 0, height = 10, width = 40;
  std::string caption;
};

class Form {
 public:
  explicit Form(FormDesign design);
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  // The App that loaded the window; its handlers reach the program through it.
  App& app() const { return *app_; }
  // A message box over the window's App, as handlers ask it: waits for the answer.
  //   MsgBox(text, MsgButtons::OKCancel | MsgIcon::Question, title) == MsgAnswer::Cancel
  MsgAnswer MsgBox(std::string_view text, MsgType type = {}, std::string_view title = "") const;

  // The window's place in screen cells, frame included.
  int Left, Top, Width, Height;
  std::string Caption;

  // The load event: runs once when the window is loaded, before it can be shown.
  virtual void Load() {}
  // Click on the window's background.
  Handler onClick;
  // Asked for a key that the focused control (and its pop-up) and the menu bar
  // declined; returns true when the window takes it. Lets a window own a key of its
  // own (F7, F8, ...) without the App knowing it.
  std::function<bool(const Event&)> onKey;
  // A lone Esc with no menu open runs this, where set, instead of highlighting the first
  // menu title: windows opened by a key of their own close with Esc.
  Handler onEscape;

  // Centres the window on the screen, halves rounded to the even neighbour.
  void centre();

  bool visible() const { return visible_; }
  bool hasMenuBar() const { return !menuBar_.empty(); }
  const std::vector<Control*>& controls() const { return controls_; }
  const std::vector<MenuTitle*>& menuTitles() const { return menuBar_.titles(); }
  MenuBar& menuBar() { return menuBar_; }
  const MenuBar& menuBar() const { return menuBar_; }

  Rect rect() const { return {Left, Top, Width, Height}; }
  // The client area in screen cells: inside the frame, below the menu bar.
  Rect clientRect() const;
  // The menu bar row in screen cells.
  int menuRow() const { return Top + 1; }

  // Focus: the controls that Tab visits, in order. By default the focusable
  // controls in declaration order.
  void setTabOrder(std::vector<Control*> order) { tabOrder_ = std::move(order); }
  std::vector<Control*> tabStops() const;
  Control* focused() const { return focused_; }
  // Gives a control the focus and raises its got-focus event.
  void setFocus(Control& control, bool byTab = false);
  // Tab and Shift+Tab.
  void focusNext(bool backwards);
  // The control under a screen cell, topmost first; nullptr for the background.
  Control* controlAt(int x, int y) const;
  Rect controlRect(const Control& c) const;

  // Draws the window (frame, caption, menu bar, controls) with its top-left corner at
  // (x, y); `active` draws it as the window in front, with its focus shown.
  void draw(ScreenBuffer& screen, int x, int y, bool active, const Theme& theme) const;
  // The window's image alone, Width x Height cells, as the screen shows it.
  ScreenBuffer image(bool active, const Theme& theme) const;

 private:
  friend class Control;
  friend class App;
  void addControl(Control* c) { controls_.push_back(c); }

  std::string name_;
  std::vector<Control*> controls_;
  MenuBar menuBar_{*this};
  App* app_ = nullptr;
  std::vector<Control*> tabOrder_;
  Control* focused_ = nullptr;
  bool visible_ = false;
};

}  // namespace tw
