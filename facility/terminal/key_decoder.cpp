#include "facility/terminal/key_decoder.h"

#include <array>
#include <cstdint>

#include "facility/glyphs.h"

namespace tw {

namespace {

constexpr unsigned char kEsc = 0x1B;

// The outcome of decoding at the front of the input.
struct Step {
  bool complete = true;        // false: the bytes so far are a prefix of something longer
  size_t length = 0;           // bytes used when complete
  std::optional<Event> event;  // nothing for swallowed input
  bool overlong = false;       // a sequence hit kMaxSequence: skip the rest of it
};

Step emit(size_t length, std::optional<Event> e) {
  return Step{true, length, e, false};
}
Step swallow(size_t length) {
  return emit(length, std::nullopt);
}
Step incomplete() {
  return Step{false, 0, std::nullopt, false};
}
Step overlong(size_t length) {
  return Step{true, length, std::nullopt, true};
}

unsigned char byteAt(std::string_view s, size_t i) {
  return static_cast<unsigned char>(s[i]);
}

bool isParam(unsigned char b) {
  return b >= 0x30 && b <= 0x3F;
}
bool isIntermediate(unsigned char b) {
  return b >= 0x20 && b <= 0x2F;
}
bool isFinal(unsigned char b) {
  return b >= 0x40 && b <= 0x7E;
}

// Numeric parameters of a control sequence; empty ones read as 0.
struct Params {
  char marker = 0;  // a private marker '<' '=' '>' '?' before the numbers
  std::array<int, 4> value{};
  int count = 0;
  bool tooLarge = false;  // a number no terminal sends: the sequence is garbage
  int at(int i) const { return i < count ? value[static_cast<size_t>(i)] : 0; }
};

constexpr int kMaxParam = 99999;

Params parseParams(std::string_view text) {
  Params p;
  size_t i = 0;
  if (!text.empty() && text[0] >= '<' && text[0] <= '?') p.marker = text[i++];
  if (i == text.size()) return p;
  int current = 0;
  bool inSub = false;  // after ':' a sub-parameter, ignored
  auto close = [&] {
    if (p.count < static_cast<int>(p.value.size())) p.value[static_cast<size_t>(p.count)] = current;
    ++p.count;
    current = 0;
    inSub = false;
  };
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ';') {
      close();
    } else if (c == ':') {
      inSub = true;
    } else if (c >= '0' && c <= '9') {
      if (inSub) continue;
      current = current * 10 + (c - '0');
      if (current > kMaxParam) {
        p.tooLarge = true;
        current = kMaxParam;
      }
    }
  }
  close();
  if (p.count > static_cast<int>(p.value.size())) p.count = static_cast<int>(p.value.size());
  return p;
}

// xterm's modifier parameter: 1 + (shift 1, alt 2, ctrl 4, meta 8).
Mod modifiers(int param) {
  if (param <= 1) return Mod::None;
  const int bits = param - 1;
  Mod m = Mod::None;
  if (bits & 1) m |= Mod::Shift;
  if (bits & (2 | 8)) m |= Mod::Alt;
  if (bits & 4) m |= Mod::Ctrl;
  return m;
}

// Keys named by the final byte alone, as in CSI A or SS3 P.
std::optional<Key> finalKey(unsigned char f) {
  switch (f) {
    case 'A':
      return Key::Up;
    case 'B':
      return Key::Down;
    case 'C':
      return Key::Right;
    case 'D':
      return Key::Left;
    case 'H':
      return Key::Home;
    case 'F':
      return Key::End;
    case 'P':
      return Key::F1;
    case 'Q':
      return Key::F2;
    case 'R':
      return Key::F3;
    case 'S':
      return Key::F4;
    default:
      return std::nullopt;
  }
}

// Keys of the CSI n ~ form.
std::optional<Key> tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return Key::Home;
    case 2:
      return Key::Insert;
    case 3:
      return Key::Delete;
    case 4:
    case 8:
      return Key::End;
    case 5:
      return Key::PageUp;
    case 6:
      return Key::PageDown;
    case 11:
      return Key::F1;
    case 12:
      return Key::F2;
    case 13:
      return Key::F3;
    case 14:
      return Key::F4;
    case 15:
      return Key::F5;
    case 17:
      return Key::F6;
    case 18:
      return Key::F7;
    case 19:
      return Key::F8;
    case 20:
      return Key::F9;
    case 21:
      return Key::F10;
    case 23:
      return Key::F11;
    case 24:
      return Key::F12;
    default:
      return std::nullopt;
  }
}

