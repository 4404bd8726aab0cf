/*
 * Runs the find keys against one list box of a form. key recognises the key, lets target pick the
 * list and prompts if it must; find then searches for last_, which outlives the key so that F3 can
 * repeat it.
 */
#include "facility/list_find.h"

#include "facility/app.h"
#include "facility/controls.h"
#include "facility/form.h"

namespace tw {

ListBox* ListFinder::target(const Form& form) {
  auto asList = [](Control* c) {
    // The kind is tested before the cast, which itself checks nothing.
    return c != nullptr && c->kind() == ControlKind::ListBox && c->focusable()
               ? static_cast<ListBox*>(c)
               : nullptr;
  };
  if (ListBox* focused = asList(form.focused())) return focused;
  for (Control* c : form.tabStops())
    if (ListBox* list = asList(c)) return list;
  return nullptr;
}

bool ListFinder::key(App& app, Form& form, const Event& e) {
  if (e.type != EventType::Key) return false;
  const bool prompt = e.key == Key::Char && e.mods == Mod::Ctrl && e.ch == 'f';
  const bool next = e.key == Key::F3 && e.mods == Mod::None;
  const bool previous = e.key == Key::F3 && e.mods == Mod::Shift;
  if (!prompt && !next && !previous) return false;
  ListBox* list = target(form);
  if (list == nullptr) return false;
  // F3 with nothing remembered prompts too and keeps its direction: Shift+F3 still searches
  // backwards after the answer.
  if (prompt || last_.empty()) {
    std::optional<std::string> text = app.inputBox("Find what:", "Find", last_);
    // Esc changes nothing; neither does Enter on an empty text.
    if (!text || text->empty()) return true;
    last_ = std::move(*text);
  }
  find(app, *list, previous);
  return true;
}

void ListFinder::find(App& app, ListBox& list, bool backwards) {
  if (!list.find(last_, backwards))
    app.msgBox("Cannot find \"" + last_ + "\"", MsgIcon::Information, "Find");
}

}  // namespace tw
