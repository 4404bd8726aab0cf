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

float toSingle(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // Half a unit in the last place above the largest real: from there on, rounding to
  // nearest gives the infinity (the tie goes to it, the largest real being odd).
  const double overflow = kMax + std::ldexp(1.0, 103);
  if (std::fabs(v) >= overflow) return static_cast<float>(std::copysign(HUGE_VAL, v));
  if (std::fabs(v) > kMax) return static_cast<float>(std::copysign(kMax, v));
  return static_cast<float>(v);
}

}  // namespace tw
