#pragma once
// `trimwell import foods CSV`: foods of a spreadsheet added to the food file Calcalc.Dta of
// the current directory, which the meal calculator reads at its next opening.

namespace tw {

// The arguments after "import"; returns the exit status: 0, 1 when a row was refused or a file
// failed (nothing is written then), 2 for a mistake in the arguments.
int runImport(int argc, char** argv);

}  // namespace tw
