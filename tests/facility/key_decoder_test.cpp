/*
 * Feeds terminal bytes to a KeyDecoder and compares the key and mouse events that come out with
 * the expected ones. Bytes enter through feed() and finished events leave through next() until it
 * returns nullopt. An Esc may be a key of its own or the start of a sequence, so the decoder holds
 * it back until more bytes arrive or timeout() reports that the delay has passed. A table of byte
 * strings is decoded under several splits, since a terminal may deliver a sequence in pieces.
 * Further tests cover the waiting state, the limit on held bytes, and random input.
 */
#include "facility/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace tw {

// Readable failure messages.
void PrintTo(const Event& e, std::ostream* os) {
  // GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in tw beside Event
  // and not in the unnamed namespace below. The int casts make enumerators and character codes
  // print as numbers.
  switch (e.type) {
    case EventType::Key:
      *os << "Key(" << int(e.key) << " mods=" << int(static_cast<uint8_t>(e.mods))
          << " ch=" << int(e.ch) << ")";
      break;
    case EventType::Mouse:
      *os << "Mouse(" << int(e.action) << " b=" << int(e.button) << " " << e.x << "," << e.y
          << " mods=" << int(static_cast<uint8_t>(e.mods)) << ")";
      break;
    case EventType::Resize:
      *os << "Resize";
      break;
    case EventType::Closed:
      *os << "Closed";
      break;
    case EventType::Wake:
      *os << "Wake";
      break;
  }
}

