#pragma once
// The inspirational messages: the lines of the message file named by DocFile, listed in
// the message window.

#include "facility/controls.h"

namespace tw {

// The number of lines read by the last load of the message file; 0 until the first, and kept
// after the message window is unloaded.
inline int MessageCount = 0;

// Sets MessageCount to 0, then appends each whole line of the file named by DocFile to the
// list (blanks, commas and quotes kept; an empty line is an empty item) and counts it in
// MessageCount. Throws Failure ("File not found: NAME") when the file cannot be read, with
// MessageCount left at 0 and the list untouched.
void loadMessages(ListBox& list);

}  // namespace tw
