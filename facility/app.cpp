#include "facility/app.h"

#include <algorithm>

#include "facility/glyphs.h"
#include "facility/message_box.h"
#include "facility/print_spooler.h"

namespace tw {

namespace {

App* currentApp = nullptr;

char lowerChar(uint8_t c) {
  return static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
}

Rect intersect(Rect a, Rect b) {
  int l = std::max(a.left, b.left), t = std::max(a.top, b.top);
  int r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
  return {l, t, std::max(0, r - l), std::max(0, btm - t)};
}

std::string itemShortcut(const MenuItem& item) {
  std::string text = shortcutText(item.caption());
  return text.empty() ? keyName(item.shortcut()) : text;
}

}  // namespace

App::App(Backend& backend, Printer::DeviceFactory printer)
    : backend_(backend), printer_(std::move(printer)), theme_(&defaultTheme()) {
  currentApp = this;
  onPrintJobEnded([&wakeable = backend_] { wakeable.wake(); });
}

App::~App() {
  onPrintJobEnded({});
  if (currentApp == this) currentApp = nullptr;
}

App& App::current() {
  return *currentApp;
}

// ---- windows

Form* App::findType(std::type_index type) const {
  for (const Entry& e : forms_)
    if (e.type == type) return e.form.get();
  return nullptr;
}

bool App::isLoaded(const Form& form) const {
  return std::any_of(forms_.begin(), forms_.end(),
                     [&](const Entry& e) { return e.form.get() == &form; });
}

void App::load(std::unique_ptr<Form> owned, std::type_index type) {
  Form* form = owned.get();
  forms_.push_back({type, std::move(owned)});
  zorder_.push_back(form);
  ++depth_;
  try {
    form->Load();
  } catch (...) {
    --depth_;
    // A window whose load failed is not left half loaded.
    if (isLoaded(*form)) unload(*form);
    throw;
  }
  --depth_;
}

void App::show(Form& form) {
  if (menu_.active && &form != activeForm()) closeMenu();
  form.visible_ = true;
  bringToFront(form);
  if (form.focused_ == nullptr) {
    auto stops = form.tabStops();
    if (!stops.empty()) form.setFocus(*stops.front());
  }
}

void App::hide(Form& form) {
  form.visible_ = false;
  if (menu_.active) closeMenu();
}

void App::unload(Form& form) {
  auto it = std::find_if(forms_.begin(), forms_.end(),
                         [&](const Entry& e) { return e.form.get() == &form; });
  if (it == forms_.end()) return;
  if (menu_.active) closeMenu();
  zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), &form), zorder_.end());
  // The window's own handler may be running: it is destroyed once no handler runs.
  unloaded_.push_back(std::move(it->form));
  forms_.erase(it);
  if (depth_ == 0) collectUnloaded();
}

void App::collectUnloaded() {
  unloaded_.clear();
}

void App::bringToFront(Form& form) {
  auto it = std::find(zorder_.begin(), zorder_.end(), &form);
  if (it == zorder_.end()) return;
  // An open menu belongs to the window in front; another window there has other titles.
  if (menu_.active && &form != activeForm()) closeMenu();
  zorder_.erase(it);
  zorder_.push_back(&form);
}

std::vector<Form*> App::visibleForms() const {
  std::vector<Form*> v;
  for (Form* f : zorder_)
    if (f->visible()) v.push_back(f);
  return v;
}

Form* App::activeForm() const {
  if (screenHidden_) return nullptr;
  for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it)
    if ((*it)->visible()) return *it;
  return nullptr;
}

// ---- message boxes

void App::scriptAnswers(std::vector<int> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

int App::msgBox(std::string_view text, int type, std::string_view title) {
  MessageBox box(text, type, title);
  int answer = 0;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  } else if (closed_) {
    answer = box.dismissAnswer();
  } else {
    closeMenu();
    boxes_.push_back(&box);
    for (;;) {
      render();
      Event e = nextEvent();
      if (e.type == EventType::Resize) continue;
      if (box.handle(e)) break;
    }
    boxes_.pop_back();
    answer = box.answer();
  }
  messages_.push_back({std::string(text), type, std::string(title), answer});
  return answer;
}

