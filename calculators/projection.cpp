#include "calculators/projection.h"

#include <utility>

#include "common/number_text.h"
#include "common/rounding.h"

namespace tw {

// The weight is carried from week to week in single precision, so each week's rounding
// carries into the next (200 less ten steps of 0.1 ends just below 199).
Projection projectWeeks(double start, double goal, double weeklyLoss, int cap) {
  Projection result;
  const float StartWeight = toSingle(start);
  const float GoalWeight = toSingle(goal);
  const float WeeklyLoss = toSingle(weeklyLoss);
  if (WeeklyLoss == 0) {
    result.stop = ProjectionStop::NoRate;
    return result;
  }

  const float step = -WeeklyLoss;
  float WeekWeight = StartWeight;
  auto goalNotPassed = [&] {
    return step < 0 ? WeekWeight >= GoalWeight : WeekWeight <= GoalWeight;
  };
  // A step lost in the rounding of the weight would list the same week for ever.
  if (goalNotPassed() && toSingle(WeekWeight + step) == WeekWeight) {
    result.stop = ProjectionStop::StepTooSmall;
    return result;
  }
  // The count is a single-precision real, as the window's counter is.
  float WeekCount = 0;
  while (goalNotPassed()) {
    if (WeekCount >= static_cast<float>(cap)) {
      result.stop = ProjectionStop::Capped;
      break;
    }
    WeekCount = WeekCount + 1;
    ProjectedWeek week{.week = static_cast<int>(WeekCount),
                       .weight = WeekWeight,
                       .weightText = fixedTwo(WeekWeight)};
    week.line = "Week #" + numberText(WeekCount) + "   Weight =" + week.weightText;
    result.weeks.push_back(std::move(week));
    WeekWeight = toSingle(WeekWeight + step);
  }
  result.weeksText = numberText(WeekCount);
  return result;
}

}  // namespace tw
