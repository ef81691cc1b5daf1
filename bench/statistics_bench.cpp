// The statistics of 1000 draws of 6 from 49, and checking 10 entries against them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "statistics/count_statistics.h"
#include "statistics/entry_checker.h"
#include "statistics/pattern_statistics.h"
#include "statistics/statistics_fixture.h"

namespace numira {
namespace {

std::unique_ptr<LotteryDatabase> SixOfFortyNine() {
  return test::MakeDatabase(6, 49, test::RandomDraws(6, 49, 1000));
}

void BM_AllStatistics1000Draws(benchmark::State& state) {
  const auto db = SixOfFortyNine();
  for (auto _ : state) {
    CountStatistics counts = ComputeCountStatistics(*db);
    PatternStatistics patterns = ComputePatternStatistics(*db);
    benchmark::DoNotOptimize(counts);
    benchmark::DoNotOptimize(patterns);
  }
}
BENCHMARK(BM_AllStatistics1000Draws)->Unit(benchmark::kMicrosecond);

void BM_CheckTenEntries1000Draws(benchmark::State& state) {
  const auto db = SixOfFortyNine();
  const test::Draws entries = test::RandomDraws(6, 49, 10, 2024);
  for (auto _ : state) {
    std::vector<EntryCheck> checks = CheckEntries(*db, entries);
    benchmark::DoNotOptimize(checks);
  }
}
BENCHMARK(BM_CheckTenEntries1000Draws)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace numira