// ---- loop

Event App::nextEvent() {
  Event e = backend_.waitEvent();
  if (e.type == EventType::Closed) closed_ = true;
  return e;
}

void App::run() {
  while (!ended_ && !closed_) {
    reportPrintFailures();
    render();
    dispatch(nextEvent());
  }
}

// A print command's failure is told when the loop is idle, never inside a handler or box.
void App::reportPrintFailures() {
  for (const std::string& failure : takePrintFailures()) msgBox(failure, 16, "Trimwell");
}

void App::guard(const std::function<void()>& handler) {
  ++depth_;
  try {
    handler();
  } catch (const std::exception& e) {
    msgBox(e.what(), 16, "Trimwell");
  }
  if (--depth_ == 0) collectUnloaded();
}

void App::dispatch(const Event& e) {
  guard([&] {
    if (e.type == EventType::Key)
      handleKey(e);
    else if (e.type == EventType::Mouse)
      handleMouse(e);
  });
}

// ---- keys

void App::handleKey(const Event& e) {
  Form* f = activeForm();
  if (f == nullptr) return;
  if (menu_.active && menuKey(e)) return;

  Control* focus = f->focused();
  auto* combo = focus != nullptr && focus->kind() == ControlKind::ComboBox
                    ? static_cast<ComboBox*>(focus)
                    : nullptr;
  if (combo != nullptr && combo->droppedDown() && combo->key(e)) return;

  if (e.key == Key::Char && (e.mods & kAlt)) {
    const auto& titles = f->menuTitles();
    for (size_t i = 0; i < titles.size(); ++i) {
      if (titles[i]->Visible && accessKey(titles[i]->caption()) == lowerChar(e.ch)) {
        openMenu(*f, static_cast<int>(i), true);
        return;
      }
    }
    return;
  }
  if (e.key >= Key::F1 && e.key <= Key::F12 && shortcut(*f, e.key)) return;
  if (e.key == Key::Escape && e.mods == kNoMod) {
    const auto& titles = f->menuTitles();
    for (size_t i = 0; i < titles.size(); ++i) {
      if (titles[i]->Visible) {
        openMenu(*f, static_cast<int>(i), false);
        return;
      }
    }
    return;
  }
  if (e.key == Key::Char && e.mods == kCtrl && e.ch == 'w') {
    auto shown = visibleForms();
    if (shown.size() > 1) {
      Form* next = shown.front();
      bringToFront(*next);
    }
    return;
  }
  if (e.key == Key::Tab || e.key == Key::BackTab) {
    f->focusNext(e.key == Key::BackTab);
    return;
  }
  if (focus != nullptr) focus->key(e);
}

bool App::shortcut(Form& form, Key key) {
  for (MenuTitle* t : form.menuTitles()) {
    if (!t->Visible) continue;
    for (MenuItem* item : t->items()) {
      if (item->choosable() && item->shortcut() == key) {
        chooseItem(*item);
        return true;
      }
    }
  }
  return false;
}

void App::openMenu(Form& form, int title, bool dropped) {
  (void)form;
  menu_ = {true, dropped, title, -1};
  if (dropped) {
    menu_.item = -1;
    moveItem(form, 1);
  }
}

void App::moveTitle(Form& form, int step) {
  const auto& titles = form.menuTitles();
  int n = static_cast<int>(titles.size());
  for (int k = 1; k <= n; ++k) {
    int i = ((menu_.title + step * k) % n + n) % n;
    if (titles[static_cast<size_t>(i)]->Visible) {
      menu_.title = i;
      menu_.item = -1;
      if (menu_.dropped) moveItem(form, 1);
      return;
    }
  }
}

void App::moveItem(Form& form, int step) {
  const auto& items = form.menuTitles()[static_cast<size_t>(menu_.title)]->items();
  int n = static_cast<int>(items.size());
  if (n == 0) return;
  int start = menu_.item < 0 ? (step > 0 ? -1 : 0) : menu_.item;
  for (int k = 1; k <= n; ++k) {
    int i = ((start + step * k) % n + n) % n;
    if (items[static_cast<size_t>(i)]->choosable()) {
      menu_.item = i;
      return;
    }
  }
}

