#pragma once
// Input events, as a backend delivers them to the facility.

#include <cstdint>

#include "facility/flags.h"

namespace tw {

enum class Key : uint8_t {
  None,
  Char,
  Enter,
  Escape,
  Tab,
  BackTab,
  Backspace,
  Delete,
  Insert,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12
};

// Modifier keys held with a key or a click; combined with | and tested with Event::has.
enum class Mod : uint8_t { None = 0, Shift = 1, Alt = 2, Ctrl = 4 };

template <>
inline constexpr bool kIsFlags<Mod> = true;

enum class MouseAction : uint8_t { Press, Release, WheelUp, WheelDown };

enum class EventType : uint8_t {
  Key,     // key, mods; for Key::Char also ch (PC code) and mods (Alt+x, Ctrl+x)
  Mouse,   // action, button (0 left, 1 middle, 2 right), x, y in screen cells
  Resize,  // the terminal changed size or needs a full redraw
  Closed,  // input has ended: a scripted test ran out of events or the terminal went away
  Wake,    // no input: work beside the loop (a print command) has news for it
};

struct Event {
  EventType type = EventType::Key;
  Key key = Key::None;
  Mod mods = Mod::None;
  uint8_t ch = 0;  // PC code of a typed character (Key::Char); lower-case letter for Ctrl
  MouseAction action = MouseAction::Press;
  uint8_t button = 0;
  int x = 0, y = 0;

  bool has(Mod m) const { return hasFlag(mods, m); }

  static Event pressed(Key k, Mod m = Mod::None) {
    Event e;
    e.key = k;
    e.mods = m;
    return e;
  }
  static Event typed(uint8_t c, Mod m = Mod::None) {
    Event e;
    e.key = Key::Char;
    e.ch = c;
    e.mods = m;
    return e;
  }
  static Event alt(char letter) { return typed(static_cast<uint8_t>(letter), Mod::Alt); }
  static Event ctrl(char letter) { return typed(static_cast<uint8_t>(letter), Mod::Ctrl); }
  static Event mouse(MouseAction a, int x, int y, uint8_t button = 0) {
    Event e;
    e.type = EventType::Mouse;
    e.action = a;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
  }
  static Event resize() {
    Event e;
    e.type = EventType::Resize;
    return e;
  }
  static Event closed() {
    Event e;
    e.type = EventType::Closed;
    return e;
  }
  static Event wake() {
    Event e;
    e.type = EventType::Wake;
    return e;
  }
  bool operator==(const Event&) const = default;
};

}  // namespace tw