// Shift with F3 to F10 where rxvt and the Linux console send it: as the codes past F12.
std::optional<Key> shiftedTildeKey(int n) {
  static constexpr struct {
    int code;
    Key key;
  } kShifted[] = {{25, Key::F3}, {26, Key::F4}, {28, Key::F5}, {29, Key::F6},
                  {31, Key::F7}, {32, Key::F8}, {33, Key::F9}, {34, Key::F10}};
  for (const auto& s : kShifted)
    if (s.code == n) return s.key;
  return std::nullopt;
}

// A mouse report's button byte (without the X10 offset) and 0-based cell.
std::optional<Event> mouseEvent(int b, int x, int y, bool release) {
  if (x < 0 || y < 0) return std::nullopt;
  if (b & (32 | 128)) return std::nullopt;  // motion, extra buttons
  Mod mods = Mod::None;
  if (b & 4) mods |= Mod::Shift;
  if (b & 8) mods |= Mod::Alt;
  if (b & 16) mods |= Mod::Ctrl;
  const int low = b & 3;
  Event e;
  if (b & 64) {
    if (release || low > 1) return std::nullopt;  // wheels only press; sideways wheels unused
    e = Event::mouse(low == 0 ? MouseAction::WheelUp : MouseAction::WheelDown, x, y);
  } else if (low == 3) {
    if (!release) return std::nullopt;
    e = Event::mouse(MouseAction::Release, x, y);  // X10 release names no button
  } else {
    e = Event::mouse(release ? MouseAction::Release : MouseAction::Press, x, y,
                     static_cast<uint8_t>(low));
  }
  e.mods = mods;
  return e;
}

std::optional<Event> decodeCsi(const Params& p, unsigned char final) {
  if (p.tooLarge) return std::nullopt;
  if (p.marker == '<') {
    if ((final != 'M' && final != 'm') || p.count != 3) return std::nullopt;
    return mouseEvent(p.at(0), p.at(1) - 1, p.at(2) - 1, final == 'm');
  }
  if (p.marker != 0) return std::nullopt;
  const Mod mods = modifiers(p.at(1));
  if (final == '~') {
    if (auto k = tildeKey(p.at(0))) return Event::pressed(*k, mods);
    if (auto k = shiftedTildeKey(p.at(0))) return Event::pressed(*k, mods | Mod::Shift);
    return std::nullopt;
  }
  if (final == 'Z') return Event::pressed(Key::BackTab, without(mods, Mod::Shift));
  if (auto k = finalKey(final)) return Event::pressed(*k, mods);
  return std::nullopt;
}

// A single byte that is not Esc and not part of UTF-8.
std::optional<Event> plainByte(unsigned char b) {
  switch (b) {
    case '\r':
    case '\n':
      return Event::pressed(Key::Enter);
    case '\t':
      return Event::pressed(Key::Tab);
    case 8:
    case 127:
      return Event::pressed(Key::Backspace);
    case 0:
      return std::nullopt;
    default:
      break;
  }
  if (b < 27) return Event::ctrl(static_cast<char>('a' + b - 1));
  if (b < 32) return Event::ctrl(static_cast<char>(b + 0x40));  // Ctrl+\ ] ^ _
  return Event::typed(b);
}

// One UTF-8 character, mapped to its PC code when the code page has it.
Step utf8(std::string_view s) {
  const unsigned char lead = byteAt(s, 0);
  size_t n;
  char32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, cp = lead & 0x07;
  } else {
    return swallow(1);
  }
  for (size_t i = 1; i < n; ++i) {
    if (i >= s.size()) return incomplete();
    const unsigned char b = byteAt(s, i);
    if ((b & 0xC0) != 0x80) return swallow(i);  // resume at the stray byte
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return swallow(n);
  const int code = unicodeToPc(cp);
  if (code < 0) return swallow(n);
  return emit(n, Event::typed(static_cast<uint8_t>(code)));
}

Step single(std::string_view s) {
  const unsigned char b = byteAt(s, 0);
  if (b >= 0x80) return utf8(s);
  return emit(1, plainByte(b));
}

