#pragma once
// A property that a fuzz target holds for every input: when it fails, the target says which
// one and aborts, so that libFuzzer keeps the input as a crash.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzzFailed(#cond, __FILE__, __LINE__))

[[noreturn]] inline void fuzzFailed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
  std::abort();
}

// True when a single value read back from its number text is the value it was written from:
// 7 digits hold a 4-byte real only to within half a unit of the last digit (at the top of a
// decade the nearest real to a text can show one unit lower), and the text of an infinity is
// the largest real.
inline bool sameAfterSingleText(double written, double readBack) {
  constexpr double kMax = std::numeric_limits<float>::max();
  const double a = std::clamp(written, -kMax, kMax);
  return std::fabs(a - readBack) <= 6e-7 * std::max(std::fabs(a), std::fabs(readBack)) + 2e-45;
}
