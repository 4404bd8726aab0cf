#pragma once
// Layers drawn over the windows. A control that opens something over its window (the
// combo box's drop-down list) offers it as a pop-up: the App draws it above every
// window and offers it each key and mouse event before the window sees it, without
// knowing what kind of control it belongs to.

#include "facility/event.h"
#include "facility/screen.h"

namespace tw {

struct Theme;

class Layer {
 public:
  virtual ~Layer() = default;
  // Draws in screen cells.
  virtual void draw(ScreenBuffer& screen, const Theme& theme) const = 0;
  virtual Cursor cursor() const = 0;
};

class Popup : public Layer {
 public:
  // Where it lies on the screen; its drawing is kept inside.
  virtual Rect rect() const = 0;
  // Returns true when the event was taken; an event not taken goes on to the window.
  virtual bool handleEvent(const Event& event) = 0;
};

}  // namespace tw
