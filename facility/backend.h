#pragma once
// What the facility needs of a display and input device.

#include "facility/event.h"
#include "facility/screen.h"

namespace tw {

class Backend {
 public:
  virtual ~Backend() = default;
  // Waits for the next input event; EventType::Closed once input has ended for good.
  virtual Event waitEvent() = 0;
  // Puts the logical screen on the device, sending only what changed since the last call.
  virtual void present(const ScreenBuffer& screen, const Cursor& cursor) = 0;
  // Safe from any thread: a waitEvent that is waiting returns EventType::Wake (the next one
  // does, when none waits), so the loop looks at work that finished beside it.
  virtual void wake() {}
};

}  // namespace tw
