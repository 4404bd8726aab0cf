/*
 * Converts between calendar dates and their text. dateText builds the window form, todayText feeds
 * it the local date, and isoDate checks such a text strictly and rewrites it, giving an empty
 * string for anything that does not fit.
 */
#include "common/date_text.h"

#include <ctime>
#include <stdexcept>

namespace tw {

namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string dateText(int year, int month, int day) {
  if (month < 1 || month > 12) throw std::out_of_range("month " + std::to_string(month));
  return std::string(kMonths[month - 1]) + ' ' + std::to_string(day) + ", " + std::to_string(year);
}

std::string isoDate(std::string_view text) {
  auto digits = [&](size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
      // The -1 for a non-digit falls below both lower limits tested later, so a bad day or year is
      // refused there.
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  // "mmm d, yyyy" or "mmm dd, yyyy": 11 or 12 characters.
  if (text.size() != 11 && text.size() != 12) return "";
  // The other characters always number 10, so 11 characters mean a one-digit day and 12 a
  // two-digit one.
  const size_t dayDigits = text.size() - 10;
  int month = 0;
  while (month < 12 && text.substr(0, 3) != kMonths[month]) ++month;
  if (month == 12 || text[3] != ' ' || text.substr(4 + dayDigits, 2) != ", ") return "";
  const int day = digits(4, dayDigits);
  const int year = digits(6 + dayDigits, 4);
  if (day < 1 || year < 0) return "";
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February gains a day in leap years: "Feb 29, 2024" passes, "Feb 29, 1900" does not.
  if (day > kDays[month] + (month == 1 && leap ? 1 : 0)) return "";
  auto twoDigits = [](int n) { return std::string{char('0' + n / 10), char('0' + n % 10)}; };
  return twoDigits(year / 100) + twoDigits(year % 100) + '-' + twoDigits(month + 1) + '-' +
         twoDigits(day);
}

std::string todayText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return dateText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace tw
