// Ranking the numbers and one Calculate of the picker, without the animation.
#include <benchmark/benchmark.h>

#include "core/shared_routines.h"
#include "core/shared_state.h"
#include "picker/select_numbers.h"

namespace numira {
namespace {

void fillCounts(LotteryDatabase& db) {
  db.recordCount = 1000;
  db.picksPerDraw = 10;
  db.highestNumber = 60;
  // 37 and 61 share no factor, so n from 1 to 60 gives each remainder 1 to 60 once: the counts are
  // 101 to 160 without a tie, for example 137 for number 1 and 113 for number 2.
  for (int n = 1; n <= 60; ++n) db.numberCounts[n].count = static_cast<int16_t>(100 + (n * 37) % 61);
}

void BM_RankNumbers60(benchmark::State& state) {
  SharedState shared;
  fillCounts(shared.database);
  for (auto _ : state) {
    // Set again on each pass, so that every ranking starts in the same mode.
    shared.state.navigationMode = 1;
    RankNumbers(shared.database, shared.state);
    benchmark::DoNotOptimize(shared.database.rankedNumbers);
  }
}
BENCHMARK(BM_RankNumbers60);

void BM_SelectNumbers6x10of60(benchmark::State& state) {
  SharedState shared;
  fillCounts(shared.database);
  shared.picker = PickerSettings{60, 10, 6, SelectionMode::CompleteRange};
  int32_t clock = 4500000;
  // A counter replaces the clock, one higher at each call and running on between passes; the text
  // callback does nothing.
  const SelectionServices services{[&clock] { return clock++; }, [](const std::string&) {}};
  PickMatrix picks{};
  CandidatePool pool{};
  for (auto _ : state) {
    SelectionResult r = SelectNumbers(shared, services, picks, pool);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_SelectNumbers6x10of60);

}  // namespace
}  // namespace numira
