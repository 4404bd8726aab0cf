/*
 * Checks that knownColourCode turns the common colour capabilities and a number into the finished
 * escape sequence, and gives nullopt for other capabilities.
 */
#include "facility/terminal/terminfo_colours.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// A number below 8 follows a 3, one below 16 follows a 9 after 8 is taken off, and others go whole
// after 38;5;. So 15 gives 97 and 16 gives 38;5;16.
constexpr const char* kXtermSetaf =
    "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
constexpr const char* kXtermSetab =
    "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";

// Each value as terminfo's language makes it of the capability (checked against tiparm).
TEST(TerminfoColours, FillsInTheTwoCommonFormsAsTiparmWould) {
  const struct {
    const char* capability;
    int n;
    const char* code;
  } cases[] = {
      {"\x1b[3%p1%dm", 0, "\x1b[30m"},      {"\x1b[3%p1%dm", 7, "\x1b[37m"},
      {"\x1b[4%p1%dm", 5, "\x1b[45m"},      {"\x1b[3%p1%dm", 12, "\x1b[312m"},
      {kXtermSetaf, 0, "\x1b[30m"},         {kXtermSetaf, 7, "\x1b[37m"},
      {kXtermSetaf, 8, "\x1b[90m"},         {kXtermSetaf, 15, "\x1b[97m"},
      {kXtermSetaf, 16, "\x1b[38;5;16m"},   {kXtermSetaf, 255, "\x1b[38;5;255m"},
      {kXtermSetab, 1, "\x1b[41m"},         {kXtermSetab, 9, "\x1b[101m"},
      {kXtermSetab, 200, "\x1b[48;5;200m"}, {kXtermSetaf, -1, "\x1b[3-1m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(knownColourCode(c.capability, c.n), std::optional<std::string>(c.code));
  }
}

TEST(TerminfoColours, LeavesEveryOtherCapabilityToTerminfo) {
  // Near misses count as other capabilities: a trailing blank or a $<2> delay is enough to get
  // nullopt.
  for (const char* other :
       {"\x1b[38;5;%p1%dm", "\x1b[3%p1%dm$<2>", "\x1b[3%p1%dm ", "", "\x1b[%i%p1%d;%p2%dH"})
    EXPECT_EQ(knownColourCode(other, 3), std::nullopt) << other;
}

}  // namespace
}  // namespace tw
