// The undo history: an Add Record undone and redone in a database of 1000 draws (the
// counts rebuilt each time), a load of 1000 draws undone and redone, and the memory one
// step of each kind holds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/sample_draws.h"
#include "core/shared_state.h"

namespace numira {
namespace {

void BM_UndoRedoAddRecord(benchmark::State& state) {
  SharedState shared;
  bench::FillSampleDraws(shared.database, 1000);
  shared.history.recordAddRecord(shared.database);
  for (auto _ : state) {
    benchmark::DoNotOptimize(shared.history.undo(shared));
    benchmark::DoNotOptimize(shared.history.redo(shared));
  }
  state.counters["bytes_per_step"] = static_cast<double>(shared.history.bytes());
}
BENCHMARK(BM_UndoRedoAddRecord)->Unit(benchmark::kMicrosecond);

void BM_UndoRedoLoad1000(benchmark::State& state) {
  SharedState shared;
  bench::FillSampleDraws(shared.database, 1000);
  auto loaded = std::make_unique<LotteryDatabase>();
  bench::FillSampleDraws(*loaded, 1000);
  shared.history.replaceDatabase(shared, *loaded, "Load BENCH.LOT");
  for (auto _ : state) {
    benchmark::DoNotOptimize(shared.history.undo(shared));
    benchmark::DoNotOptimize(shared.history.redo(shared));
  }
  state.counters["bytes_per_step"] = static_cast<double>(shared.history.bytes());
}
BENCHMARK(BM_UndoRedoLoad1000)->Unit(benchmark::kMicrosecond);

// A thousand steps of typed draws: what the history holds at its limit.
void BM_ThousandAddSteps(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    SharedState shared;
    for (int r = 1; r <= 1000; ++r) {
      DrawRecord& record = shared.database.records[r];
      record.drawDate = "05-25-2024";
      for (int p = 1; p <= 10; ++p) record.numbers[p] = static_cast<int16_t>(p);
      shared.database.recordCount = static_cast<int16_t>(r);
      shared.history.recordAddRecord(shared.database);
    }
    bytes = shared.history.bytes();
  }
  state.counters["history_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ThousandAddSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace numira
