/*
 * Answers message and input boxes from one queue, an entry per box, and passes a box to the App's
 * earlier runner once the queue is empty. Both kinds also share one record, filled after the
 * answer is known.
 */
#include "support/scripted_messages.h"

namespace tw {

std::ostream& operator<<(std::ostream& os, MsgAnswer answer) {
  return os << (answer == MsgAnswer::None ? "(no answer)" : answerCaption(answer));
}

namespace testing {

void ScriptedMessages::attach(App& app) {
  // Read before it is replaced, since run and ask fall back on it; until then next_ is null.
  next_ = &app.messageRunner();
  app.setMessageRunner(this);
}

void ScriptedMessages::script(std::initializer_list<ScriptedAnswer> answers) {
  for (const ScriptedAnswer& a : answers) answers_.push_back(a);
}

MsgAnswer ScriptedMessages::run(MessageBox& box) {
  MsgAnswer answer;
  if (!answers_.empty()) {
    answer = answers_.front().answer;
    answers_.pop_front();
  } else {
    answer = next_->run(box);
  }
  shown_.push_back({box.text(), box.type().code(), box.title(), answer});
  return answer;
}

MsgAnswer ScriptedMessages::ask(InputBox& box) {
  MsgAnswer answer;
  if (!answers_.empty()) {
    const ScriptedAnswer scripted = answers_.front();
    answers_.pop_front();
    if (scripted.text) box.setText(*scripted.text);
    answer = scripted.answer;
  } else {
    answer = next_->ask(box);
  }
  MessageRecord shown{box.label(), static_cast<int>(MsgButtons::OKCancel), box.title(), answer};
  shown.input = true;
  shown.given = box.given();
  // Read after the answer, so it holds the scripted or typed text, not the one given.
  shown.entered = box.text();
  shown_.push_back(std::move(shown));
  return answer;
}

}  // namespace testing
}  // namespace tw
