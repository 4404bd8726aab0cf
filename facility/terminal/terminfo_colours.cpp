/*
 * Compares a capability byte for byte with four known parameter strings and, on a match, writes
 * the colour number straight into the escape sequence.
 */
#include "facility/terminal/terminfo_colours.h"

namespace tw {

std::optional<std::string> knownColourCode(std::string_view capability, int n) {
  // Foreground, then background: the eight-colour form, the xterm form.
  static constexpr std::string_view kEight[2] = {"\x1b[3%p1%dm", "\x1b[4%p1%dm"};
  static constexpr std::string_view kXterm[2] = {
      "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
      "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m"};
  static constexpr std::string_view kLow[2] = {"3", "4"};
  static constexpr std::string_view kBright[2] = {"9", "10"};
  static constexpr std::string_view kIndexed[2] = {"38;5;", "48;5;"};
  for (int which = 0; which < 2; ++which) {
    std::string code = "\x1b[";
    if (capability == kEight[which]) {
      code.append(kLow[which]).append(std::to_string(n));
    } else if (capability == kXterm[which]) {
      // In the foreground form 3 gives "33", 12 gives "94" (12 - 8 = 4) and 200 gives "38;5;200",
      // each between "ESC [" and "m".
      if (n < 8)
        code.append(kLow[which]).append(std::to_string(n));
      else if (n < 16)
        code.append(kBright[which]).append(std::to_string(n - 8));
      else
        code.append(kIndexed[which]).append(std::to_string(n));
    } else {
      continue;
    }
    return code + "m";
  }
  // No partial match is tried: a capability that differs by one byte ends here.
  return std::nullopt;
}

}  // namespace tw
