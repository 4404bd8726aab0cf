#include "common/rounding.h"

#include <cmath>
#include <limits>

namespace tw {

int roundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  double whole = std::floor(v);
  double fraction = v - whole;  // exact: v and its floor lie within one unit of each other
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (whole <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(whole);
}

}  // namespace tw
