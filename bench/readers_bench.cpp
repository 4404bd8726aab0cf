// The file readers on large generated files: whole read plus every record.

#include <benchmark/benchmark.h>

#include "bench_files.h"
#include "calculators/loss_file.h"
#include "common/file_io.h"
#include "common/text_lines.h"
#include "common/text_reader.h"
#include "converter/convert_file.h"
#include "food/food_file.h"

namespace {

using tw::TextReader;

void BM_DocumentLines(benchmark::State& state) {
  const auto& path = tw::bench::documentFile();
  for (auto _ : state) {
    TextReader in = TextReader::fromFile(path);
    size_t lines = 0;
    while (!in.atEnd()) {
      benchmark::DoNotOptimize(in.readLine());
      ++lines;
    }
    state.counters["lines"] = static_cast<double>(lines);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_DocumentLines)->Unit(benchmark::kMillisecond);

// The viewer's reading: the file mapped and its lines counted, the first part of the table
// of line starts written, and the part that holds the last line (the end of the list).
void BM_DocumentTextLines(benchmark::State& state) {
  const auto& path = tw::bench::documentFile();
  for (auto _ : state) {
    tw::TextLines text = tw::TextLines::fromFile(path);
    benchmark::DoNotOptimize(text.line(text.count() - 1));
    state.counters["lines"] = static_cast<double>(text.count());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_DocumentTextLines)->Unit(benchmark::kMillisecond);

// The same with every part of the table written, as the widest line asks.
void BM_DocumentTextLinesWhole(benchmark::State& state) {
  const auto& path = tw::bench::documentFile();
  for (auto _ : state) {
    tw::TextLines text = tw::TextLines::fromFile(path);
    benchmark::DoNotOptimize(text.widest());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_DocumentTextLinesWhole)->Unit(benchmark::kMillisecond);

// The record readers at 10,000, 100,000 and 400,000 records: the time per record should
// not grow with the file.
void BM_FoodRecords(benchmark::State& state) {
  const auto& path = tw::bench::foodFile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tw::readFoodRecords(tw::readWholeFile(path)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FoodRecords)->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// The calculator's own read: the foods kept as their list lines.
void BM_FoodTable(benchmark::State& state) {
  const auto& path = tw::bench::foodFile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tw::readFoodTable(tw::readWholeFile(path)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FoodTable)->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_ConversionRecords(benchmark::State& state) {
  const auto& path = tw::bench::conversionFile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tw::readConversions(tw::readWholeFile(path)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConversionRecords)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond);

void BM_WeightEntries(benchmark::State& state) {
  const auto& path = tw::bench::weightFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TextReader in = TextReader::fromFile(path);
    while (!in.atEnd()) benchmark::DoNotOptimize(tw::readLossRecord(in));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WeightEntries)->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// Load List's read: the entries kept as the list's lines.
void BM_WeightList(benchmark::State& state) {
  const auto& path = tw::bench::weightFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TextReader in = TextReader::fromFile(path);
    tw::LossList list;
    tw::appendLossRecords(in, list);
    benchmark::DoNotOptimize(list.lines().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WeightList)->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace
