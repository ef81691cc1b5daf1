// The statistics of 1000 draws of 6 from 49, and checking 10 entries against them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "statistics/audit.h"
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

// Every test of the audit that needs no simulation (the figures the page shows first).
void BM_Audit1000Draws(benchmark::State& state) {
  const DrawHistory history = HistoryOf(*SixOfFortyNine());
  for (auto _ : state) {
    Audit audit = ComputeAudit(history);
    benchmark::DoNotOptimize(audit);
  }
}
BENCHMARK(BM_Audit1000Draws)->Unit(benchmark::kMicrosecond);

// The simulated extremes and longest absence, to their 0.5-point margin, on 1 and 4 threads;
// the argument after the thread count is the number of draws.
void BM_AuditSimulation(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  const int draws = static_cast<int>(state.range(1));
  const DrawHistory history = HistoryOf(6, 49, test::RandomDraws(6, 49, draws));
  const Audit audit = ComputeAudit(history);
  int histories = 0;
  for (auto _ : state) {
    AuditSimulator simulator(audit);
    while (!simulator.done()) simulator.step(threads * AuditSimulator::kBlock, threads);
    histories = simulator.histories();
    benchmark::DoNotOptimize(histories);
  }
  state.counters["histories"] = histories;
}
BENCHMARK(BM_AuditSimulation)
    ->Args({1, 1000})
    ->Args({4, 1000})
    ->Args({4, 7400})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The whole audit of a 7,400-draw history without its simulation.
void BM_Audit7400Draws(benchmark::State& state) {
  const DrawHistory history = HistoryOf(6, 49, test::RandomDraws(6, 49, 7400));
  for (auto _ : state) {
    Audit audit = ComputeAudit(history);
    benchmark::DoNotOptimize(audit);
  }
}
BENCHMARK(BM_Audit7400Draws)->Unit(benchmark::kMicrosecond);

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
