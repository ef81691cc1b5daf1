// Loading and saving a database of 1000 draws, in memory.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/lot_file.h"

namespace numira {
namespace {

// Builds one fixed database for both benchmarks. In each draw the p * 11 terms never differ by a
// multiple of 49, so the six numbers are distinct and lie in 1 to 49: draw 1 gets 19, 30, 41, 3,
// 14, 25.
LotteryDatabase thousandDraws() {
  LotteryDatabase db;
  db.recordCount = 1000;
  db.picksPerDraw = 6;
  db.highestNumber = 49;
  db.lotteryTitle = "Sample 6/49, one thousand draws";
  for (int r = 1; r <= 1000; ++r) {
    db.records[r].drawDate = "01-07-1995";
    for (int p = 1; p <= 6; ++p) db.records[r].numbers[p] = static_cast<int16_t>((r * 7 + p * 11) % 49 + 1);
  }
  return db;
}

void BM_Load1000(benchmark::State& state) {
  // Formatted once, outside the timed loop, so only parsing is measured.
  const std::string text = FormatLotFile(thousandDraws());
  auto db = std::make_unique<LotteryDatabase>();
  for (auto _ : state) {
    const bool ok = ParseLotFile(text, *db);
    benchmark::DoNotOptimize(ok);
  }
  // Passes times the text's length, which lets the library report bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Load1000)->Unit(benchmark::kMicrosecond);

void BM_Save1000(benchmark::State& state) {
  const LotteryDatabase db = thousandDraws();
  for (auto _ : state) {
    std::string text = FormatLotFile(db);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Save1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace numira
