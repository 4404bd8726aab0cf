#include "common/program_state.h"

#include <vector>

namespace tw {

namespace {

// A function-local table, so registration from any translation unit's static
// initialisation finds it constructed.
std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> table;
  return table;
}

}  // namespace

ProgramStateReset::ProgramStateReset(void (*reset)()) {
  resets().push_back(reset);
}

void resetProgramState() {
  for (auto reset : resets()) reset();
}

}  // namespace tw
