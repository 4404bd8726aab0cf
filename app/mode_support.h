#pragma once
// What the command-line modes share: their arguments, their messages on standard error and
// the writing of their result.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The arguments after a mode's name. Options may stand anywhere; "--" ends them, and a word
// that starts with "-" and then a digit or a point (a negative number) or is "-" alone is an
// operand like any other.
struct ModeArgs {
  std::vector<std::string> operands;
  std::string output;   // -o OUT, -oOUT, --output OUT, --output=OUT
  bool help = false;    // --help, -h
  bool dryRun = false;  // --dry-run, where the mode has it
  std::string error;    // set for an unknown option or a missing value
};

ModeArgs parseModeArgs(int argc, char** argv, bool takesOutput, bool takesDryRun);

// A text from a file or an argument as it may go to a terminal: control bytes (C0, DEL and
// C1, raw or as UTF-8) as \xNN, so that nothing in a file can move the cursor or change the
// terminal's state; other UTF-8 characters stay whole.
std::string visible(std::string_view text);

// "trimwell: " + message on standard error.
void tell(const std::string& message);

// Tells the mistake and the usage line, with where to find more; returns the exit status 2.
int usageError(const std::string& message, const char* usage, const char* helpCommand);

// Prints a help text on standard output; returns 0, or 1 when it cannot be written.
int printHelp(const char* text);

// Writes the result whole to OUT, replaced atomically (never the input file itself), or to
// standard output. A closed pipe ends the mode quietly; any other failure is told. Returns 0,
// or 1 when nothing or not all of it was written.
int writeResult(std::string_view bytes, const std::string& out, const std::filesystem::path& input);

}  // namespace tw
