#pragma once
// Turns the bytes a terminal sends (keys, escape sequences, xterm mouse reports,
// UTF-8 text) into facility events. Pure and incremental: bytes may arrive split
// anywhere, memory stays bounded whatever the input, and nothing throws.
//
//   KeyDecoder d;
//   d.feed("\x1b[A");
//   while (auto e = d.next()) handle(*e);   // Key::Up
//   if (d.waitingAfterEscape()) { /* no more bytes within the Esc delay: */ d.timeout(); }

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "facility/event.h"

namespace tw {

class KeyDecoder {
 public:
  // Longest escape sequence kept; a longer one is discarded whole.
  static constexpr size_t kMaxSequence = 64;

  // Decodes as much of the input as is complete; an incomplete tail waits for more.
  void feed(std::string_view bytes);
  // The next decoded event, oldest first.
  std::optional<Event> next();
  // True while bytes are held back that only more input or timeout() can resolve
  // (a lone Esc, the start of an escape sequence, part of a UTF-8 character).
  bool waitingAfterEscape() const { return discarding_ || !pending_.empty(); }
  // The Esc delay passed without more input: a lone Esc becomes Key::Escape,
  // Esc followed by '[' or 'O' becomes Alt+[ or Alt+o, any other fragment is dropped.
  void timeout();
  // Bytes held back (never more than kMaxSequence).
  size_t pendingSize() const { return pending_.size(); }

 private:
  std::string pending_;      // undecoded tail, at most kMaxSequence bytes
  bool discarding_ = false;  // inside an overlong sequence, skipping to its final byte
  std::deque<Event> ready_;
};

}  // namespace tw
