#pragma once
// The terminal's terminfo description, and the writer's escape sequences from it.

#include <string>

#include "facility/terminal/screen_writer.h"
#include "facility/terminal/terminfo_padding.h"

namespace tw {

// Reads the description of the terminal that TERM names, for output on fd; false when there
// is none. Nothing is sent to the terminal and its modes are left as they are.
bool loadTerminfo(int fd);
// Frees the description loadTerminfo read.
void unloadTerminfo();
// Whether the description says the terminal sets colours.
bool terminfoHasColours();

// Throws Failure when the terminal cannot move its cursor to a place.
TerminalCodes terminfoCodes();

// The rules of the terminal that the backend has set up.
PaddingRules terminfoPadding();

// A string capability of the terminal, padded as its rules say; empty when it has none.
std::string terminfoString(const char* name);

// The description's capabilities by their terminfo names, as tigetstr, tigetflag and tigetnum
// give them (a string that is absent is null or (char*)-1, a number -1).
const char* terminfoRawString(const char* name);
int terminfoFlag(const char* name);
int terminfoNumber(const char* name);
// The same through terminfo's own look-up by name, which the reads above stand in for.
const char* terminfoLookedUpString(const char* name);
int terminfoLookedUpFlag(const char* name);
int terminfoLookedUpNumber(const char* name);

}  // namespace tw
