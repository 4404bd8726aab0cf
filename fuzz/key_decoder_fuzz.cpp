// Feeds arbitrary bytes to the key decoder in chunks the input chooses, with and without
// Esc timeouts, and checks that it stays bounded and decodes the same however it is split:
// keys, Alt and Ctrl, function keys, mouse reports, pastes and broken escape sequences.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "facility/terminal/key_decoder.h"
#include "fuzz/fuzz_check.h"

namespace {

void drainInto(tw::KeyDecoder& d, std::vector<tw::Event>& out) {
  while (auto e = d.next()) {
    FUZZ_CHECK(e->type == tw::EventType::Key || e->type == tw::EventType::Mouse);
    if (e->type == tw::EventType::Key) {
      FUZZ_CHECK(e->key != tw::Key::None && e->key <= tw::Key::F12);
      FUZZ_CHECK((static_cast<unsigned>(e->mods) & ~7U) == 0);  // Shift, Alt, Ctrl only
    }
    if (e->type == tw::EventType::Mouse) {
      FUZZ_CHECK(e->x >= 0 && e->y >= 0 && e->button <= 2);
    }
    out.push_back(*e);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte shapes the input: low bits the size of its chunks, bit 6 a bracketed
  // paste of the rest's printable characters, bit 7 whether timeouts happen.
  const size_t chunk = 1 + (data[0] & 0x1F);
  const bool paste = (data[0] & 0x40) != 0;
  const bool timeouts = (data[0] & 0x80) != 0;
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<tw::Event> pasted;
  if (paste) {
    std::string text;
    for (char c : input) {
      if (c >= 0x20 && c < 0x7F) text += c;
    }
    for (char c : text) pasted.push_back(tw::Event::typed(static_cast<uint8_t>(c)));
    input = "\x1b[200~" + text + "\x1b[201~";
  }

  tw::KeyDecoder whole;
  std::vector<tw::Event> expected;
  whole.feed(input);
  whole.timeout();
  drainInto(whole, expected);

  tw::KeyDecoder split;
  std::vector<tw::Event> got;
  for (size_t i = 0; i < input.size(); i += chunk) {
    split.feed(std::string_view(input).substr(i, chunk));
    FUZZ_CHECK(split.pendingSize() <= tw::KeyDecoder::kMaxSequence);
    drainInto(split, got);
    if (timeouts && split.waitingAfterEscape()) split.timeout();
  }
  split.timeout();
  drainInto(split, got);
  FUZZ_CHECK(!split.waitingAfterEscape() && split.pendingSize() == 0);
  if (!timeouts) FUZZ_CHECK(got == expected);
  // The pasted text arrives as typed, whatever the split; the markers make no event.
  if (paste && !timeouts) FUZZ_CHECK(got == pasted);
  return 0;
}
