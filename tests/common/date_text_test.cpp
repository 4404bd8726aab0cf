/*
 * Checks the program's own date form, such as "Jan 5, 2027", both ways: writing it from numbers or
 * today's date, and turning it into ISO form. The conversion is strict, and text that differs in
 * spacing, case or length, or names a day that does not exist, gives an empty string.
 */
#include "common/date_text.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <stdexcept>

namespace tw {
namespace {

TEST(DateText, Pattern) {
  EXPECT_EQ(dateText(2026, 12, 21), "Dec 21, 2026");
  EXPECT_EQ(dateText(2027, 1, 5), "Jan 5, 2027");
  EXPECT_EQ(dateText(2024, 5, 31), "May 31, 2024");
  EXPECT_THROW(dateText(2026, 0, 1), std::out_of_range);
  EXPECT_THROW(dateText(2026, 13, 1), std::out_of_range);
}

TEST(DateText, TodayIsTheLocalDate) {
  std::string today = todayText();
  EXPECT_TRUE(std::regex_match(today, std::regex("[A-Z][a-z]{2} [1-9][0-9]?, [0-9]{4}"))) << today;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900.
  EXPECT_NE(today.find(std::to_string(local.tm_year + 1900)), std::string::npos);
}

// A leading zero on the day is the one variation accepted. Century years are leap years only when
// divisible by 400, so Feb 29 exists in 2000 but not in 1900.
TEST(DateText, IsoFormOfExactlyTheProgramsOwnForm) {
  const struct {
    const char* text;
    const char* iso;
  } cases[] = {
      {"Dec 21, 2026", "2026-12-21"},
      {"Jan 5, 2027", "2027-01-05"},
      {"Jan 05, 2027", "2027-01-05"},
      {"Feb 29, 2024", "2024-02-29"},
      {"Feb 29, 2000", "2000-02-29"},
      {"Feb 29, 1900", ""},
      {"Feb 29, 2026", ""},
      {"Apr 31, 2026", ""},
      {"Dec 0, 2026", ""},
      {"Dec 32, 2026", ""},
      {"dec 21, 2026", ""},
      {"December 21, 2026", ""},
      {"Dec 21 2026", ""},
      {"Dec 21,2026", ""},
      {"Dec  1, 2026", ""},
      {"Dec 123, 2026", ""},
      {"Dec 21, 26", ""},
      {"Dec 21, 2026 ", ""},
      {" Dec 21, 2026", ""},
      {"Dec 2x, 2026", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(isoDate(c.text), c.iso) << c.text;
}

}  // namespace
}  // namespace tw
