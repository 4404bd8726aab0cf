#pragma once
// Rounding to a whole number, as used everywhere in the program (centring, scores, meal totals).

namespace tw {

// Nearest integer, halves to the even neighbour (1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
// NaN gives 0; values beyond the int range are clamped to it.
int roundHalfEven(double v);

}  // namespace tw
