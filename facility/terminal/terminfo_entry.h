#pragma once
// A compiled terminfo description's standard capabilities, read from the file's bytes the
// way terminfo reads them. Reading the one file a terminal needs costs a fraction of what
// terminfo's set-up does (it also copies the description into a second, older form).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class TerminfoEntry {
 public:
  // The largest description terminfo reads.
  static constexpr size_t kMaxSize = 32768;

  // Empty where the bytes are not a compiled description (of either number width) or one
  // of its counts or sizes does not fit the bytes.
  static std::optional<TerminfoEntry> parse(std::string_view bytes);

  // By the capability's place in terminfo's standard order (cursor_address is string 10):
  // a flag is 1 or 0; a number is -1 when absent or cancelled; a string is null when absent
  // or cancelled, else NUL-terminated.
  int flag(int index) const;
  int number(int index) const;
  const char* string(int index) const;

 private:
  std::vector<int8_t> flags_;
  std::vector<int> numbers_;
  std::vector<int16_t> offsets_;  // into table_, as the file gives them
  std::string table_;
};

}  // namespace tw
