#pragma once
// Message boxes in tests: answers taken from a script instead of waiting, and a record
// of every box shown. A box with no scripted answer left goes on to the App's own
// runner, the nested loop, which reads the test's events (and answers as Esc would
// once they run out, so a test cannot hang).

#include <deque>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "facility/app.h"
#include "facility/message_runner.h"

namespace tw {

// Answers print by name in test failures and traces.
std::ostream& operator<<(std::ostream& os, MsgAnswer answer);

// A message box as it was shown, and the button that answered it.
struct MessageRecord {
  std::string text;
  int type = 0;  // the numeric type: buttons plus icon
  std::string title;
  MsgAnswer answer = MsgAnswer::None;
};

namespace testing {

// A scripted answer, named or by its button's number as handlers compare them.
struct ScriptedAnswer {
  ScriptedAnswer(MsgAnswer named) : answer(named) {}
  ScriptedAnswer(int code) : answer(static_cast<MsgAnswer>(code)) {}
  MsgAnswer answer;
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

 private:
  MessageRunner* next_ = nullptr;
  std::deque<MsgAnswer> answers_;
  std::vector<MessageRecord> shown_;
};

}  // namespace testing
}  // namespace tw
