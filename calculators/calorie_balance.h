#pragma once
// The rules of thumb that tie calories to pounds, as the loss vs. calories window applies them.

namespace tw {

// The calories in one pound of body weight.
inline constexpr double kCaloriesPerPound = 3500;
inline constexpr double kDaysPerWeek = 7;
// The calories a day that, eaten less (or more) for a week, lose (or gain) one pound:
// kCaloriesPerPound / kDaysPerWeek.
inline constexpr double kCaloriesPerDayForAPoundAWeek = kCaloriesPerPound / kDaysPerWeek;

}  // namespace tw
