#pragma once
// The colour codes of the terminals nearly everyone uses, filled in without terminfo's
// interpreter: start-up asks for 32 of them, and tiparm takes microseconds a call.

#include <optional>
#include <string>
#include <string_view>

namespace tw {

// What tiparm makes of a setaf or setab capability with the colour n, where the capability
// is one of the two forms that nearly every terminal description uses (8 colours as
// "ESC [ 3 n m", or 16 and 256 as xterm writes them); nullopt for any other capability.
std::optional<std::string> knownColourCode(std::string_view capability, int n);

}  // namespace tw