void App::chooseItem(const MenuItem& item) {
  closeMenu();
  item.click();
}

bool App::menuKey(const Event& e) {
  Form& f = *activeForm();
  const auto& titles = f.menuTitles();
  if (menu_.title < 0 || menu_.title >= static_cast<int>(titles.size())) {
    closeMenu();
    return false;
  }
  MenuTitle& title = *titles[static_cast<size_t>(menu_.title)];
  switch (e.key) {
    case Key::Escape:
      closeMenu();
      return true;
    case Key::Left:
      moveTitle(f, -1);
      return true;
    case Key::Right:
      moveTitle(f, 1);
      return true;
    case Key::Down:
      if (!menu_.dropped)
        openMenu(f, menu_.title, true);
      else
        moveItem(f, 1);
      return true;
    case Key::Up:
      if (menu_.dropped) moveItem(f, -1);
      return true;
    case Key::Enter:
      if (!menu_.dropped) {
        openMenu(f, menu_.title, true);
      } else if (menu_.item >= 0) {
        chooseItem(*title.items()[static_cast<size_t>(menu_.item)]);
      }
      return true;
    case Key::Char: {
      // Ctrl+letter is no access key: close the menu and let the window have it (Ctrl+W).
      if (e.mods & kCtrl) {
        closeMenu();
        return false;
      }
      char c = lowerChar(e.ch);
      if (menu_.dropped && !(e.mods & kAlt)) {
        // An item without a marked access key answers to its first letter.
        for (int pass = 0; pass < 2; ++pass) {
          for (MenuItem* item : title.items()) {
            if (!item->choosable()) continue;
            char key = accessKey(item->caption());
            if (pass == 1 && key == 0)
              key = lowerChar(static_cast<uint8_t>(plainCaption(item->caption()).front()));
            if (key == c) {
              chooseItem(*item);
              return true;
            }
          }
        }
        return true;
      }
      for (size_t i = 0; i < titles.size(); ++i) {
        if (titles[i]->Visible && accessKey(titles[i]->caption()) == c) {
          openMenu(f, static_cast<int>(i), true);
          return true;
        }
      }
      return true;
    }
    default:
      if (e.key >= Key::F1 && e.key <= Key::F12) {
        closeMenu();
        return false;
      }
      return true;
  }
}

// ---- mouse

std::vector<int> App::titleColumns(const Form& form) const {
  std::vector<int> cols;
  int x = form.Left + 1;
  for (MenuTitle* t : form.menuTitles()) {
    if (!t->Visible) {
      cols.push_back(-1);
      continue;
    }
    cols.push_back(x);
    x += static_cast<int>(plainCaption(t->caption()).size()) + 2;
  }
  return cols;
}

Rect App::dropDownRect(const Form& form, int title) const {
  const auto& items = form.menuTitles()[static_cast<size_t>(title)]->items();
  int width = 10, rows = 0;
  for (MenuItem* item : items) {
    if (!item->Visible) continue;
    ++rows;
    std::string sc = itemShortcut(*item);
    int w = static_cast<int>(plainCaption(item->caption()).size()) +
            (sc.empty() ? 0 : static_cast<int>(sc.size()) + 3);
    width = std::max(width, w + 4);
  }
  int x = titleColumns(form)[static_cast<size_t>(title)];
  width = std::min(width, kScreenWidth);
  x = std::max(0, std::min(x, kScreenWidth - width));
  return {x, form.menuRow() + 1, width, rows + 2};
}

void App::menuMouse(const Event& e) {
  Form& f = *activeForm();
  if (e.action != MouseAction::Press) return;
  if (menu_.dropped) {
    Rect d = dropDownRect(f, menu_.title);
    if (d.contains(e.x, e.y)) {
      int row = e.y - d.top - 1;
      int visibleRow = 0;
      for (MenuItem* item : f.menuTitles()[static_cast<size_t>(menu_.title)]->items()) {
        if (!item->Visible) continue;
        if (visibleRow++ == row && item->choosable()) {
          chooseItem(*item);
          return;
        }
      }
      return;
    }
  }
  if (e.y == f.menuRow()) {
    auto cols = titleColumns(f);
    const auto& titles = f.menuTitles();
    for (size_t i = 0; i < titles.size(); ++i) {
      int w = static_cast<int>(plainCaption(titles[i]->caption()).size()) + 2;
      if (cols[i] >= 0 && e.x >= cols[i] && e.x < cols[i] + w) {
        if (menu_.dropped && menu_.title == static_cast<int>(i))
          closeMenu();
        else
          openMenu(f, static_cast<int>(i), true);
        return;
      }
    }
  }
  closeMenu();
  handleMouse(e);
}

