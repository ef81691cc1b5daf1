// Wheels: the time to reach the target sizes (the search against a steady clock, one core),
// the greedy start, and the proofs. Sizes and times are reported as counters.
#include <benchmark/benchmark.h>

#include <chrono>

#include "wheel/wheel_fixture.h"
#include "wheel/wheel_proof.h"
#include "wheel/wheel_search.h"

namespace numira::wheel {
namespace {

using test::PoolOf;

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Searches until the wheel has at most target tickets or the seconds are up: the counters give
// the size reached, the seconds it took and the steps.
void BM_Cover(benchmark::State& state, int v, int k, int m, int t, size_t target, double seconds) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    WheelSearch search(PoolOf(v, k, m, t), 1);
    double reached = -1;
    while (Since(start) < seconds) {
      if (search.built() && search.best().size() <= target) {
        reached = Since(start);
        break;
      }
      if (!search.run(5'000)) break;
    }
    if (reached < 0 && search.best().size() <= target) reached = Since(start);
    state.counters["size"] = static_cast<double>(search.best().size());
    state.counters["target"] = static_cast<double>(target);
    state.counters["seconds_to_target"] = reached;
    state.counters["steps"] = static_cast<double>(search.steps());
  }
}

BENCHMARK_CAPTURE(BM_Cover, 10_6_4_to20, 10, 6, 4, 4, size_t{20}, 5.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cover, 12_6_3_to15, 12, 6, 3, 3, size_t{15}, 5.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cover, 12_6_4_to41, 12, 6, 4, 4, size_t{41}, 5.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cover, 15_6_4_to126, 15, 6, 4, 4, size_t{126}, 60.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cover, 20_6_3_to77, 20, 6, 3, 3, size_t{77}, 60.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cover, 20_6_4_to477, 20, 6, 4, 4, size_t{477}, 60.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The whole minute: the size reached beside the best known (117, 71 and 382).
BENCHMARK_CAPTURE(BM_Cover, 15_6_4_minute, 15, 6, 4, 4, size_t{0}, 60.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cover, 20_6_3_minute, 20, 6, 3, 3, size_t{0}, 60.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Cover, 20_6_4_minute, 20, 6, 4, 4, size_t{0}, 60.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_Greedy_20_6_4(benchmark::State& state) {
  const WheelRequest r = PoolOf(20, 6, 4, 4);
  size_t size = 0;
  for (auto _ : state) {
    WheelSearch search(r, 1);
    search.build();
    size = search.best().size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["size"] = static_cast<double>(size);
}
BENCHMARK(BM_Greedy_20_6_4)->Unit(benchmark::kMillisecond);

// The greedy wheel: larger than any the search keeps, so the slowest to prove.
std::vector<std::vector<int>> GreedyWheel(const WheelRequest& r) {
  WheelSearch search(r, 1);
  search.build();
  return search.bestTickets();
}

// The proof of a wheel, the greedy one.
void BM_Proof(benchmark::State& state, int v, int k, int m, int t) {
  const WheelRequest r = PoolOf(v, k, m, t);
  const auto tickets = GreedyWheel(r);
  for (auto _ : state) {
    WheelProof proof = ProveWheel(r, tickets);
    if (!proof.proved) state.SkipWithError("not proved");
    benchmark::DoNotOptimize(proof);
  }
  state.counters["tickets"] = static_cast<double>(tickets.size());
}
BENCHMARK_CAPTURE(BM_Proof, 20_6_4, 20, 6, 4, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Proof, 30_6_5, 30, 6, 5, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Proof, 36_6_3if5, 36, 6, 5, 3)->Unit(benchmark::kMillisecond);

void BM_WinsTable_20_6_4(benchmark::State& state) {
  const WheelRequest r = PoolOf(20, 6, 4, 4);
  const auto tickets = GreedyWheel(r);
  for (auto _ : state) benchmark::DoNotOptimize(WinsTable(r, tickets));
}
BENCHMARK(BM_WinsTable_20_6_4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numira::wheel