namespace {

using Events = std::vector<Event>;

// Takes out the events that are finished so far. Bytes of an undecided sequence stay in the
// decoder, so a test can drain, feed more and drain again.
Events drain(KeyDecoder& d) {
  Events out;
  while (auto e = d.next()) out.push_back(*e);
  return out;
}

// Feeds the bytes in chunks of the given size (0: all at once), then lets the Esc delay pass.
Events decode(std::string_view bytes, size_t chunk = 0) {
  KeyDecoder d;
  // One more than the length gives a single feed of everything, and keeps the step above zero even
  // for empty input.
  if (chunk == 0) chunk = bytes.size() + 1;
  for (size_t i = 0; i < bytes.size(); i += chunk) d.feed(bytes.substr(i, chunk));
  // Without this, a trailing Esc or a sequence cut short would still be held back, and the "lone
  // escape" row would yield no event.
  d.timeout();
  return drain(d);
}

Event key(Key k, Mod mods = Mod::None) {
  return Event::pressed(k, mods);
}
Event ch(char c) {
  return Event::typed(static_cast<uint8_t>(c));
}
// Cells count from 0 in events but from 1 in the terminal's SGR reports: the report 0;10;5 ending
// in m is release(9, 4).
Event press(int x, int y, uint8_t button = 0) {
  return Event::mouse(MouseAction::Press, x, y, button);
}
Event release(int x, int y, uint8_t button = 0) {
  return Event::mouse(MouseAction::Release, x, y, button);
}

struct Case {
  const char* name;
  // This has to be a std::string with its own length, because the NUL row contains a zero byte at
  // which a C string would end.
  std::string bytes;
  Events expected;
};

// In the X10 mouse rows each value is one byte with an offset: 32 for the button, 33 for a
// coordinate counted from 0. So "#++" is 35 - 32 = 3, a release, at 43 - 33 = 10 in both
// directions, and the byte 0xff gives 255 - 33 = 222. These bytes must be taken raw and not as
// UTF-8.
const std::vector<Case>& cases() {
  // Some literals are split because a hex escape runs on through every hex digit after it: \x80
  // followed directly by a would be read as one escape. In key sequences the modifier parameter is
  // 1 plus a bit mask, with Shift 1, Alt 2 and Ctrl 4, so 6 means Ctrl+Shift; 9 carries the Meta
  // bit 8, which is expected as Alt.
  static const std::vector<Case> table = {
      {"printable", "aZ ~", {ch('a'), ch('Z'), ch(' '), ch('~')}},
      {"enter", "\r\n", {key(Key::Enter), key(Key::Enter)}},
      {"tab and backspaces",
       "\t\x08\x7f",
       {key(Key::Tab), key(Key::Backspace), key(Key::Backspace)}},
      {"ctrl letters",
       "\x01\x03\x17\x1a",
       {Event::ctrl('a'), Event::ctrl('c'), Event::ctrl('w'), Event::ctrl('z')}},
      {"nul dropped", std::string("\0a", 2), {ch('a')}},
      {"utf8 to pc codes", "é─░", {Event::typed(0x82), Event::typed(196), Event::typed(176)}},
      {"utf8 outside the code page", "€x", {ch('x')}},
      {"invalid utf8",
       "\xff\xc0\x80\xe0\x81\x81\xed\xa0\x80"
       "a",
       {ch('a')}},
      {"utf8 broken off",
       "\xc3"
       "a\xe2\x94"
       "b",
       {ch('a'), ch('b')}},
      {"lone escape", "\x1b", {key(Key::Escape)}},
      {"escape escape", "\x1b\x1b", {key(Key::Escape), key(Key::Escape)}},
      {"escape then arrow", "\x1b\x1b[A", {key(Key::Escape), key(Key::Up)}},
      {"alt letters",
       "\x1bx\x1bX\x1b"
       "1",
       {Event::alt('x'), Event::alt('x'), Event::alt('1')}},
      {"alt utf8", "\x1bé", {Event::typed(0x82, Mod::Alt)}},
      {"alt enter", "\x1b\r", {key(Key::Enter, Mod::Alt)}},
      {"arrows",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {key(Key::Up), key(Key::Down), key(Key::Right), key(Key::Left)}},
      {"home end",
       "\x1b[H\x1b[F\x1b[1~\x1b[7~\x1b[4~\x1b[8~",
       {key(Key::Home), key(Key::End), key(Key::Home), key(Key::Home), key(Key::End),
        key(Key::End)}},
      {"editing keys",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {key(Key::Insert), key(Key::Delete), key(Key::PageUp), key(Key::PageDown)}},
      {"function keys",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~"
       "\x1b[24~",
       {key(Key::F1), key(Key::F2), key(Key::F3), key(Key::F4), key(Key::F5), key(Key::F6),
        key(Key::F7), key(Key::F8), key(Key::F9), key(Key::F10), key(Key::F11), key(Key::F12)}},
      {"modifiers",
       "\x1b[1;2A\x1b[1;3D\x1b[1;5C\x1b[1;6B\x1b[3;5~\x1b[15;2~\x1b[1;2P\x1b[1;9A",
       {key(Key::Up, Mod::Shift), key(Key::Left, Mod::Alt), key(Key::Right, Mod::Ctrl),
        key(Key::Down, Mod::Ctrl | Mod::Shift), key(Key::Delete, Mod::Ctrl),
        key(Key::F5, Mod::Shift), key(Key::F1, Mod::Shift), key(Key::Up, Mod::Alt)}},
      {"find keys: Ctrl+F, F3, Shift+F3 (xterm, its SS3 and tilde forms, rxvt and console)",
       "\x06\x1b[13~\x1b[1;2R\x1bO2R\x1b[13;2~\x1b[25~",
       {Event::ctrl('f'), key(Key::F3), key(Key::F3, Mod::Shift), key(Key::F3, Mod::Shift),
        key(Key::F3, Mod::Shift), key(Key::F3, Mod::Shift)}},
      {"shifted function keys past F12",
       "\x1b[26~\x1b[28~\x1b[34~\x1b[23~",
       {key(Key::F4, Mod::Shift), key(Key::F5, Mod::Shift), key(Key::F10, Mod::Shift),
        key(Key::F11)}},
      {"backtab", "\x1b[Z", {key(Key::BackTab)}},
      {"ss3",
       "\x1bOP\x1bOQ\x1bOR\x1bOS\x1bOA\x1bOD\x1bOH\x1bOF\x1bOM",
       {key(Key::F1), key(Key::F2), key(Key::F3), key(Key::F4), key(Key::Up), key(Key::Left),
        key(Key::Home), key(Key::End), key(Key::Enter)}},
      {"ss3 with modifier",
       "\x1bO5P\x1bO1;2Q",
       {key(Key::F1, Mod::Ctrl), key(Key::F2, Mod::Shift)}},
      {"linux console function keys",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {key(Key::F1), key(Key::F2), key(Key::F3), key(Key::F4), key(Key::F5)}},
      {"sgr mouse buttons",
       "\x1b[<0;1;1M\x1b[<0;10;5m\x1b[<2;80;25M\x1b[<1;3;3M",
       {press(0, 0), release(9, 4), press(79, 24, 2), press(2, 2, 1)}},
      {"sgr mouse wheel",
       "\x1b[<64;3;4M\x1b[<65;300;200M",
       {Event::mouse(MouseAction::WheelUp, 2, 3), Event::mouse(MouseAction::WheelDown, 299, 199)}},
      {"sgr mouse dropped", "\x1b[<32;5;5M\x1b[<35;5;5M\x1b[<0;0;1M\x1b[<66;1;1M\x1b[<0;1M", {}},
      {"sgr mouse with shift", "\x1b[<4;2;2M", {[] {
         // The button value 4 is the left button, 0, plus the Shift bit 4. press() sets no
         // modifiers, so they are added to the event afterwards.
         Event e = press(1, 1);
         e.mods = Mod::Shift;
         return e;
       }()}},
      {"x10 mouse",
       "\x1b[M !!\x1b[M#++\x1b[M`\x25\x22\x1b[M@!!",
       {press(0, 0), release(10, 10), Event::mouse(MouseAction::WheelUp, 4, 1)}},
      {"x10 mouse with high bytes", "\x1b[M \xff\xff", {press(222, 222)}},
      {"unknown sequences swallowed",
       "\x1b[99~\x1b[?1;2c\x1b[1;2$x\x1b[I\x1b[[Z\x1b[200~x",
       {ch('x')}},
      {"sequence broken off by another", "\x1b[12\x1b[A", {key(Key::Up)}},
      {"sequence broken off by a control", "\x1b[1\x01", {Event::ctrl('a')}},
      {"overlong sequence swallowed whole", "\x1b[" + std::string(100, '1') + "~a", {ch('a')}},
      {"huge parameters", "\x1b[99999999999999999999;5A\x1b[1;99999999999A", {}},
      {"mixed",
       "ab\x1b[Ac\x1bOPd",
       {ch('a'), ch('b'), key(Key::Up), ch('c'), key(Key::F1), ch('d')}},
      {"esc bracket alone is alt bracket", "\x1b[", {Event::alt('[')}},
      {"esc O alone is alt o", "\x1bO", {Event::alt('o')}},
      {"incomplete sequence dropped at timeout", "\x1b[1;", {}},
  };
  return table;
}

TEST(KeyDecoder, CaseTable) {
  for (const Case& c : cases()) {
    EXPECT_EQ(decode(c.bytes), c.expected) << c.name;
    // Single bytes put a break at every position inside a sequence, so no row may depend on its
    // bytes arriving together.
    EXPECT_EQ(decode(c.bytes, 1), c.expected) << c.name << " (byte by byte)";
    EXPECT_EQ(decode(c.bytes, 3), c.expected) << c.name << " (in threes)";
  }
}

TEST(KeyDecoder, EscapeWaitsForTheDelay) {
  KeyDecoder d;
  d.feed("\x1b");
  EXPECT_TRUE(d.waitingAfterEscape());
  EXPECT_EQ(d.next(), std::nullopt);
  d.timeout();
  EXPECT_FALSE(d.waitingAfterEscape());
  EXPECT_EQ(drain(d), Events{key(Key::Escape)});

  // A letter within the delay makes Alt+letter; the rest of a sequence completes it.
  d.feed("\x1b");
  d.feed("a");
  EXPECT_EQ(drain(d), Events{Event::alt('a')});
  // The sequence lacks its final byte, so nothing can be decided yet. The A completes it, and the
  // modifier 5 makes it Ctrl+Up.
  d.feed("\x1b[1;5");
  EXPECT_TRUE(d.waitingAfterEscape());
  d.feed("A");
  EXPECT_FALSE(d.waitingAfterEscape());
  EXPECT_EQ(drain(d), Events{key(Key::Up, Mod::Ctrl)});

  // Plain letters are decided at once and start no wait.
  d.feed("abc");
  EXPECT_FALSE(d.waitingAfterEscape());
  EXPECT_EQ(drain(d).size(), 3u);
}

TEST(KeyDecoder, TimeoutEndsAnOverlongSequence) {
  KeyDecoder d;
  // These are 72 bytes with no final byte. The decoder must go on waiting for the end while
  // holding no more than kMaxSequence bytes.
  d.feed("\x1b[" + std::string(70, '1'));
  EXPECT_TRUE(d.waitingAfterEscape());
  EXPECT_LE(d.pendingSize(), KeyDecoder::kMaxSequence);
  // Another digit still belongs to the overlong sequence and must not come out as a typed 2.
  d.feed("2");
  EXPECT_EQ(drain(d), Events{});
  d.timeout();
  d.feed("a");  // not taken as the lost sequence's final byte
  EXPECT_EQ(drain(d), Events{ch('a')});
}

// Random bytes, with escape sequence fragments mixed in, never give an event without a key,
// never hold more than the cap, and decode the same however they are split.
TEST(KeyDecoder, GarbageBytes) {
  // The fixed seed repeats the same inputs on each run, so the round number in a failure message
  // is enough to find the input again.
  std::mt19937 rng(20240611);
  const std::string fragments[] = {"\x1b", "\x1b[", "\x1b[<",   "\x1b[M", "\x1bO", ";",
                                   "1",    "~",     "\xe2\x94", "\xc3",   "M",     "m"};
  for (int round = 0; round < 200; ++round) {
    std::string input;
    const int n = std::uniform_int_distribution<int>(0, 400)(rng);
    for (int i = 0; i < n; ++i) {
      // About one piece in four is a fragment; purely random bytes would seldom form the start of
      // a sequence.
      if (rng() % 4 == 0) {
        input += fragments[rng() % std::size(fragments)];
      } else {
        input.push_back(static_cast<char>(rng() & 0xFF));
      }
    }
    KeyDecoder d;
    Events whole;
    size_t i = 0;
    while (i < input.size()) {
      // Pieces are 1 to 17 bytes long, and substr() shortens the last one to what is left.
      const size_t chunk = 1 + rng() % 17;
      d.feed(std::string_view(input).substr(i, chunk));
      i += chunk;
      ASSERT_LE(d.pendingSize(), KeyDecoder::kMaxSequence);
      // Events are taken out after each piece here, while decode() drains once at the end; both
      // ways must give the same list.
      for (Event& e : drain(d)) whole.push_back(e);
    }
    // The delay passes only after the last piece. A timeout between pieces would settle a sequence
    // that was merely split, and the result would differ from decoding the input whole.
    d.timeout();
    for (Event& e : drain(d)) whole.push_back(e);
    for (const Event& e : whole) {
      if (e.type == EventType::Key) {
        EXPECT_NE(e.key, Key::None);
      } else {
        // Bytes can only produce key and mouse events; Resize, Closed and Wake must not come from
        // the decoder.
        ASSERT_EQ(e.type, EventType::Mouse);
        // A reported coordinate of 0 would become -1 once counted from 0, so such reports have to
        // be dropped.
        EXPECT_GE(e.x, 0);
        EXPECT_GE(e.y, 0);
      }
    }
    EXPECT_EQ(decode(input), whole) << "round " << round;
  }
}

}  // namespace
}  // namespace tw
