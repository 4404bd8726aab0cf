#pragma once
// `trimwell model ...`: the adaptive weight estimate on the command line, written as CSV
// (header "day,weight", CR LF line ends) on standard output, one row per day.

namespace tw {

// Takes the arguments after "model" and returns the exit status: 0 when the rows are
// written, 1 when the model refuses the input or the output cannot be written, 2 for a bad,
// missing or unreadable option. On an error nothing goes to standard output, the reason to
// standard error.
int modelMode(int argc, char** argv);

}  // namespace tw
