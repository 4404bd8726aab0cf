#include "facility/terminal/terminfo_padding.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

// Capabilities as terminfo writes them (vt100, vt220 and made-up ones), under the rules of a
// terminal with flow control (the usual case: every delay dropped), one without (delays sent
// as padding characters for their time at 9600 baud, about one character a millisecond), and
// one without a padding character.
TEST(TerminfoPadding, DelaysAreDroppedOrSentAsPaddingNeverAsText) {
  const PaddingRules xon{};
  const PaddingRules slow{.xonXoff = false, .baud = 9600, .padChar = '\0'};
  const PaddingRules slowWithPad{.xonXoff = false, .baud = 9600, .padChar = '~'};
  const PaddingRules fastOverPadBaud{.xonXoff = false, .baud = 1200, .padBaud = 2400};
  const PaddingRules noPad{.xonXoff = false, .noPadChar = true, .baud = 9600};
  struct Case {
    const char* what;
    std::string capability;
    PaddingRules rules;
    std::string sent;
  };
  const Case cases[] = {
      {"vt100 cup", "\x1b[5;10H$<5>", xon, "\x1b[5;10H"},
      {"vt100 sgr0", "\x1b[m\x0f$<2>", xon, "\x1b[m\x0f"},
      {"vt100 clear", "\x1b[H\x1b[J$<50>", xon, "\x1b[H\x1b[J"},
      {"vt220 flash: a mandatory delay in the middle", "\x1b[?5h$<200/>\x1b[?5l", xon,
       "\x1b[?5h" + std::string(192, '\0') + "\x1b[?5l"},
      {"proportional and a tenth", "A$<2.5*>B", xon, "AB"},
      {"no flow control: padding for 5 ms", "\x1b[H$<5>", slow, "\x1b[H" + std::string(5, '\0')},
      {"the terminal's padding character", "x$<3>", slowWithPad, "x~~~"},
      {"slower than the padding baud rate", "x$<30>y", fastOverPadBaud, "xy"},
      {"npc", "x$<30/>y", noPad, "xy"},
      {"not padding: text that only looks like it", "$<x>$<>$5>$<2", xon, "$<x>$<>$5>$<2"},
      {"two in a row", "$<1>$<2/>z", xon, std::string(2, '\0') + "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PaddingRules rules = c.rules;
    // The mandatory cases of the flow-controlled terminal are at 9600 baud too.
    if (rules.xonXoff) rules.baud = 9600;
    EXPECT_EQ(withPadding(c.capability, rules), c.sent);
  }
}

}  // namespace
}  // namespace tw
