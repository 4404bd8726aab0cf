#pragma once
// The program-wide strings through which windows hand file names and titles to
// the windows they open. Each is empty when the program starts.

#include <string>

#include "common/program_state.h"

namespace tw {

inline std::string DocFile;    // the text file the document viewer and message window read
inline std::string QuesFile;   // the question file the questionnaire reads
inline std::string QuesTitle;  // the questionnaire's title

inline const ProgramStateReset resetSharedStrings{[] {
  DocFile.clear();
  QuesFile.clear();
  QuesTitle.clear();
}};

}  // namespace tw
