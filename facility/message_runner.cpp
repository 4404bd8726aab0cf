#include "facility/message_runner.h"

#include "facility/app.h"

namespace tw {

MsgAnswer LoopRunner::run(MessageBox& box) {
  if (app_.inputClosed()) return box.dismissAnswer();
  app_.closeMenus();
  App::LayerScope shown(app_, box);
  for (;;) {
    app_.render();
    Event e = app_.nextEvent();
    if (e.type == EventType::Resize) continue;
    if (box.handle(e)) break;
  }
  return box.answer();
}

}  // namespace tw
