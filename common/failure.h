#pragma once
// A failure the user is told about: the facility shows its text in a message box,
// abandons the handler that raised it and goes on.

#include <stdexcept>
#include <string>

namespace tw {

class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tw
