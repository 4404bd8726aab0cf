#pragma once
// What waits for a message box's (or an input box's) answer. The program's runner runs a nested
// event loop with the box drawn over the windows; another runner (a test's, say) may answer
// differently. The App asks its runner for every box.

#include "facility/input_box.h"
#include "facility/message_box.h"

namespace tw {

class App;

class MessageRunner {
 public:
  virtual ~MessageRunner() = default;
  // Shows the box and returns its answer.
  virtual MsgAnswer run(MessageBox& box) = 0;
  // Shows an input box and returns its answer, the box holding the text entered. A
  // runner that knows no input box answers as Esc would.
  virtual MsgAnswer ask(InputBox& box) { return box.dismissAnswer(); }
};

// The nested loop on the App's own event source: the menus close, the box is drawn on
// top and takes every event until it is answered, and the windows keep their focus.
// Once input has ended, every box answers as Esc would at once.
class LoopRunner : public MessageRunner {
 public:
  explicit LoopRunner(App& app) : app_(app) {}
  MsgAnswer run(MessageBox& box) override;
  MsgAnswer ask(InputBox& box) override;

 private:
  App& app_;
};

}  // namespace tw
