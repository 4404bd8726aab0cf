#pragma once
// Dates as the windows show them: "Dec 21, 2026".

#include <string>

namespace tw {

// "mmm d, yyyy": English three-letter month, the day without a leading zero, the year.
// Throws std::out_of_range for a month outside 1 to 12.
std::string dateText(int year, int month, int day);

// Today's date text from the local calendar clock.
std::string todayText();

}  // namespace tw
