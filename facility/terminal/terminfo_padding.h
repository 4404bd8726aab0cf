#pragma once
// Terminfo's padding: the delays written into capabilities as "$<5>", "$<2*>" or "$<200/>",
// which must never reach the terminal as text.

#include <string>
#include <string_view>

namespace tw {

// What decides how terminfo's padding ("$<5>", "$<2*>", "$<200/>") is sent: a delay is
// needed when it is mandatory (the "/") or when the terminal has no XON/XOFF flow control
// and runs at least at its padding baud rate; a needed delay is sent as padding characters
// for the time at the line's speed, and every other delay is dropped, as curses does. (With
// npc, where curses would sleep, the delay is dropped too: a frame goes out in one write.)
struct PaddingRules {
  bool xonXoff = true;
  bool noPadChar = false;
  long baud = 38400;
  long padBaud = -1;  // -1: none given
  char padChar = '\0';
};

// A capability (after its parameters are filled in) with its padding sent as the rules say.
std::string withPadding(std::string_view capability, const PaddingRules& rules);

}  // namespace tw
