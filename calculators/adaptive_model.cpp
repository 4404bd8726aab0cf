#include "calculators/adaptive_model.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tw {

namespace {

// Energy densities (kcal/kg), metabolic rates of tissue (kcal/kg/day), the costs of laying
// tissue down (kcal/kg), and the thermic effect of food, adaptive thermogenesis and the
// fluid balance (days, mg/L). They keep the model's own symbols (rho, gamma, eta, beta, tau of
// fat F, lean L and glycogen G), so that the formulas read as the model writes them.
// NOLINTBEGIN(readability-identifier-naming)
constexpr double rF = 9440.727, rL = 1816.444, rG = 4206.501;
constexpr double gF = 3.107075, gL = 21.98853;
constexpr double nF = 179.2543, nL = 229.4455;
constexpr double bTEF = 0.1, bAT = 0.14, tAT = 14;
constexpr double Na = 3220, zNa = 3000, zCI = 4000;
// NOLINTEND(readability-identifier-naming)
constexpr double kForbes = 10.4;  // kg: fat follows lean as F0 exp((L - L0) / 10.4)
constexpr double kGlycogen0 = 0.5;
constexpr double kGlycogenWater = 3.7;  // glycogen is stored with 2.7 kg of water per kg
constexpr double kCarbShare = 0.5;

constexpr double kLowestKg = 30, kHighestKg = 300;

bool within(double value, double low, double high) {
  return value >= low && value <= high;
}

}  // namespace

AdaptiveModel::AdaptiveModel(const ModelInputs& in) {
  // Written so that NaN fails every range.
  if (!within(in.age, 18, 100))
    refusal_ = Refusal::Age;
  else if (!within(in.heightCm, 120, 230))
    refusal_ = Refusal::Height;
  else if (!within(in.weightKg, kLowestKg, kHighestKg))
    refusal_ = Refusal::Weight;
  else if (!within(in.activity, 1.2, 2.5))
    refusal_ = Refusal::Activity;
  if (refusal_ != Refusal::None) return;

  const bool male = in.sex == Sex::Male;
  const double w0 = in.weightKg, h = in.heightCm / 100, a = in.age;
  const double bmi = w0 / (h * h);
  const double rmr = 9.99 * w0 + 625 * h - 4.92 * a + (male ? 5 : -161);
  maintenance_ = rmr * in.activity;
  change_ = in.plannedIntake ? *in.plannedIntake - maintenance_ : in.intakeChange;

  fat0_ = male ? w0 * (0.14 * a + 37.31 * std::log(bmi) - 103.94) / 100
               : w0 * (0.14 * a + 39.96 * std::log(bmi) - 102.01) / 100;
  ecf0_ = male ? 0.025 * a + 9.57 * h + 0.191 * w0 - 12.4 : -4.0 + 5.98 * h + 0.167 * w0;
  lean0_ = w0 - ecf0_ - fat0_ - kGlycogenWater * kGlycogen0;
  if (!(fat0_ > 0))
    refusal_ = Refusal::Fat;
  else if (!(lean0_ > 0))
    refusal_ = Refusal::Lean;
  else if (in.plannedIntake && !(*in.plannedIntake > 0))
    refusal_ = Refusal::Planned;
  else if (!(maintenance_ + change_ > 0))
    refusal_ = Refusal::Intake;
  if (refusal_ != Refusal::None) return;

  weight0_ = w0;
  activityConstant_ = ((1 - bTEF) * in.activity - 1) * rmr / w0;
  carbIntake0_ = kCarbShare * maintenance_;
  glycogenRate_ = carbIntake0_ / (kGlycogen0 * kGlycogen0);
  carbIntake_ = kCarbShare * (maintenance_ + change_);
  state_ = {.lean = lean0_, .glycogen = kGlycogen0, .ecf = ecf0_, .thermogenesis = 0};
}

double AdaptiveModel::fatKg(double lean) const {
  return fat0_ * std::exp((lean - lean0_) / kForbes);
}

// Every term is taken as its difference from day 0, where intake and expenditure balance
// (the constant K of the expenditure is defined so), so that without a change of intake
// each rate is exactly zero and the weight stays exactly where it began.
double AdaptiveModel::weightKg() const {
  const State& s = state_;
  return weight0_ + (fatKg(s.lean) - fat0_) + (s.lean - lean0_) + (s.ecf - ecf0_) +
         kGlycogenWater * (s.glycogen - kGlycogen0);
}

