#pragma once
// The find keys that every window's lists have: Ctrl+F asks for a text and finds it, F3
// finds it again further on, Shift+F3 further back. They act on the focused list, or,
// where the focus is on no list, on the window's first list in its focus order; a window
// without a list leaves them alone. The App offers them each key that the window's
// focused control, menu bar and own key hook declined.

#include <string>

#include "facility/event.h"

namespace tw {

class App;
class Form;
class ListBox;

class ListFinder {
 public:
  // Takes the find keys for the window's list; false for any other key, or when the
  // window has no list.
  bool key(App& app, Form& form, const Event& e);
  // The text last looked for, which the prompt offers again.
  const std::string& last() const { return last_; }

  // The list the keys act on, or nullptr.
  static ListBox* target(const Form& form);

 private:
  void find(App& app, ListBox& list, bool backwards);

  std::string last_;
};

}  // namespace tw
