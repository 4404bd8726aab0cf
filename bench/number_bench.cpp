// Number text and number value, the conversions behind every box, file and print.

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "common/number_text.h"

namespace {

// Twelve values of different shapes: zero, whole numbers, fractions, negatives, very large and
// very small ones, and 1/3, which has no finite expansion. The list is built once, at the first
// call.
const std::vector<double>& values() {
  static const std::vector<double> v = {0,     .75,     1400, -2.5,     123.456789, 2.5e7,
                                        1e-16, 1.0 / 3, 98.6, -0.00125, 65535,      1.005};
  return v;
}

void BM_NumberTextSingle(benchmark::State& state) {
  for (auto _ : state)
    for (double v : values()) benchmark::DoNotOptimize(tw::numberText(v));
  // Counts single conversions, not passes over the list: 1,000 iterations are 12,000 items. The
  // same holds for the other benchmarks here, so their rates compare directly.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}
BENCHMARK(BM_NumberTextSingle);

// The same values as the run above, with only the precision changed, so the difference between the
// two is the cost of Precision::Double.
void BM_NumberTextDouble(benchmark::State& state) {
  for (auto _ : state)
    for (double v : values()) benchmark::DoNotOptimize(tw::numberText(v, tw::Precision::Double));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}
BENCHMARK(BM_NumberTextDouble);

// The plain way, rounding the full exact expansion, and the library's formatting (shortest
// digits, and the 17 digits the number text reads): what the number text is measured by.
void BM_NumberTextExactDouble(benchmark::State& state) {
  for (auto _ : state)
    for (double v : values())
      benchmark::DoNotOptimize(tw::numberTextExact(v, tw::Precision::Double));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}
BENCHMARK(BM_NumberTextExactDouble);

void BM_ToCharsShortest(benchmark::State& state) {
  char buf[64];
  for (auto _ : state)
    for (double v : values()) {
      auto r = std::to_chars(buf, buf + sizeof buf, v);
      // Making the string is part of the measured time, so this is the cost of a finished text and
      // not of the digits alone.
      benchmark::DoNotOptimize(std::string(buf, r.ptr));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}
BENCHMARK(BM_ToCharsShortest);

void BM_ToChars17Digits(benchmark::State& state) {
  char buf[64];
  for (auto _ : state)
    for (double v : values()) {
      // Precision 16 counts the digits after the point; with the one before it that makes 17, so
      // 98.6 becomes 9.8599999999999994e+01.
      auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 16);
      benchmark::DoNotOptimize(std::string(buf, r.ptr));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}
BENCHMARK(BM_ToChars17Digits);

// The list includes 1.005, whose nearest double lies just below it, a close case for rounding to
// two decimals.
void BM_FixedTwo(benchmark::State& state) {
  for (auto _ : state)
    for (double v : values()) benchmark::DoNotOptimize(tw::fixedTwo(v));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}
BENCHMARK(BM_FixedTwo);

void BM_NumberValue(benchmark::State& state) {
  // Besides plain numbers the texts have a leading blank, a blank between digits, E and D
  // exponents, & prefixes, a word without digits and a number of 20 digits. They are built before
  // the timed loop.
  static const std::vector<std::string> texts = {
      "0",     " .75", "1400",  "-2.5", "1 500", "2.5E+07",
      "1D-16", "&HFF", "&O777", "abc",  "98.6",  "12345678901234567890"};
  for (auto _ : state)
    for (const auto& t : texts) benchmark::DoNotOptimize(tw::numberValue(t));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_NumberValue);

}  // namespace
