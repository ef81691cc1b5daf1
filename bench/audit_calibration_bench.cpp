// The audit's calibration: over 10,000 simulated fair 6/49 histories of 1,000 draws, each test's
// false-alarm rate at 5 % and the verdict's; over 10,000 histories with one number 20 % and
// 30 % more likely, the share the equal-frequency test and the verdict find, beside the power
// line's figure. One run (about half a minute); the figures are the counters, in percent.
//   build-bench/bench/numira_bench --benchmark_filter=Calibration
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "statistics/audit.h"
#include "statistics/detection_power.h"
#include "statistics/fair_draw_generator.h"

namespace numira {
namespace {

constexpr int kDraws = 1000;
constexpr int kHistories = 10000;
constexpr int kReference = 40000;  // fair histories behind the simulated p-values

// A history's draws; number 1 in a draw with chance chance (the others a fair draw of the
// rest) when chance >= 0.
DrawHistory Simulated(std::mt19937_64& engine, double chance) {
  static FairDrawGenerator all(6, 49);
  static FairDrawGenerator withOne(5, 48);
  static FairDrawGenerator withoutOne(6, 48);
  DrawHistory history;
  history.shape = {kDraws, 6, 49, true};
  for (int r = 0; r < kDraws; ++r) {
    DrawNumbers d;
    const auto add = [&](int v) {
      d.values[d.size++] = static_cast<int8_t>(v);
      d.mask |= uint64_t{1} << v;
    };
    if (chance < 0.0) {
      const auto& v = all.next(engine);
      for (int j = 0; j < 6; ++j) add(v[j]);
    } else if (static_cast<double>(engine() >> 11) * 0x1p-53 < chance) {
      const auto& v = withOne.next(engine);
      add(1);
      for (int j = 0; j < 5; ++j) add(v[j] + 1);
    } else {
      const auto& v = withoutOne.next(engine);
      for (int j = 0; j < 6; ++j) add(v[j] + 1);
    }
    d.regular = true;
    history.draws.push_back(d);
  }
  return history;
}

// The extremes and the longest absence of fair histories, sorted, for the simulated tests'
// p-values: the share of the reference at least (at most) as far out, the history counted in.
struct Reference {
  std::vector<int> most, least, longest;
  static double AtLeast(const std::vector<int>& sorted, double x) {
    const auto n = sorted.end() - std::lower_bound(sorted.begin(), sorted.end(), x);
    return (1.0 + static_cast<double>(n)) / (1.0 + static_cast<double>(sorted.size()));
  }
  static double AtMost(const std::vector<int>& sorted, double x) {
    const auto n = std::upper_bound(sorted.begin(), sorted.end(), x) - sorted.begin();
    return (1.0 + static_cast<double>(n)) / (1.0 + static_cast<double>(sorted.size()));
  }
};

Reference MakeReference(std::mt19937_64& engine) {
  Reference ref;
  for (int h = 0; h < kReference; ++h) {
    const Audit a = ComputeAudit(Simulated(engine, -1.0));
    ref.most.push_back(static_cast<int>(a.test(AuditTestId::MostDrawn).statistic));
    ref.least.push_back(static_cast<int>(a.test(AuditTestId::LeastDrawn).statistic));
    ref.longest.push_back(static_cast<int>(a.test(AuditTestId::LongestAbsence).statistic));
  }
  std::sort(ref.most.begin(), ref.most.end());
  std::sort(ref.least.begin(), ref.least.end());
  std::sort(ref.longest.begin(), ref.longest.end());
  return ref;
}

void FillSimulated(Audit& audit, const Reference& ref) {
  const auto fill = [&](AuditTestId id, const std::vector<int>& sorted) {
    AuditTest& t = audit.tests[static_cast<size_t>(id)];
    t.pLower = Reference::AtMost(sorted, t.statistic);
    t.pUpper = Reference::AtLeast(sorted, t.statistic);
    t.pTwoSided = std::min(1.0, 2.0 * std::min(t.pLower, t.pUpper));
    t.p = t.tail == Tail::Upper ? t.pUpper : t.tail == Tail::Lower ? t.pLower : t.pTwoSided;
    t.state = TestState::Done;
  };
  fill(AuditTestId::MostDrawn, ref.most);
  fill(AuditTestId::LeastDrawn, ref.least);
  fill(AuditTestId::LongestAbsence, ref.longest);
  UpdateVerdict(audit);
}

constexpr const char* kShort[] = {"equal",  "most",   "least",  "odd",   "low",
                                  "repeat", "gaps",   "absent", "pairs", "summean",
                                  "sumsd",  "consec", "half1",  "half2", "change"};

void BM_AuditCalibration(benchmark::State& state) {
  for (auto _ : state) {
    std::mt19937_64 engine(20020101);
    const Reference ref = MakeReference(engine);
    std::vector<int> alarms(std::size(kShort), 0);
    int verdicts = 0;
    for (int h = 0; h < kHistories; ++h) {
      Audit a = ComputeAudit(Simulated(engine, -1.0));
      FillSimulated(a, ref);
      for (const AuditTest& t : a.tests)
        if (t.state == TestState::Done && t.p < 0.05) ++alarms[static_cast<size_t>(t.id)];
      verdicts += a.verdict.rejected;
    }
    for (size_t i = 0; i < alarms.size(); ++i)
      state.counters[std::string("far_") + kShort[i]] = 100.0 * alarms[i] / kHistories;
    state.counters["far_verdict"] = 100.0 * verdicts / kHistories;
    for (const double increase : {0.2, 0.3}) {
      int found = 0;
      int rejected = 0;
      for (int h = 0; h < kHistories; ++h) {
        Audit a = ComputeAudit(Simulated(engine, (1.0 + increase) * 6 / 49));
        FillSimulated(a, ref);
        found += a.test(AuditTestId::EqualFrequency).p < 0.05;
        rejected += a.verdict.rejected;
      }
      const std::string tag = increase < 0.25 ? "20" : "30";
      state.counters["power" + tag + "_line"] =
          100.0 * EqualFrequencyPower(kDraws, 6, 49, increase, 0.05);
      state.counters["power" + tag + "_sim"] = 100.0 * found / kHistories;
      state.counters["power" + tag + "_verdict"] = 100.0 * rejected / kHistories;
    }
  }
}
BENCHMARK(BM_AuditCalibration)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace numira
