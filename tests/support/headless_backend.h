#pragma once
// A backend without a terminal, for tests: events come from a script, and the
// last presented screen can be read back.

#include <deque>
#include <initializer_list>
#include <string_view>

#include "facility/backend.h"

namespace tw::testing {

class HeadlessBackend : public Backend {
 public:
  // Queues events; once the script is used up, waitEvent reports Closed, which
  // ends every loop and answers any open message box, so a test cannot hang.
  void push(const Event& e) { script_.push_back(e); }
  void push(std::initializer_list<Event> events) { script_.insert(script_.end(), events); }
  // Queues a text as typed characters.
  void type(std::string_view text) {
    for (unsigned char c : text) push(Event::typed(c));
  }
  bool scriptDone() const { return script_.empty(); }

  Event waitEvent() override {
    if (script_.empty()) return Event::closed();
    Event e = script_.front();
    script_.pop_front();
    return e;
  }
  void present(const ScreenBuffer& screen, const Cursor& cursor) override {
    last_ = screen;
    cursor_ = cursor;
    ++presents_;
  }

  const ScreenBuffer& lastScreen() const { return last_; }
  const Cursor& lastCursor() const { return cursor_; }
  int presents() const { return presents_; }

 private:
  std::deque<Event> script_;
  ScreenBuffer last_;
  Cursor cursor_;
  int presents_ = 0;
};

}  // namespace tw::testing