void App::handleMouse(const Event& e) {
  if (menu_.active && activeForm() != nullptr) return menuMouse(e);
  Form* active = activeForm();
  if (active != nullptr) {
    Control* focus = active->focused();
    if (focus != nullptr && focus->kind() == ControlKind::ComboBox) {
      auto* combo = static_cast<ComboBox*>(focus);
      if (combo->droppedDown()) {
        Rect d = combo->dropDownRect(active->controlRect(*combo));
        if (e.action == MouseAction::Press && d.contains(e.x, e.y)) {
          combo->dropDownMouse(e.y - d.top);
          return;
        }
        if (e.action == MouseAction::Press) combo->setDroppedDown(false);
      }
    }
  }
  if (screenHidden_) return;
  Form* hit = nullptr;
  for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
    if ((*it)->visible() && (*it)->rect().contains(e.x, e.y)) {
      hit = *it;
      break;
    }
  }
  if (hit == nullptr) return;
  bool wheel = e.action == MouseAction::WheelUp || e.action == MouseAction::WheelDown;
  if (!wheel && e.action != MouseAction::Press) return;
  if (!wheel && hit != active) bringToFront(*hit);
  if (e.action == MouseAction::Press && hit->hasMenuBar() && e.y == hit->menuRow()) {
    auto cols = titleColumns(*hit);
    const auto& titles = hit->menuTitles();
    for (size_t i = 0; i < titles.size(); ++i) {
      int w = static_cast<int>(plainCaption(titles[i]->caption()).size()) + 2;
      if (cols[i] >= 0 && e.x >= cols[i] && e.x < cols[i] + w) {
        openMenu(*hit, static_cast<int>(i), true);
        return;
      }
    }
    return;
  }
  Control* c = hit->controlAt(e.x, e.y);
  if (c != nullptr && !c->focusable()) c = nullptr;
  if (c == nullptr) {
    if (!wheel && hit->clientRect().contains(e.x, e.y) && hit->onClick) hit->onClick();
    return;
  }
  Rect r = hit->controlRect(*c);
  if (wheel) {
    if (c->kind() == ControlKind::ListBox) c->mouse(e, e.x - r.left, e.y - r.top);
    return;
  }
  if (hit->focused() != c) hit->setFocus(*c);
  c->mouse(e, e.x - r.left, e.y - r.top);
}

// ---- drawing

void App::drawMenuBar(ScreenBuffer& s, const Form& form, int x, int y) const {
  const Theme& t = *theme_;
  s.fill({x + 1, y + 1, form.Width - 2, 1}, ' ', t.menuBar);
  bool mine = menu_.active && &form == activeForm();
  int col = x + 1;
  const auto& titles = form.menuTitles();
  for (size_t i = 0; i < titles.size(); ++i) {
    if (!titles[i]->Visible) continue;
    bool lit = mine && menu_.title == static_cast<int>(i);
    Attr a = lit ? t.menuSelected : t.menuBar;
    Attr acc = lit ? t.menuSelectedAccess : t.menuAccess;
    s.put(col, y + 1, ' ', a);
    int w = drawCaption(s, col + 1, y + 1, titles[i]->caption(), form.Width, a, acc);
    s.put(col + 1 + w, y + 1, ' ', a);
    col += w + 2;
  }
}

