#pragma once
// Rounding to a whole number, as used everywhere in the program (centring, scores, meal totals),
// and to single precision, where a window computes with 4-byte reals.

namespace tw {

// Nearest integer, halves to the even neighbour (1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
// NaN gives 0; values beyond the int range are clamped to it.
int roundHalfEven(double v);

// The 4-byte real nearest to v, as storing into a single-precision variable gives: ties to
// even, a value past the largest real becomes an infinity, NaN stays NaN. Unlike a plain cast
// it is defined for every double.
float toSingle(double v);

}  // namespace tw
