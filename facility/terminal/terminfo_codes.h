#pragma once
// The writer's escape sequences from the terminal's terminfo description (the one that
// the terminal backend has set up).

#include <string>

#include "facility/terminal/screen_writer.h"
#include "facility/terminal/terminfo_padding.h"

namespace tw {

// Throws Failure when the terminal cannot move its cursor to a place.
TerminalCodes terminfoCodes();

// The rules of the terminal that the backend has set up.
PaddingRules terminfoPadding();

// A string capability of the terminal, padded as its rules say; empty when it has none.
std::string terminfoString(const char* name);

}  // namespace tw