// ESC [ ... : a control sequence, an xterm X10 mouse report or a Linux console F-key.
Step csi(std::string_view s) {
  if (s.size() < 3) return incomplete();
  const unsigned char third = byteAt(s, 2);
  if (third == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (s.size() < 4) return incomplete();
    const unsigned char f = byteAt(s, 3);
    if (f >= 'A' && f <= 'E') {
      return emit(4, Event::pressed(static_cast<Key>(static_cast<int>(Key::F1) + (f - 'A'))));
    }
    return swallow(f >= 0x20 && f <= 0x7E ? 4 : 3);
  }
  if (third == 'M') {  // X10 mouse: three raw bytes offset by 32, cells 1-based
    if (s.size() < 6) return incomplete();
    const int b = byteAt(s, 3) - 32;
    const bool release = (b & (64 | 3)) == 3;  // X10 reports every release as button 3
    return emit(6, mouseEvent(b, byteAt(s, 4) - 33, byteAt(s, 5) - 33, release));
  }
  size_t i = 2;
  bool intermediates = false;
  for (;; ++i) {
    if (i >= KeyDecoder::kMaxSequence) return overlong(i);
    if (i >= s.size()) return incomplete();
    const unsigned char b = byteAt(s, i);
    if (isParam(b) && !intermediates) continue;
    if (isIntermediate(b)) {
      intermediates = true;
      continue;
    }
    if (!isFinal(b)) return swallow(i);  // broken off: drop it, decode the stray byte afresh
    if (intermediates) return swallow(i + 1);
    return emit(i + 1, decodeCsi(parseParams(s.substr(2, i - 2)), b));
  }
}

// ESC O ...: keys in the terminal's application mode.
Step ss3(std::string_view s) {
  size_t i = 2;
  for (;; ++i) {
    if (i >= KeyDecoder::kMaxSequence) return overlong(i);
    if (i >= s.size()) return incomplete();
    if (!isParam(byteAt(s, i))) break;
  }
  const unsigned char f = byteAt(s, i);
  if (!isFinal(f)) return i == 2 ? emit(2, Event::alt('o')) : swallow(i);
  const Params p = parseParams(s.substr(2, i - 2));
  if (p.tooLarge) return swallow(i + 1);
  const Mod mods = modifiers(p.count >= 2 ? p.at(1) : p.at(0));
  if (auto k = finalKey(f)) return emit(i + 1, Event::pressed(*k, mods));
  if (f == 'M') return emit(i + 1, Event::pressed(Key::Enter, mods));
  // The numeric keypad: ESC O p..y are 0-9, j..o are * + , - . /
  if (f >= 'j' && f <= 'y') return emit(i + 1, Event::typed(static_cast<uint8_t>(f - 0x40)));
  if (f == 'X') return emit(i + 1, Event::typed('='));
  return swallow(i + 1);
}

Step escape(std::string_view s) {
  if (s.size() < 2) return incomplete();
  const unsigned char c = byteAt(s, 1);
  if (c == '[') return csi(s);
  if (c == 'O') return ss3(s);
  if (c == kEsc) return emit(1, Event::pressed(Key::Escape));
  // Alt+key: the terminal sends Esc before the key.
  Step inner = single(s.substr(1));
  if (!inner.complete) return inner;
  inner.length += 1;
  if (inner.event) {
    Event& e = *inner.event;
    e.mods |= Mod::Alt;
    if (e.key == Key::Char && e.ch >= 'A' && e.ch <= 'Z' && !e.has(Mod::Ctrl)) {
      e.ch = static_cast<uint8_t>(e.ch - 'A' + 'a');
    }
  }
  return inner;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  pending_.append(bytes);
  const std::string_view s = pending_;
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = byteAt(s, i);
    if (discarding_) {
      if (isParam(b) || isIntermediate(b)) {
        ++i;
        continue;
      }
      discarding_ = false;
      if (isFinal(b)) {
        ++i;
        continue;
      }
    }
    const Step step = b == kEsc ? escape(s.substr(i)) : single(s.substr(i));
    if (!step.complete) break;
    if (step.event) ready_.push_back(*step.event);
    discarding_ = step.overlong;
    i += step.length;
  }
  pending_.erase(0, i);
}

std::optional<Event> KeyDecoder::next() {
  if (ready_.empty()) return std::nullopt;
  Event e = ready_.front();
  ready_.pop_front();
  return e;
}

void KeyDecoder::timeout() {
  if (pending_ == "\x1b") {
    ready_.push_back(Event::pressed(Key::Escape));
  } else if (pending_ == "\x1b[") {
    ready_.push_back(Event::alt('['));
  } else if (pending_ == "\x1bO") {
    ready_.push_back(Event::alt('o'));
  }
  pending_.clear();
  discarding_ = false;
}

}  // namespace tw
