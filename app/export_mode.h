#pragma once
// `trimwell export meals [FILE]` and `trimwell export weights [FILE]`: the meal log and the
// weight-loss list as CSV, for a spreadsheet.

namespace tw {

// The arguments after "export"; returns the exit status: 0, 1 when a line was left out or the
// file or the output failed, 2 for a mistake in the arguments.
int runExport(int argc, char** argv);

}  // namespace tw
