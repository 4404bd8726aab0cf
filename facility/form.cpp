/*
 * Keeps a window's place, its controls and the focus among them, and draws them. Hit tests and
 * drawing both take control positions from controlRect, which builds on clientRect, so a click
 * lands where a control is shown.
 */
#include "facility/form.h"

#include <algorithm>

#include "common/rounding.h"
#include "facility/app.h"
#include "facility/caption.h"
#include "facility/theme.h"

namespace tw {

Form::Form(FormDesign d)
    : Left(d.left),
      Top(d.top),
      Width(d.width),
      Height(d.height),
      Caption(std::move(d.caption)),
      name_(std::move(d.name)) {}

MsgAnswer Form::MsgBox(std::string_view text, MsgType type, std::string_view title) const {
  return app().msgBox(text, type, title);
}

void Form::centre() {
  // Dividing by 2.0 keeps the half for the rounding: on 80 columns, a width of 35 gives 22.5 and
  // so 22.
  Left = roundHalfEven((kScreenWidth - Width) / 2.0);
  Top = roundHalfEven((kScreenHeight - Height) / 2.0);
}

Rect Form::clientRect() const {
  int menu = hasMenuBar() ? 1 : 0;
  // The border takes a cell on each side and the menu bar a row; a tiny window gets an empty area,
  // not a negative one.
  return {Left + 1, Top + 1 + menu, std::max(0, Width - 2), std::max(0, Height - 2 - menu)};
}

std::vector<Control*> Form::tabStops() const {
  std::vector<Control*> stops;
  for (Control* c : tabOrder_.empty() ? controls_ : tabOrder_)
    if (c->focusable()) stops.push_back(c);
  return stops;
}

void Form::setFocus(Control& control, bool byTab) {
  focused_ = &control;
  control.focusEntered(byTab);
}

void Form::focusNext(bool backwards) {
  auto stops = tabStops();
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), focused_);
  int n = static_cast<int>(stops.size());
  // With nothing focused, these values lead to the first stop forwards and the last backwards.
  // Adding n before the second % wraps below zero: of 4 stops, 0 backwards gives 3.
  int i = it == stops.end() ? (backwards ? 0 : -1) : static_cast<int>(it - stops.begin());
  i = ((i + (backwards ? -1 : 1)) % n + n) % n;
  setFocus(*stops[static_cast<size_t>(i)], true);
}

Rect Form::controlRect(const Control& c) const {
  Rect client = clientRect();
  return c.screenRect(client.left, client.top);
}

Control* Form::controlAt(int x, int y) const {
  // Later controls are drawn over earlier ones; frames hold the controls inside them.
  Control* found = nullptr;
  for (Control* c : controls_) {
    if (!c->visible) continue;
    // A frame counts where nothing else was found, so one registered after its contents does not
    // cover them.
    if (controlRect(*c).contains(x, y) && (found == nullptr || c->kind() != ControlKind::Frame))
      found = c;
  }
  return found;
}

void Form::draw(ScreenBuffer& s, int x, int y, bool active, const Theme& t) const {
  Rect r{x, y, Width, Height};
  s.fill(r, ' ', t.window);
  s.frame(r, active, active ? t.frameActive : t.frameInactive);
  drawBorderTitle(s, r, Caption, t.caption, /*centred=*/true);
  if (hasMenuBar()) menuBar_.draw(s, x, y, active, t);
  // Control positions follow Left and Top, so they are shifted when the window is drawn elsewhere,
  // as image does at 0, 0.
  const int dx = x - Left, dy = y - Top;
  Rect client = clientRect();
  client.left += dx;
  client.top += dy;
  for (const Control* c : controls_) {
    if (!c->visible) continue;
    Rect cr = controlRect(*c);
    cr.left += dx;
    cr.top += dy;
    // Keeps a control that overhangs the client area off the border and menu bar.
    s.setClip(client.intersect({0, 0, s.width(), s.height()}));
    c->draw(s, cr, active && focused_ == c, t);
    s.resetClip();
  }
}

ScreenBuffer Form::image(bool active, const Theme& theme) const {
  ScreenBuffer image(Width, Height);
  draw(image, 0, 0, active, theme);
  return image;
}

}  // namespace tw
