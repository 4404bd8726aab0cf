/*
 * Checks that toSingle narrows a double to the nearest float, with ties to even and overflow to
 * infinity.
 */
#include "common/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tw {
namespace {

TEST(ToSingleTest, RoundsToTheNearestRealAndOverflowsToInfinity) {
  // Held as a double so that the sums below are exact. Floats next to the maximum lie 2^104 apart,
  // which makes 2^103 the half.
  constexpr double kMax = std::numeric_limits<float>::max();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    double value;
    float single;
  };
  const Case cases[] = {
      {0.1, 0.1F},
      {-200.0, -200.0F},
      {16777217.0, 16777216.0F},  // a tie goes to the even neighbour
      {16777219.0, 16777220.0F},
      {kMax, std::numeric_limits<float>::max()},
      {kMax + std::ldexp(1.0, 102), std::numeric_limits<float>::max()},  // below half a unit
      {kMax + std::ldexp(1.0, 103), kInf},                               // the tie
      {1e39, kInf},
      {-std::numeric_limits<double>::max(), -kInf},
      {1e-50, 0.0F},
  };
  for (const Case& c : cases) EXPECT_EQ(toSingle(c.value), c.single) << c.value;
  // NaN equals nothing, itself included, so it cannot go in the table.
  EXPECT_TRUE(std::isnan(toSingle(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace tw
