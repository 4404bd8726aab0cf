#pragma once
// Message boxes in tests: answers taken from a script instead of waiting, and a record
// of every box shown. A box with no scripted answer left goes on to the App's own
// runner, the nested loop, which reads the test's events (and answers as Esc would
// once they run out, so a test cannot hang).

#include <deque>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "facility/app.h"
#include "facility/message_runner.h"

namespace tw {

// Answers print by name in test failures and traces.
std::ostream& operator<<(std::ostream& os, MsgAnswer answer);

// A message box as it was shown, and the button that answered it. An input box shows as
// its label with OK and Cancel (type 1), with the text it was given and the text entered.
struct MessageRecord {
  std::string text;
  int type = 0;  // the numeric type: buttons plus icon
  std::string title;
  MsgAnswer answer = MsgAnswer::None;
  bool input = false;
  std::string given, entered;
};

namespace testing {

// A scripted answer, named or by its button's number as handlers compare them; or a text,
// which an input box takes as typed over its own before OK.
struct ScriptedAnswer {
  ScriptedAnswer(MsgAnswer named) : answer(named) {}
  ScriptedAnswer(int code) : answer(static_cast<MsgAnswer>(code)) {}
  ScriptedAnswer(const char* typed) : answer(MsgAnswer::OK), text(typed) {}
  ScriptedAnswer(std::string typed) : answer(MsgAnswer::OK), text(std::move(typed)) {}
  MsgAnswer answer;
  std::optional<std::string> text;
};

class ScriptedMessages : public MessageRunner {
 public:
  // Answers the App's boxes from now on; the App must not outlive this runner.
  void attach(App& app);
  // Answers for the next boxes, taken in order.
  void script(std::initializer_list<ScriptedAnswer> answers);
  const std::vector<MessageRecord>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

  MsgAnswer run(MessageBox& box) override;
  MsgAnswer ask(InputBox& box) override;

 private:
  MessageRunner* next_ = nullptr;
  std::deque<ScriptedAnswer> answers_;
  std::vector<MessageRecord> shown_;
};

}  // namespace testing
}  // namespace tw
