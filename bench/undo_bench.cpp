// The undo history: an Add Record undone and redone in a database of 1000 draws (the
// counts rebuilt each time), a load of 1000 draws undone and redone, and the memory one
// step of each kind holds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/shared_state.h"

namespace numira {
namespace {

void Fill(LotteryDatabase& db, int records) {
  db.picksPerDraw = 6;
  db.highestNumber = 49;
  db.lotteryTitle = "Bench";
  db.recordCount = static_cast<int16_t>(records);
  for (int r = 1; r <= records; ++r) {
    db.records[r].drawDate = "01-07-1995";
    for (int p = 1; p <= 6; ++p)
      db.records[r].numbers[p] = static_cast<int16_t>((r * 7 + p * 11) % 49 + 1);
  }
}

void BM_UndoRedoAddRecord(benchmark::State& state) {
  SharedState shared;
  Fill(shared.database, 1000);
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
  Fill(shared.database, 1000);
  auto loaded = std::make_unique<LotteryDatabase>();
  Fill(*loaded, 1000);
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
