#include "facility/terminal/terminfo_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tw {
namespace {

// A string capability, telling absent (null) and cancelled ((char*)-1) apart from any text.
std::string text(const char* s) {
  if (s == nullptr) return "(absent)";
  if (s == reinterpret_cast<const char*>(-1)) return "(cancelled)";
  return "=" + std::string(s);
}

// The capabilities are read from the description's variables rather than looked up by name:
// for every terminal type at hand, each name Trimwell asks for (and a few it does not, which
// take the look-up) reads as terminfo's own look-up gives it.
TEST(TerminfoCodes, CapabilitiesReadAsTheLookUpGivesThem) {
  const char* strings[] = {
      "acsc", "bold",  "civis", "clear", "cnorm", "cr",    "csr",   "cub1",  "cuf",   "cuf1",
      "cup",  "enacs", "hpa",   "ind",   "indn",  "kmous", "pad",   "rep",   "rev",   "ri",
      "rin",  "rmacs", "rmcup", "rmir",  "rmkx",  "rmul",  "scp",   "setab", "setaf", "setb",
      "setf", "sgr0",  "smacs", "smam",  "smcup", "smul",  "kcuu1", "smkx",  "el",    "nonesuch"};
  const char* flags[] = {"am", "bce", "hc", "npc", "xenl", "xon", "km", "nonesuch"};
  const char* numbers[] = {"colors", "cols", "lines", "pairs", "pb", "it", "nonesuch"};
  const char* saved = std::getenv("TERM");
  const std::string before = saved != nullptr ? saved : "";
  int tried = 0;
  for (const char* term : {"xterm-256color", "xterm", "linux", "vt100", "vt102", "vt220", "screen",
                           "screen-256color", "tmux-256color", "rxvt", "ansi", "dumb"}) {
    setenv("TERM", term, 1);
    if (!loadTerminfo(-1)) continue;
    ++tried;
    for (const char* name : strings)
      EXPECT_EQ(text(terminfoRawString(name)), text(terminfoLookedUpString(name)))
          << term << " " << name;
    for (const char* name : flags)
      EXPECT_EQ(terminfoFlag(name), terminfoLookedUpFlag(name)) << term << " " << name;
    for (const char* name : numbers)
      EXPECT_EQ(terminfoNumber(name), terminfoLookedUpNumber(name)) << term << " " << name;
    unloadTerminfo();
  }
  if (saved != nullptr)
    setenv("TERM", before.c_str(), 1);
  else
    unsetenv("TERM");
  EXPECT_GT(tried, 3);
}

}  // namespace
}  // namespace tw
