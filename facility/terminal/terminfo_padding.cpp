#include "facility/terminal/terminfo_padding.h"

#include <algorithm>

namespace tw {

std::string withPadding(std::string_view s, const PaddingRules& rules) {
  std::string out;
  out.reserve(s.size());
  size_t at = 0;
  while (at < s.size()) {
    const size_t open = s.find("$<", at);
    if (open == std::string_view::npos) break;
    // $< digits [. digit] then any of * and /, then >; anything else is text.
    size_t i = open + 2;
    long tenths = 0;
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      tenths = std::min(tenths * 10 + (s[i++] - '0'), 1'000'000L);
      digits = true;
    }
    tenths *= 10;
    if (i < s.size() && s[i] == '.') {
      ++i;
      if (i < s.size() && s[i] >= '0' && s[i] <= '9') tenths += s[i++] - '0';
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    }
    bool mandatory = false;
    while (i < s.size() && (s[i] == '*' || s[i] == '/')) mandatory |= s[i++] == '/';
    if (!digits || i >= s.size() || s[i] != '>') {
      out.append(s.substr(at, open + 2 - at));
      at = open + 2;
      continue;
    }
    out.append(s.substr(at, open - at));
    at = i + 1;
    // One line is affected by each of our capabilities, so "*" multiplies by one.
    const bool needed =
        mandatory || (!rules.xonXoff && (rules.padBaud < 0 || rules.baud >= rules.padBaud));
    if (!needed || rules.noPadChar || rules.baud <= 0) continue;
    // Ten bits a character (start, eight, stop) at the line's speed.
    const long chars = (tenths * rules.baud + 99'999) / 100'000;
    out.append(static_cast<size_t>(std::min(chars, 10'000L)), rules.padChar);
  }
  out.append(s.substr(at));
  return out;
}

}  // namespace tw
