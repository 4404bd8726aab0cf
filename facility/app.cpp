#include "facility/app.h"

#include <algorithm>
#include <span>

#include "facility/glyphs.h"
#include "facility/print_spooler.h"

namespace tw {

namespace {

// Takes [from, to) off the span [start, start + length) where it reaches over one of the
// span's ends; whether it did.
bool cutEnd(int& start, int& length, int from, int to) {
  const int end = start + length;
  if (from <= start && to > start) {
    start = std::min(to, end);
    length = end - start;
    return true;
  }
  if (to >= end && from < end) {
    length = std::max(from, start) - start;
    return true;
  }
  return false;
}

// A box around the cells of `box` that the rectangles `above` leave showing: each one that
// spans the box's width takes rows off its top or bottom, each that spans its height takes
// columns off a side, until none does. Empty when they cover it all.
Rect showing(Rect box, std::span<const Rect> above) {
  for (bool cut = true; cut && !box.empty();) {
    cut = false;
    for (const Rect& a : above) {
      if (box.empty()) break;
      if (a.left <= box.left && a.right() >= box.right())
        cut |= cutEnd(box.top, box.height, a.top, a.bottom());
      else if (a.top <= box.top && a.bottom() >= box.bottom())
        cut |= cutEnd(box.left, box.width, a.left, a.right());
    }
  }
  return box;
}

// A line a print command wrote, as a box shows it: UTF-8 as the code page's characters where
// it has them ("?" where not), other bytes as their PC glyphs (control bytes included), cut to
// the width of a box's text.
std::string printerOutputLine(std::string_view bytes) {
  std::string line;
  size_t at = 0;
  while (at < bytes.size() && line.size() < static_cast<size_t>(MessageBox::kTextWidth)) {
    const auto b = static_cast<unsigned char>(bytes[at]);
    const size_t length = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 ? 2 : 1;
    char32_t ch = 0;
    bool valid = length > 1 && b < 0xf5 && at + length <= bytes.size();
    for (size_t k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(bytes[at + k]) & 0xc0) == 0x80;
    if (valid) {
      ch = b & (0x7f >> length);
      for (size_t k = 1; k < length; ++k)
        ch = ch << 6 | (static_cast<unsigned char>(bytes[at + k]) & 0x3f);
      const int code = unicodeToPc(ch);
      line += code >= 0 ? static_cast<char>(code) : '?';
      at += length;
    } else {
      line += static_cast<char>(b);
      ++at;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

App::App(Backend& backend, Printer::DeviceFactory printer)
    : backend_(backend), printer_(std::move(printer)), theme_(&defaultTheme()) {
  onPrintJobEnded([&wakeable = backend_] { wakeable.wake(); });
}

App::~App() {
  onPrintJobEnded({});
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
  form->app_ = this;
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
  if (&form != activeForm()) closeMenus();
  form.visible_ = true;
  bringToFront(form);
  if (form.focused_ == nullptr) {
    auto stops = form.tabStops();
    if (!stops.empty()) form.setFocus(*stops.front());
  }
}

void App::hide(Form& form) {
  form.visible_ = false;
  closeMenus();
}

void App::unload(Form& form) {
  auto it = std::find_if(forms_.begin(), forms_.end(),
                         [&](const Entry& e) { return e.form.get() == &form; });
  if (it == forms_.end()) return;
  closeMenus();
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
  // An open menu belongs to the window in front, and closes when another comes there.
  if (&form != activeForm()) closeMenus();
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

MsgAnswer App::msgBox(std::string_view text, MsgType type, std::string_view title) {
  MessageBox box(text, type, title);
  return runner_->run(box);
}

std::optional<std::string> App::inputBox(std::string_view label, std::string_view title,
                                         std::string_view text) {
  InputBox box(label, title, text);
  if (runner_->ask(box) != MsgAnswer::OK) return std::nullopt;
  return box.text();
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

// A print command's failure is told when the loop is idle, never inside a handler or box: in
// the box of the print that started the job where it set one (its own text, then why), in the
// facility's box naming the failure otherwise. Why is the command's first line of error output
// where it wrote one, or how it ended.
void App::reportPrintFailures() {
  printer_.dropFailedJob();
  for (const PrintFailure& failure : takePrintFailures()) {
    const std::string said = printerOutputLine(failure.output);
    if (failure.trap) {
      msgBox(failure.trap->text + "\r\n" + (said.empty() ? failure.reason : said),
             failure.trap->type, failure.trap->title);
    } else {
      msgBox(failure.message() + (said.empty() ? "" : "\r\n" + said), MsgIcon::Stop, "Trimwell");
    }
  }
}

void App::guard(const std::function<void()>& handler) {
  ++depth_;
  try {
    handler();
  } catch (const std::exception& e) {
    msgBox(e.what(), MsgIcon::Stop, "Trimwell");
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

Popup* App::popupOf(const Form& form) {
  Control* focus = form.focused();
  return focus != nullptr ? focus->popup() : nullptr;
}

void App::handleKey(const Event& e) {
  Form* f = activeForm();
  if (f == nullptr) return;
  MenuBar& bar = f->menuBar();
  if (!bar.active()) {
    if (Popup* p = popupOf(*f); p != nullptr && p->handleEvent(e)) return;
  }
  if (bar.handleKey(e)) return;
  if (e.key == Key::Char && e.mods == Mod::Ctrl && e.ch == 'w') {
    auto shown = visibleForms();
    if (shown.size() > 1) bringToFront(*shown.front());
    return;
  }
  if (e.key == Key::Tab || e.key == Key::BackTab) {
    f->focusNext(e.key == Key::BackTab);
    return;
  }
  if (Control* focus = f->focused(); focus != nullptr && focus->key(e)) return;
  if (f->onKey && f->onKey(e)) return;
  finder_.key(*this, *f, e);
}

// ---- mouse

void App::handleMouse(const Event& e) {
  Form* active = activeForm();
  if (active != nullptr) {
    if (active->menuBar().active()) {
      if (active->menuBar().handleMouse(e)) return;
    } else if (Popup* p = popupOf(*active); p != nullptr && p->handleEvent(e)) {
      return;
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
  if (hit->menuBar().handleMouse(e)) return;
  Control* c = hit->controlAt(e.x, e.y);
  if (c != nullptr && !c->focusable()) c = nullptr;
  if (c == nullptr) {
    if (!wheel && hit->clientRect().contains(e.x, e.y) && hit->onClick) hit->onClick();
    return;
  }
  Rect r = hit->controlRect(*c);
  // The wheel scrolls what is under the pointer without moving the focus.
  if (!wheel && hit->focused() != c) hit->setFocus(*c);
  c->mouse(e, e.x - r.left, e.y - r.top);
}

// ---- drawing

void App::draw(ScreenBuffer& s) const {
  s.resetBounds();
  s.clear(theme_->desktop);
  if (!screenHidden_) {
    Form* active = activeForm();
    // Every window fills its rectangle and draws nothing outside it, so one is drawn only
    // where the windows in front of it leave it showing, and not at all where they cover it
    // (a document in front of the main window costs one window's drawing, not two).
    std::vector<Rect>& above = shownRects_;
    above.clear();
    for (const Form* f : zorder_)
      if (f->visible()) above.push_back(f->rect());
    size_t at = 0;
    for (const Form* f : zorder_) {
      if (!f->visible()) continue;
      ++at;
      const Rect box = showing(f->rect().intersect({0, 0, s.width(), s.height()}),
                               std::span<const Rect>(above).subspan(at));
      if (box.empty()) continue;
      s.setBounds(box);
      f->draw(s, f->Left, f->Top, f == active, *theme_);
      s.resetBounds();
    }
    if (active != nullptr) {
      active->menuBar().drawDropDown(s, *theme_);
      if (const Popup* p = popupOf(*active)) {
        s.setClip(p->rect().intersect({0, 0, s.width(), s.height()}));
        p->draw(s, *theme_);
        s.resetClip();
      }
    }
  }
  for (const Layer* layer : layers_) layer->draw(s, *theme_);
}

Cursor App::cursor() const {
  if (!layers_.empty()) return layers_.back()->cursor();
  Form* f = activeForm();
  if (f == nullptr) return {};
  if (auto menu = f->menuBar().cursor()) return *menu;
  const Control* c = f->focused();
  if (c == nullptr || !c->visible) return {};
  if (const Popup* p = popupOf(*f)) return p->cursor();
  return c->cursorAt(f->controlRect(*c));
}

void App::render() {
  draw(screen_);
  backend_.present(screen_, cursor());
}

void App::closeMenus() {
  for (Form* f : zorder_) f->menuBar().close();
}

}  // namespace tw
