#pragma once
// The fixed-rate goal projection: from a beginning weight, one week after another at a fixed
// loss per week, until the weight passes the goal. It knows no window; the goal projection
// window lists its weeks, and other views may read them.
//
//   const Projection p = projectWeeks(200, 160, 1.5, GoalWt::kMaxWeeks);
//   for (const ProjectedWeek& w : p.weeks) list.addItem(w.line);  // "Week # 1   Weight =200.00"

#include <string>
#include <vector>

namespace tw {

// One week of the projection, with the texts the goal projection window shows for it.
struct ProjectedWeek {
  int week = 0;            // counted from 1
  float weight = 0;        // the projected weight, carried week to week in single precision
  std::string weightText;  // the weight in fixed two decimals: "200.00"
  std::string line;        // "Week #" + number text of week + "   Weight =" + weightText
};

// Why the projection stopped.
enum class ProjectionStop {
  GoalPassed,    // the next week's weight would pass the goal (or the first already does)
  NoRate,        // the weekly loss is 0: nothing is projected
  StepTooSmall,  // the step is lost in the rounding of the weight: the goal is never reached
  Capped,        // the goal is not passed within `cap` weeks
};

struct Projection {
  std::vector<ProjectedWeek> weeks;
  ProjectionStop stop = ProjectionStop::GoalPassed;
  // The number text of the number of weeks (" 27"), as the total-weeks box shows it; empty
  // when nothing was projected for want of a rate (NoRate, StepTooSmall).
  std::string weeksText;
};

// Projects from `start` toward `goal`, losing `weeklyLoss` pounds a week (a negative loss
// gains), listing week 1 at the beginning weight and each week while the weight has not
// passed the goal, at most `cap` weeks. Each input is first rounded to single precision.
Projection projectWeeks(double start, double goal, double weeklyLoss, int cap);

}  // namespace tw