void App::drawDropDown(ScreenBuffer& s, const Form& form) const {
  const Theme& t = *theme_;
  Rect d = dropDownRect(form, menu_.title);
  s.fill(d, ' ', t.menuBar);
  s.frame(d, false, t.menuBar);
  int row = d.top + 1;
  const auto& items = form.menuTitles()[static_cast<size_t>(menu_.title)]->items();
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = *items[i];
    if (!item.Visible) continue;
    if (item.separator()) {
      s.put(d.left, row, pc::kTeeLeft, t.menuBar);
      for (int x = d.left + 1; x < d.right() - 1; ++x) s.put(x, row, pc::kHLine, t.menuBar);
      s.put(d.right() - 1, row, pc::kTeeRight, t.menuBar);
    } else {
      bool lit = menu_.item == static_cast<int>(i);
      Attr a = lit ? t.menuSelected : t.menuBar;
      Attr acc = lit ? t.menuSelectedAccess : t.menuAccess;
      s.fill({d.left + 1, row, d.width - 2, 1}, ' ', a);
      drawCaption(s, d.left + 2, row, item.caption(), d.width - 3, a, acc);
      std::string sc = itemShortcut(item);
      if (!sc.empty()) s.text(d.right() - 2 - static_cast<int>(sc.size()), row, sc, a);
    }
    ++row;
  }
}

void App::drawForm(ScreenBuffer& s, const Form& form, int x, int y, bool active) const {
  const Theme& t = *theme_;
  Rect r{x, y, form.Width, form.Height};
  s.fill(r, ' ', t.window);
  s.frame(r, active, active ? t.frameActive : t.frameInactive);
  if (!form.Caption.empty() && form.Width > 4) {
    std::string shown = " " + form.Caption + " ";
    if (static_cast<int>(shown.size()) > form.Width - 2)
      shown.resize(static_cast<size_t>(form.Width - 2));
    int cx = x + (form.Width - static_cast<int>(shown.size())) / 2;
    s.text(cx, y, shown, t.caption);
  }
  if (form.hasMenuBar()) drawMenuBar(s, form, x, y);
  int dx = x - form.Left, dy = y - form.Top;
  Rect client = form.clientRect();
  client.left += dx;
  client.top += dy;
  for (const Control* c : form.controls()) {
    if (!c->visible) continue;
    Rect cr = form.controlRect(*c);
    cr.left += dx;
    cr.top += dy;
    s.setClip(intersect(client, {0, 0, s.width(), s.height()}));
    c->draw(s, cr, active && form.focused() == c, t);
    s.resetClip();
  }
}

void App::draw(ScreenBuffer& s) const {
  s.resetClip();
  s.clear(theme_->desktop);
  if (!screenHidden_) {
    Form* active = activeForm();
    for (const Form* f : zorder_)
      if (f->visible()) drawForm(s, *f, f->Left, f->Top, f == active);
    if (active != nullptr) {
      if (menu_.active && menu_.dropped) drawDropDown(s, *active);
      const Control* focus = active->focused();
      if (focus != nullptr && focus->kind() == ControlKind::ComboBox)
        static_cast<const ComboBox*>(focus)->drawDropDown(s, active->controlRect(*focus), *theme_);
    }
  }
  for (const MessageBox* box : boxes_) box->draw(s, *theme_);
}

Cursor App::cursor() const {
  if (!boxes_.empty()) return boxes_.back()->cursor();
  Form* f = activeForm();
  if (f == nullptr) return {};
  if (menu_.active) {
    if (menu_.dropped && menu_.item >= 0) {
      Rect d = dropDownRect(*f, menu_.title);
      int row = 0;
      const auto& items = f->menuTitles()[static_cast<size_t>(menu_.title)]->items();
      for (int i = 0; i < menu_.item; ++i)
        if (items[static_cast<size_t>(i)]->Visible) ++row;
      return {d.left + 2, d.top + 1 + row, true};
    }
    auto cols = titleColumns(*f);
    return {cols[static_cast<size_t>(menu_.title)] + 1, f->menuRow(), true};
  }
  const Control* c = f->focused();
  if (c == nullptr || !c->visible) return {};
  return c->cursorAt(f->controlRect(*c));
}

void App::render() {
  draw(screen_);
  backend_.present(screen_, cursor());
}

ScreenBuffer App::imageOf(const Form& form) const {
  ScreenBuffer image(form.Width, form.Height);
  drawForm(image, form, 0, 0, &form == activeForm());
  return image;
}

}  // namespace tw
