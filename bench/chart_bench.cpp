// The weight-loss chart of a long list: laying out the picture, the trend, and drawing the
// window's image.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calculators/chart_layout.h"
#include "calculators/losschart.h"
#include "facility/theme.h"

namespace {

std::vector<tw::ChartEntry> entries(size_t n) {
  std::vector<tw::ChartEntry> e;
  e.reserve(n);
  for (size_t i = 0; i < n; ++i)
    e.push_back({"Dec " + std::to_string(i % 28 + 1) + ", 2026", i % 7 == 3 ? 0.5 : -1.25});
  return e;
}

void BM_ChartOfEntries(benchmark::State& state) {
  const std::vector<tw::ChartEntry> list = entries(static_cast<size_t>(state.range(0)));
  tw::LossChart chart;
  for (auto _ : state) {
    chart.showEntries(list, " 100000", "-100000", "-1");
    benchmark::DoNotOptimize(chart.image(true, tw::defaultTheme()));
  }
}
BENCHMARK(BM_ChartOfEntries)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
