#include "common/date_text.h"

#include <ctime>
#include <stdexcept>

namespace tw {

std::string dateText(int year, int month, int day) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (month < 1 || month > 12) throw std::out_of_range("month " + std::to_string(month));
  return std::string(kMonths[month - 1]) + ' ' + std::to_string(day) + ", " + std::to_string(year);
}

std::string todayText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return dateText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace tw
