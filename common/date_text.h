#pragma once
// Dates as the windows show them: "Dec 21, 2026".

#include <string>
#include <string_view>

namespace tw {

// "mmm d, yyyy": English three-letter month, the day without a leading zero, the year.
// Throws std::out_of_range for a month outside 1 to 12.
std::string dateText(int year, int month, int day);

// The ISO 8601 form ("2026-12-21") of a date text exactly of dateText's form (a day of one or
// two digits, so "Dec 05, 2026" too) that names a real calendar date; otherwise empty.
std::string isoDate(std::string_view text);

// Today's date text from the local calendar clock.
std::string todayText();

}  // namespace tw
