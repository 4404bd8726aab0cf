#pragma once
// Hall's dynamic model of adult body weight: from sex, age, height, weight and activity it
// estimates the maintenance intake, and from a lasting change of intake the weight day by
// day. As weight falls, so does the energy the body spends, and the loss slows towards a
// plateau that a fixed weekly rate never shows. Pure: no window, no file.
//
//   AdaptiveModel model({.sex = Sex::Male, .age = 40, .heightCm = 178, .weightKg = 100,
//                        .intakeChange = -500});
//   if (model.refusal() != Refusal::None) return refusalReason(model.refusal(), model,
//   Units::Metric); for (int day = 1; day <= 365; ++day) model.step(); model.weightKg();  //
//   about 86.40
//
// Sources: Hall KD et al., Lancet 2011;378:826-37; Chow CC, Hall KD, PLoS Comput Biol
// 2008;4:e1000045; Mifflin MD et al., Am J Clin Nutr 1990;51:241-7 (resting metabolic rate);
// Jackson AS et al., Int J Obes 2002;26:789-96 (body fat from BMI).

#include <optional>
#include <string>
#include <vector>

namespace tw {

enum class Sex { Male, Female };

// The unit system of what the user typed and reads: pounds and inches, or kilograms and
// centimetres. The model itself works in kg, m, kcal/day and days.
enum class Units { Imperial, Metric };

inline constexpr double kKgPerPound = 0.45359237;
inline constexpr double kCmPerInch = 2.54;

struct ModelInputs {
  Sex sex = Sex::Male;
  double age = 0;           // years
  double heightCm = 0;      // centimetres
  double weightKg = 0;      // kilograms, at day 0
  double activity = 1.5;    // physical activity level (PAL): daily expenditure / resting rate
  double intakeChange = 0;  // kcal/day from day 0, negative to lose
  // A planned daily intake in kcal; when set, the change is it minus the maintenance intake.
  std::optional<double> plannedIntake;
};

// Why the model will not run: an input outside the range it was fitted on, or a body it
// cannot describe.
enum class Refusal {
  None,
  Age,       // under 18 or over 100 years
  Height,    // outside 120-230 cm
  Weight,    // outside 30-300 kg
  Activity,  // outside 1.2-2.5
  Fat,       // the body fat estimated at day 0 is at or below zero (very lean, tall men)
  Lean,      // the body fat estimated at day 0 leaves no lean mass (extreme BMI)
  Planned,   // a planned intake at or below zero
  Intake,    // maintenance plus the change at or below zero
  Range,     // while stepping: the weight has left 30-300 kg, where the model was fitted
};

class AdaptiveModel {
 public:
  explicit AdaptiveModel(const ModelInputs& inputs);

  Refusal refusal() const { return refusal_; }
  // The maintenance intake (resting metabolic rate times activity), kcal/day: the person is
  // taken to be weight-stable on it at day 0. Known unless age, height, weight or activity
  // is refused.
  double maintenance() const { return maintenance_; }
  // The lasting change of intake, kcal/day.
  double intakeChange() const { return change_; }

  int day() const { return day_; }
  double weightKg() const;
  // One day on, by the classic fourth-order Runge-Kutta method (the system is stiff: a step
  // of more than a day drifts, a week's step diverges). Only for an input not refused.
  // A step that takes the weight out of 30-300 kg sets the refusal Range: further days would
  // describe no living adult (a cut to a few hundred kcal a day ends at a few kilograms).
  void step();
  // The day on which the weight left the range.
  int refusedDay() const { return refusedDay_; }

 private:
  struct State {
    double lean = 0, glycogen = 0, ecf = 0, thermogenesis = 0;  // kg, kg, kg, kcal/day
  };
  State rates(const State& s) const;
  double fatKg(double lean) const;

  Refusal refusal_ = Refusal::None;
  double maintenance_ = 0, change_ = 0;
  // Day 0.
  double weight0_ = 0, fat0_ = 0, lean0_ = 0, ecf0_ = 0, carbIntake0_ = 0, glycogenRate_ = 0;
  double activityConstant_ = 0;  // delta, kcal/kg/day
  double carbIntake_ = 0;        // after the change
  State state_;
  int day_ = 0;
  int refusedDay_ = 0;
};

// The weight in kilograms on every day from 0 to `days`; empty when the input is refused or
// the weight leaves the range before then.
std::vector<double> modelWeights(const ModelInputs& inputs, int days);

// The reason for a refusal as a sentence without a final stop, with the ranges in the
// user's units ("the height must be 47.3 to 90.5 inches").
std::string refusalReason(Refusal refusal, const AdaptiveModel& model, Units units);

}  // namespace tw
