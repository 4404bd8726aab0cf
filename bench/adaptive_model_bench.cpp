// The adaptive weight model: five years of days, as the estimate window and the command
// line ask for them.

#include <benchmark/benchmark.h>

#include "calculators/adaptive_model.h"

namespace {

void BM_AdaptiveModelFiveYears(benchmark::State& state) {
  const tw::ModelInputs man{
      .sex = tw::Sex::Male, .age = 40, .heightCm = 178, .weightKg = 100, .intakeChange = -500};
  for (auto _ : state) benchmark::DoNotOptimize(tw::modelWeights(man, 1826));
  state.SetItemsProcessed(state.iterations() * 1826);
}
BENCHMARK(BM_AdaptiveModelFiveYears)->Unit(benchmark::kMicrosecond);

}  // namespace
