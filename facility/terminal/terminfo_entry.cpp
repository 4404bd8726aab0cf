/*
 * Turns the bytes of a compiled description into flags, numbers, string offsets and a string
 * table, all copied, so the input need not outlive the entry. The parser first works out where
 * each section starts and checks the total against the size, and only then reads the sections.
 * String offsets are stored unchecked and tested at each look-up.
 */
#include "facility/terminal/terminfo_entry.h"

namespace tw {

namespace {

// The file's numbers are little-endian whatever the machine.
int16_t le16(std::string_view b, size_t at) {
  // Going through unsigned char keeps a byte above 127 from sign-extending over the other; FF FF
  // still gives -1.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                                    static_cast<unsigned char>(b[at + 1]) << 8));
}

int32_t le32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 4; i-- > 0;) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return static_cast<int32_t>(v);
}

constexpr int kMagic16 = 0432;   // numbers of two bytes
constexpr int kMagic32 = 01036;  // numbers of four bytes

}  // namespace

std::optional<TerminfoEntry> TerminfoEntry::parse(std::string_view b) {
  // The header is six two-byte numbers, hence 12 bytes at least.
  if (b.size() < 12 || b.size() > kMaxSize) return std::nullopt;
  const int magic = le16(b, 0);
  if (magic != kMagic16 && magic != kMagic32) return std::nullopt;
  const int names = le16(b, 2), flags = le16(b, 4), numbers = le16(b, 6), strings = le16(b, 8),
            tableSize = le16(b, 10);
  if (names < 0 || flags < 0 || numbers < 0 || strings < 0 || tableSize < 0) return std::nullopt;
  // Only the numbers section widens; counts and string offsets stay two bytes in both forms.
  const size_t width = magic == kMagic32 ? 4 : 2;
  size_t at = 12 + static_cast<size_t>(names);
  const size_t flagsAt = at;
  at += static_cast<size_t>(flags);
  // With 5 bytes of names and 38 flags, 12 + 5 + 38 = 55, so the numbers start at 56.
  at += at % 2;  // the numbers start on an even byte
  const size_t numbersAt = at;
  at += static_cast<size_t>(numbers) * width;
  const size_t offsetsAt = at;
  at += static_cast<size_t>(strings) * 2;
  const size_t tableAt = at;
  at += static_cast<size_t>(tableSize);
  if (at > b.size()) return std::nullopt;  // what follows (the extended names) is not read

  TerminfoEntry e;
  e.flags_.reserve(static_cast<size_t>(flags));
  for (int i = 0; i < flags; ++i)
    e.flags_.push_back(static_cast<int8_t>(b[flagsAt + static_cast<size_t>(i)] == 1));
  e.numbers_.reserve(static_cast<size_t>(numbers));
  for (int i = 0; i < numbers; ++i) {
    const size_t p = numbersAt + static_cast<size_t>(i) * width;
    const int n = width == 4 ? le32(b, p) : le16(b, p);
    e.numbers_.push_back(n < 0 ? -1 : n);  // -1 absent, -2 cancelled: both read as absent
  }
  e.table_.assign(b.substr(tableAt, static_cast<size_t>(tableSize)));
  e.offsets_.reserve(static_cast<size_t>(strings));
  // Negative offsets are kept too, so that each index still matches its capability.
  for (int i = 0; i < strings; ++i)
    e.offsets_.push_back(le16(b, offsetsAt + static_cast<size_t>(i) * 2));
  return e;
}

int TerminfoEntry::flag(int index) const {
  return index >= 0 && static_cast<size_t>(index) < flags_.size()
             ? flags_[static_cast<size_t>(index)]
             : 0;
}

int TerminfoEntry::number(int index) const {
  return index >= 0 && static_cast<size_t>(index) < numbers_.size()
             ? numbers_[static_cast<size_t>(index)]
             : -1;
}

const char* TerminfoEntry::string(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= offsets_.size()) return nullptr;
  // Out of the table, or running off its end without a NUL: absent, as terminfo has it.
  const int offset = offsets_[static_cast<size_t>(index)];
  // The search does not count the NUL that std::string adds itself, so an unterminated last string
  // is refused.
  if (offset < 0 || static_cast<size_t>(offset) >= table_.size() ||
      table_.find('\0', static_cast<size_t>(offset)) == std::string::npos)
    return nullptr;
  // Points into this entry's table, so it must not be used after the entry is gone.
  return table_.c_str() + offset;
}

}  // namespace tw
