#pragma once
// The inspirational messages: the lines of a message file, which the message window lists.

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The number of lines read by the last load of the message file; 0 until the first, and kept
// after the message window is unloaded.
inline int MessageCount = 0;

// The messages of a message file's content: each whole line is one (blanks, commas and quotes
// kept; an empty line is an empty message), a final line end adds none.
std::vector<std::string> readMessages(std::string content);

// Sets MessageCount to 0, then reads the messages of the file `name` and sets MessageCount to
// their number. Throws Failure ("File not found: NAME") when the file cannot be read, with
// MessageCount left at 0.
std::vector<std::string> loadMessages(std::string_view name);

}  // namespace tw