AdaptiveModel::State AdaptiveModel::rates(const State& s) const {
  State d;
  d.thermogenesis = (bAT * change_ - s.thermogenesis) / tAT;
  d.glycogen = (carbIntake_ - glycogenRate_ * s.glycogen * s.glycogen) / rG;
  d.ecf = (-zNa * (s.ecf - ecf0_) - zCI * (1 - carbIntake_ / carbIntake0_)) / Na;
  const double fat = fatKg(s.lean);
  const double weightChange = (fat - fat0_) + (s.lean - lean0_) + (s.ecf - ecf0_) +
                              kGlycogenWater * (s.glycogen - kGlycogen0);
  // Expenditure beyond intake, both counted from day 0.
  // The glycogen term is its rate of change in kg/day, as the model is published in these
  // notes and its worked example (98.06 kg at day 30, 86.40 kg at day 365) holds.
  const double imbalance = activityConstant_ * weightChange + bTEF * change_ + s.thermogenesis -
                           change_ + d.glycogen + gL * (s.lean - lean0_) + gF * (fat - fat0_);
  d.lean = -imbalance / ((rL + nL) + (rF + nF) * fat / kForbes);
  return d;
}

void AdaptiveModel::step() {
  auto plus = [](const State& s, const State& d, double h) {
    return State{.lean = s.lean + h * d.lean,
                 .glycogen = s.glycogen + h * d.glycogen,
                 .ecf = s.ecf + h * d.ecf,
                 .thermogenesis = s.thermogenesis + h * d.thermogenesis};
  };
  const State& s = state_;
  const State k1 = rates(s);
  const State k2 = rates(plus(s, k1, 0.5));
  const State k3 = rates(plus(s, k2, 0.5));
  const State k4 = rates(plus(s, k3, 1));
  auto combine = [](double y, double a, double b, double c, double d) {
    return y + (a + 2 * b + 2 * c + d) / 6;
  };
  state_ = {
      .lean = combine(s.lean, k1.lean, k2.lean, k3.lean, k4.lean),
      .glycogen = combine(s.glycogen, k1.glycogen, k2.glycogen, k3.glycogen, k4.glycogen),
      .ecf = combine(s.ecf, k1.ecf, k2.ecf, k3.ecf, k4.ecf),
      .thermogenesis = combine(s.thermogenesis, k1.thermogenesis, k2.thermogenesis,
                               k3.thermogenesis, k4.thermogenesis),
  };
  ++day_;
  const double weight = weightKg();
  if (!within(weight, kLowestKg, kHighestKg)) {
    refusal_ = Refusal::Range;
    refusedDay_ = day_;
  }
}

std::vector<double> modelWeights(const ModelInputs& inputs, int days) {
  AdaptiveModel model(inputs);
  std::vector<double> weights;
  if (model.refusal() != Refusal::None || days < 0) return weights;
  weights.reserve(static_cast<size_t>(days) + 1);
  weights.push_back(model.weightKg());
  while (model.day() < days) {
    model.step();
    if (model.refusal() != Refusal::None) return {};
    weights.push_back(model.weightKg());
  }
  return weights;
}

std::string refusalReason(Refusal refusal, const AdaptiveModel& model, Units units) {
  const bool metric = units == Units::Metric;
  switch (refusal) {
    case Refusal::None:
      return "";
    case Refusal::Age:
      return "the age must be 18 to 100 years";
    case Refusal::Height:
      // Inches rounded inwards, so that every height named lies in the range.
      return metric ? "the height must be 120 to 230 cm" : "the height must be 47.3 to 90.5 inches";
    case Refusal::Weight:
      return metric ? "the weight must be 30 to 300 kg" : "the weight must be 66.2 to 661.3 lb";
    case Refusal::Activity:
      return "the activity level must be 1.2 to 2.5";
    case Refusal::Fat:
      return "the body fat estimated from this weight, height and age comes out at or below "
             "zero: the model does not hold for so lean a body";
    case Refusal::Lean:
      return "the body fat estimated from this weight, height and age comes out at the whole "
             "weight or more: the model does not hold for such a body";
    case Refusal::Planned:
      return "the planned intake must be more than 0 kcal a day";
    case Refusal::Range:
      return std::string("the weight leaves the range the model holds for (") +
             (metric ? "30 to 300 kg" : "66.2 to 661.3 lb") + ") on day " +
             std::to_string(model.refusedDay()) + ": the change is too large";
    case Refusal::Intake: {
      char maintenance[32];
      std::snprintf(maintenance, sizeof maintenance, "%.0f", model.maintenance());
      return std::string(
                 "the intake comes out at or below zero: a cut must be smaller than "
                 "the maintenance intake of ") +
             maintenance + " kcal a day";
    }
  }
  return "";
}

}  // namespace tw
