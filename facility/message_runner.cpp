/*
 * Runs message and input boxes through one template loop that redraws before each event and ends
 * when handle() returns true.
 */
#include "facility/message_runner.h"

#include "facility/app.h"

namespace tw {

namespace {

// A resize only causes a redraw; the box never sees it.
template <class Box>
MsgAnswer runLoop(App& app, Box& box) {
  // Tested before the menus close or the box is layered, so neither happens once input has ended.
  if (app.inputClosed()) return box.dismissAnswer();
  app.closeMenus();
  App::LayerScope shown(app, box);
  for (;;) {
    app.render();
    Event e = app.nextEvent();
    if (e.type == EventType::Resize) continue;
    if (box.handle(e)) break;
  }
  return box.answer();
}

}  // namespace

MsgAnswer LoopRunner::run(MessageBox& box) {
  return runLoop(app_, box);
}

MsgAnswer LoopRunner::ask(InputBox& box) {
  return runLoop(app_, box);
}

}  // namespace tw
