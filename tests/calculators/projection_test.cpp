/*
 * Runs the weekly weight projection over a table of starts, goals, rates and caps, and checks the
 * number of weeks, the last line, the stop reason and the text of the count. Week 1 is the start
 * itself and later weeks go down by the rate: 200 at 1.5 reaches 200 - 26 * 1.5 = 161 in week 27,
 * and 159.5 would pass the goal of 160. A week exactly on the goal is still listed.
 */
#include "calculators/projection.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

TEST(Projection, WeeksTextsAndStopReasons) {
  struct Case {
    double start, goal, rate;
    int cap;
    size_t weeks;
    std::string last;  // the last week's line
    ProjectionStop stop;
    std::string weeksText;
  };
  // A negative rate climbs, so 150 to 153 at -1 lists 150, 151, 152 and 153. Near 200 a float
  // cannot hold a change of 0.000001, so that step is refused.
  const Case cases[] = {
      {200, 160, 1.5, 5200, 27, "Week # 27   Weight =161.00", ProjectionStop::GoalPassed, " 27"},
      {200, 180, 2, 5200, 11, "Week # 11   Weight =180.00", ProjectionStop::GoalPassed, " 11"},
      {160, 160, 1.5, 5200, 1, "Week # 1   Weight =160.00", ProjectionStop::GoalPassed, " 1"},
      {150, 160, 1, 5200, 0, "", ProjectionStop::GoalPassed, " 0"},
      {150, 153, -1, 5200, 4, "Week # 4   Weight =153.00", ProjectionStop::GoalPassed, " 4"},
      // Carried in single precision: ten steps of 0.1 end just below 199, six of 0.2 above.
      {200, 199, 0.1, 5200, 10, "Week # 10   Weight =199.10", ProjectionStop::GoalPassed, " 10"},
      {200, 199, 0.2, 5200, 6, "Week # 6   Weight =199.00", ProjectionStop::GoalPassed, " 6"},
      {200, 160, 0, 5200, 0, "", ProjectionStop::NoRate, ""},
      {200, 160, 0.000001, 5200, 0, "", ProjectionStop::StepTooSmall, ""},
      {200, 0, 0.001, 3, 3, "Week # 3   Weight =200.00", ProjectionStop::Capped, " 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.goal) + " " +
                 std::to_string(c.rate));
    const Projection p = projectWeeks(c.start, c.goal, c.rate, c.cap);
    ASSERT_EQ(p.weeks.size(), c.weeks);
    EXPECT_EQ(p.stop, c.stop);
    EXPECT_EQ(p.weeksText, c.weeksText);
    // An empty list has no front() or back() to look at.
    if (c.weeks == 0) continue;
    EXPECT_EQ(p.weeks.back().line, c.last);
    EXPECT_EQ(p.weeks.back().week, static_cast<int>(c.weeks));
    EXPECT_EQ(p.weeks.front().line, "Week # 1   Weight =" + p.weeks.front().weightText);
    EXPECT_EQ(p.weeks.front().weight, static_cast<float>(c.start));
  }
}

}  // namespace
}  // namespace tw
