#include "calculators/adaptive_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

// A man of 40, 178 cm, 100 kg, light activity.
ModelInputs man(double change) {
  return {.sex = Sex::Male, .age = 40, .heightCm = 178, .weightKg = 100, .intakeChange = change};
}

TEST(AdaptiveModel, AYearOfFiveHundredKcalLessLosesAboutThirteenAndAHalfKilograms) {
  const std::vector<double> w = modelWeights(man(-500), 365);
  ASSERT_EQ(w.size(), 366u);
  EXPECT_EQ(w[0], 100);
  EXPECT_NEAR(w[30], 98.06, 0.01);
  EXPECT_NEAR(w[365], 86.40, 0.01);
  // The loss slows: the second half of the year loses less than the first, and the year
  // loses about 10 kg less than 3500 kcal a pound would say (76.35 kg).
  EXPECT_LT(w[182] - w[365], w[0] - w[182]);
  EXPECT_GT(w[365] - 76.35, 9.5);
  AdaptiveModel model(man(-500));
  EXPECT_NEAR(model.maintenance(), 2879.55, 1e-9);  // (999 + 1112.5 - 196.8 + 5) x 1.5

  // A planned intake is a change from that maintenance; a woman's rate is 166 kcal lower.
  ModelInputs planned = man(0);
  planned.plannedIntake = 2879.55 - 500;
  EXPECT_NEAR(modelWeights(planned, 365)[365], 86.40, 0.01);
  ModelInputs woman = man(-500);
  woman.sex = Sex::Female;
  EXPECT_NEAR(AdaptiveModel(woman).maintenance(), 2879.55 - 166 * 1.5, 1e-9);
}

TEST(AdaptiveModel, WithoutAChangeTheWeightStaysExactlyWhereItBegan) {
  for (Sex sex : {Sex::Male, Sex::Female}) {
    ModelInputs in{.sex = sex, .age = 63, .heightCm = 161.3, .weightKg = 71.9, .activity = 1.7};
    for (double w : modelWeights(in, 1826)) ASSERT_EQ(w, 71.9);
    in.plannedIntake = AdaptiveModel(in).maintenance();
    for (double w : modelWeights(in, 400)) ASSERT_EQ(w, 71.9);
  }
}

// Each refusal, at the edges of its range, with its reason in both unit systems.
TEST(AdaptiveModel, InputsOutsideTheModelAreRefusedWithAReason) {
  struct Case {
    ModelInputs in;
    Refusal refusal;
    const char* metric;  // the reason begins so
    const char* imperial;
  };
  auto with = [](auto change) {
    ModelInputs in = man(-500);
    change(in);
    return in;
  };
  const Case cases[] = {
      {with([](ModelInputs& m) { m.age = 17.9; }), Refusal::Age, "the age must be 18 to 100 years",
       "the age must be 18 to 100 years"},
      {with([](ModelInputs& m) { m.age = 100.5; }), Refusal::Age, "the age", "the age"},
      {with([](ModelInputs& m) { m.heightCm = 119.9; }), Refusal::Height,
       "the height must be 120 to 230 cm", "the height must be 47.3 to 90.5 inches"},
      {with([](ModelInputs& m) { m.heightCm = 230.1; }), Refusal::Height, "the height",
       "the height"},
      {with([](ModelInputs& m) { m.weightKg = 29.9; }), Refusal::Weight,
       "the weight must be 30 to 300 kg", "the weight must be 66.2 to 661.3 lb"},
      {with([](ModelInputs& m) { m.weightKg = 300.1; }), Refusal::Weight, "the weight",
       "the weight"},
      {with([](ModelInputs& m) { m.activity = 1.1; }), Refusal::Activity,
       "the activity level must be 1.2 to 2.5", "the activity level"},
      {with([](ModelInputs& m) { m.age = 0.0 / 0.0; }), Refusal::Age, "the age", "the age"},
      // A lean, tall young man: the fat formula gives less than nothing.
      {with([](ModelInputs& m) { m.age = 18, m.heightCm = 200, m.weightKg = 55; }), Refusal::Fat,
       "the body fat estimated from this weight, height and age comes out at or below zero",
       "the body fat"},
      {with([](ModelInputs& m) { m.sex = Sex::Female, m.heightCm = 120, m.weightKg = 300; }),
       Refusal::Lean,
       "the body fat estimated from this weight, height and age comes out at the "
       "whole weight or more",
       "the body fat"},
      {with([](ModelInputs& m) { m.plannedIntake = 0; }), Refusal::Planned,
       "the planned intake must be more than 0 kcal a day", "the planned intake"},
      {with([](ModelInputs& m) { m.intakeChange = -2879.55; }), Refusal::Intake,
       "the intake comes out at or below zero: a cut must be smaller than the maintenance intake "
       "of 2880 kcal a day",
       "the intake"},
  };
  for (const Case& c : cases) {
    AdaptiveModel model(c.in);
    EXPECT_EQ(model.refusal(), c.refusal) << c.metric;
    EXPECT_EQ(refusalReason(model.refusal(), model, Units::Metric).rfind(c.metric, 0), 0u)
        << refusalReason(model.refusal(), model, Units::Metric);
    EXPECT_EQ(refusalReason(model.refusal(), model, Units::Imperial).rfind(c.imperial, 0), 0u)
        << refusalReason(model.refusal(), model, Units::Imperial);
    EXPECT_TRUE(modelWeights(c.in, 10).empty());
  }
  // The edges themselves are inside.
  for (auto edge : {with([](ModelInputs& m) { m.age = 18, m.heightCm = 230; }),
                    with([](ModelInputs& m) { m.age = 100, m.heightCm = 120, m.weightKg = 30; }),
                    with([](ModelInputs& m) { m.weightKg = 300, m.activity = 2.5; }),
                    with([](ModelInputs& m) { m.activity = 1.2; })})
    EXPECT_EQ(AdaptiveModel(edge).refusal(), Refusal::None);
}

// A cut that leaves a few hundred kcal a day would take the weight to a few kilograms: the
// model stops where the weight leaves the range it was fitted on, and says on which day.
TEST(AdaptiveModel, AWeightThatLeavesTheModelsRangeIsRefusedOnThatDay) {
  AdaptiveModel model(man(-2800));
  while (model.refusal() == Refusal::None && model.day() < 1826) model.step();
  EXPECT_EQ(model.refusal(), Refusal::Range);
  EXPECT_GT(model.refusedDay(), 100);
  EXPECT_LT(model.weightKg(), 30);
  EXPECT_EQ(refusalReason(Refusal::Range, model, Units::Imperial),
            "the weight leaves the range the model holds for (66.2 to 661.3 lb) on day " +
                std::to_string(model.refusedDay()) + ": the change is too large");
  EXPECT_EQ(modelWeights(man(-2800), model.refusedDay() - 1).size(),
            static_cast<size_t>(model.refusedDay()));
  EXPECT_TRUE(modelWeights(man(-2800), model.refusedDay()).empty());
}

}  // namespace
}  // namespace tw
