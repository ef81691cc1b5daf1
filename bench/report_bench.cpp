// The printed report of 1000 draws into an in-memory printer.
#include <benchmark/benchmark.h>

#include "core/print_database.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/platform/printer.h"

namespace numira {
namespace {

void BM_Report1000(benchmark::State& state) {
  LotteryDatabase db;
  db.recordCount = 1000;
  // The benchmark's argument, 6 or 10, sets the picks per draw; the records hold ten numbers
  // either way, so both runs start from the same draws.
  db.picksPerDraw = static_cast<int16_t>(state.range(0));
  db.highestNumber = 60;
  db.lotteryTitle = "Bench";
  for (int r = 1; r <= 1000; ++r) {
    db.records[r].drawDate = "01-07-1995";
    for (int p = 1; p <= 10; ++p)
      db.records[r].numbers[p] = static_cast<int16_t>((r * 7 + p * 11) % 60 + 1);
  }
  // Counts are filled in directly, 3 to 180, not tallied from the draws above.
  for (int n = 1; n <= 60; ++n) db.numberCounts[n].count = static_cast<int16_t>(n * 3);
  for (auto _ : state) {
    // A new port and printer per pass keep earlier jobs from piling up.
    tk::MemoryPrinterPort port;
    tk::Printer printer(port);
    PrintDatabaseReport(db, 59, printer);
    printer.newPage();
    printer.endDoc();
    benchmark::DoNotOptimize(port.jobs());
  }
}
BENCHMARK(BM_Report1000)->Arg(6)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace numira
