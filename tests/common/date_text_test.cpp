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
  EXPECT_NE(today.find(std::to_string(local.tm_year + 1900)), std::string::npos);
}

}  // namespace
}  // namespace tw
