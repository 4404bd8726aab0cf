#pragma once
// Program-wide state (the tables and strings that outlive their windows) registers how to
// put itself back to its state at program start, so that one call resets all of it and a
// new module's state cannot be forgotten:
//
//   const ProgramStateReset resetFoods{[] { FoodTable.clear(); }};

namespace tw {

class ProgramStateReset {
 public:
  explicit ProgramStateReset(void (*reset)());
};

// Runs every registered reset. The program never needs it; each test case starts with it.
void resetProgramState();

}  // namespace tw
