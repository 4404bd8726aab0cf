#pragma once
// The writer's escape sequences from the terminal's terminfo description (the one that
// the terminal backend has set up).

#include "facility/terminal/screen_writer.h"

namespace tw {

// Throws Failure when the terminal cannot move its cursor to a place.
TerminalCodes terminfoCodes();

}  // namespace tw
