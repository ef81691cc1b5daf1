// The audit of whole histories: what it catches, what it leaves out and why, its simulated
// tests, and a reduced calibration over simulated fair and biased histories.
#include "statistics/audit.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "statistics/detection_power.h"
#include "statistics/extreme_counts.h"
#include "statistics/fair_draw_generator.h"
#include "statistics/pair_law.h"
#include "statistics_fixture.h"

namespace numira {
namespace {

using test::Draws;

// Fair draws, or draws in which number 1 is in a draw with chance chance and the others are a
// fair draw of the rest.
Draws SimulatedDraws(int k, int n, int count, std::mt19937_64& engine, double chance = -1.0) {
  FairDrawGenerator all(k, n);
  FairDrawGenerator withOne(chance < 0.0 ? 1 : k - 1, chance < 0.0 ? 1 : n - 1);
  FairDrawGenerator withoutOne(chance < 0.0 ? 1 : k, chance < 0.0 ? 1 : n - 1);
  Draws draws;
  for (int i = 0; i < count; ++i) {
    std::vector<int> draw;
    if (chance < 0.0) {
      const auto& v = all.next(engine);
      draw.assign(v.begin(), v.begin() + k);
    } else if (static_cast<double>(engine() >> 11) * 0x1p-53 < chance) {
      const auto& v = withOne.next(engine);
      draw.push_back(1);
      for (int j = 0; j < k - 1; ++j) draw.push_back(v[j] + 1);
    } else {
      const auto& v = withoutOne.next(engine);
      for (int j = 0; j < k; ++j) draw.push_back(v[j] + 1);
    }
    draws.push_back(draw);
  }
  return draws;
}

TEST(Audit, CatchesCountsTooEvenAndDrawsThatNeverRepeat) {
  // 490 draws of 6/49 taking the numbers in turn: every number 60 times, no number ever
  // repeated from the draw before, and nearly every draw holding consecutive numbers.
  Draws draws;
  for (int t = 0; t < 490; ++t) {
    std::vector<int> draw;
    for (int j = 0; j < 6; ++j) draw.push_back((6 * t + j) % 49 + 1);
    draws.push_back(draw);
  }
  const Audit audit = ComputeAudit(HistoryOf(6, 49, draws));
  EXPECT_EQ(audit.drawsUsed, 490);
  const AuditTest& even = audit.test(AuditTestId::EqualFrequency);
  ASSERT_EQ(even.state, TestState::Done);
  EXPECT_EQ(even.statistic, 0.0);
  EXPECT_LT(even.pLower, 1e-9);
  EXPECT_EQ(even.pUpper, 1.0);
  EXPECT_LT(even.p, 1e-9);  // judged on both tails
  const AuditTest& repeats = audit.test(AuditTestId::Repeats);
  ASSERT_EQ(repeats.state, TestState::Done);
  EXPECT_EQ(repeats.statistic, 0.0);
  EXPECT_NEAR(repeats.expected, 489 * 36.0 / 49, 1e-9);
  // No repeat in 489 pairs of draws: P(R = 0)^489 exactly, P(R = 0) = C(43, 6) / C(49, 6).
  EXPECT_NEAR(std::log(repeats.pLower), 489 * std::log(6096454.0 / 13983816), 1e-9);
  EXPECT_TRUE(audit.verdict.rejected);
  EXPECT_LT(audit.verdict.smallestHolmP, 1e-100);
}

TEST(Audit, HalvesAndRepeatsByHand) {
  // 1/2: ten draws of 1, then ten of 2. Each half: X² = 10 on 1 df; their change: the shares
  // differ by 1 and -1, over (1/10 + 1/10) (1/2) is 20 on 1 df. The repeats: 18 of 19 pairs,
  // each Bernoulli(1/2): P(S >= 18) = 20 / 2^19.
  Draws draws(10, std::vector<int>{1});
  draws.insert(draws.end(), 10, std::vector<int>{2});
  const Audit audit = ComputeAudit(HistoryOf(1, 2, draws));
  const AuditTest& first = audit.test(AuditTestId::FirstHalf);
  ASSERT_EQ(first.state, TestState::Done);
  EXPECT_NEAR(first.statistic, 10.0, 1e-12);
  EXPECT_NEAR(first.pUpper, std::erfc(std::sqrt(5.0)), 1e-12);
  const AuditTest& change = audit.test(AuditTestId::HalvesChange);
  ASSERT_EQ(change.state, TestState::Done);
  EXPECT_EQ(change.tail, Tail::Upper);
  EXPECT_NEAR(change.statistic, 20.0, 1e-12);
  EXPECT_NEAR(change.p, std::erfc(std::sqrt(10.0)), 1e-15);
  const AuditTest& repeats = audit.test(AuditTestId::Repeats);
  EXPECT_NEAR(repeats.pUpper, 20.0 / 524288, 1e-15);
  EXPECT_EQ(repeats.kind, LawKind::Exact);
  // The extremes of 1-of-N games are exact: some count at least 10 of 20 is certain.
  EXPECT_EQ(audit.test(AuditTestId::MostDrawn).kind, LawKind::Exact);
  EXPECT_NEAR(audit.test(AuditTestId::MostDrawn).pUpper, 1.0, 1e-12);
}

TEST(Audit, SumFiguresAgainstTheExactMomentsOfADrawsSum) {
  // Eight 6/49 draws; a fair draw's sum has variance 1075 and fourth central moment 3231235
  // (every draw's sum counted). mpmath: the mean's z and the sample variance as a scaled
  // chi-square of 7.6856 df.
  const Draws draws = {{1, 2, 3, 4, 5, 6},       {44, 45, 46, 47, 48, 49}, {1, 2, 3, 47, 48, 49},
                       {20, 21, 22, 23, 24, 25}, {7, 14, 21, 28, 35, 42},  {3, 9, 27, 30, 33, 36},
                       {10, 11, 40, 41, 42, 43}, {2, 4, 6, 8, 10, 12}};
  const Audit audit = ComputeAudit(HistoryOf(6, 49, draws));
  const AuditTest& mean = audit.test(AuditTestId::SumMean);
  EXPECT_NEAR(mean.statistic, 1099.0 / 8, 1e-12);
  EXPECT_NEAR(mean.pLower, 0.13805246777357338, 1e-12);
  const AuditTest& spread = audit.test(AuditTestId::SumSpread);
  EXPECT_NEAR(spread.statistic, std::sqrt(6488.267857142857), 1e-9);
  EXPECT_NEAR(spread.expected, std::sqrt(1075.0), 1e-12);
  EXPECT_NEAR(spread.pUpper, 1.4748716202896793e-07, 1e-13);
  EXPECT_NEAR(spread.pLower, 0.999999852512838, 1e-12);
}

TEST(Audit, LeavesOutWhatTheDataCannotTestAndSaysWhy) {
  struct Case {
    int k, n, draws;
    AuditTestId id;
    const char* reason;  // empty: the test is done
  };
  const Case cases[] = {
      {0, 49, 10, AuditTestId::EqualFrequency, "the settings are no k-of-N lottery"},
      {5, 5, 10, AuditTestId::EqualFrequency, "every draw holds every number"},
      {5, 5, 10, AuditTestId::SumSpread, "every draw has the same sum"},
      {5, 5, 10, AuditTestId::Pairs, "every draw holds every pair"},
      {1, 10, 20, AuditTestId::EqualFrequency,
       "each number expects fewer than 5 draws (50 draws needed)"},
      {1, 10, 80, AuditTestId::FirstHalf,
       "each number expects fewer than 5 draws in each half (50 draws needed)"},
      {1, 10, 80, AuditTestId::HalvesChange,
       "each number expects fewer than 5 draws in each half (50 draws needed)"},
      {1, 10, 80, AuditTestId::Pairs, "a draw holds no pair of numbers"},
      {1, 10, 80, AuditTestId::Consecutive, "a draw of one number holds no two numbers"},
      {6, 49, 300, AuditTestId::Pairs, "each pair expects fewer than 5 draws (392 draws needed)"},
      {6, 49, 1, AuditTestId::Repeats, "fewer than two draws"},
      {6, 49, 400, AuditTestId::Pairs, ""},
      {1, 10, 80, AuditTestId::EqualFrequency, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.k) + "/" + std::to_string(c.n) + " " + std::to_string(c.draws));
    std::mt19937_64 engine(7);
    const Draws draws = c.k >= 1 ? SimulatedDraws(c.k, c.n, c.draws, engine) : Draws(c.draws, {1});
    const Audit audit = ComputeAudit(HistoryOf(c.k, c.n, draws));
    const AuditTest& t = audit.test(c.id);
    if (*c.reason == '\0') {
      EXPECT_EQ(t.state, TestState::Done);
    } else {
      EXPECT_EQ(t.state, TestState::LeftOut);
      EXPECT_EQ(t.leftOutBecause, c.reason);
    }
  }
  // With nothing testable there is no verdict against the draw.
  const Audit none = ComputeAudit(HistoryOf(5, 5, Draws(10, {1, 2, 3, 4, 5})));
  EXPECT_EQ(none.verdict.testsJudged, 0);
  EXPECT_FALSE(none.verdict.rejected);
}

TEST(AuditSimulator, FillsThePendingTestsTheSameForAnyThreadCount) {
  std::mt19937_64 engine(49);
  const DrawHistory history = HistoryOf(6, 49, SimulatedDraws(6, 49, 400, engine));
  Audit one = ComputeAudit(history);
  for (const AuditTestId id :
       {AuditTestId::MostDrawn, AuditTestId::LeastDrawn, AuditTestId::LongestAbsence})
    EXPECT_EQ(one.test(id).state, TestState::Pending);
  EXPECT_TRUE(one.verdict.pending);
  Audit two = one;

  AuditSimulator alone(one);
  AuditSimulator shared(two);
  EXPECT_EQ(alone.progress(), 0.0);
  // A slice, then the rest: the figures so far are shown, still pending.
  EXPECT_EQ(alone.step(1), AuditSimulator::kBlock);
  alone.apply(one);
  EXPECT_EQ(one.test(AuditTestId::MostDrawn).state, TestState::Pending);
  EXPECT_EQ(one.test(AuditTestId::MostDrawn).simulatedHistories, AuditSimulator::kBlock);
  for (double before = alone.progress(); !alone.done(); before = alone.progress()) {
    alone.step(1000);
    EXPECT_GE(alone.progress(), before);
  }
  while (!shared.done()) shared.step(1000, 3);
  EXPECT_EQ(alone.progress(), 1.0);
  EXPECT_EQ(alone.step(1000), 0);
  alone.apply(one);
  shared.apply(two);
  EXPECT_EQ(alone.histories(), shared.histories());
  EXPECT_GE(alone.histories(), 2000);
  for (const AuditTestId id :
       {AuditTestId::MostDrawn, AuditTestId::LeastDrawn, AuditTestId::LongestAbsence}) {
    const AuditTest& a = one.test(id);
    EXPECT_EQ(a.state, TestState::Done);
    EXPECT_EQ(a.pLower, two.test(id).pLower);
    EXPECT_EQ(a.pUpper, two.test(id).pUpper);
    EXPECT_EQ(a.law, "simulated, " + std::to_string(alone.histories()) + " fair histories");
  }
  EXPECT_FALSE(one.verdict.pending);
  EXPECT_EQ(one.verdict.testsJudged, 15);
}

TEST(AuditSimulator, AgreesWithTheExactLawOfTheExtremes) {
  // 2/5 over 12 draws has an exact law; simulated instead, each chance must come within the
  // simulation's margin (0.5 points at 95 %, so 1 point is about four standard errors).
  for (const uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937_64 engine(seed);
    const DrawHistory history = HistoryOf(2, 5, SimulatedDraws(2, 5, 12, engine));
    Audit audit = ComputeAudit(history);
    AuditTest& most = audit.tests[static_cast<size_t>(AuditTestId::MostDrawn)];
    AuditTest& least = audit.tests[static_cast<size_t>(AuditTestId::LeastDrawn)];
    ASSERT_EQ(most.kind, LawKind::Exact);
    const AuditTest exactMost = most;
    const AuditTest exactLeast = least;
    for (AuditTest* t : {&most, &least}) {
      t->kind = LawKind::Simulated;
      t->state = TestState::Pending;
    }
    AuditSimulator simulator(audit);
    while (!simulator.done()) simulator.step(5000, 2);
    simulator.apply(audit);
    EXPECT_NEAR(most.pUpper, exactMost.pUpper, 0.01);
    EXPECT_NEAR(most.pLower, exactMost.pLower, 0.01);
    EXPECT_NEAR(least.pLower, exactLeast.pLower, 0.01);
    EXPECT_NEAR(least.pUpper, exactLeast.pUpper, 0.01);
  }
}

TEST(AuditCalibration, FairHistoriesRaiseFewFalseAlarms) {
  // 300 fair histories (the 10,000-history run is a benchmark) of two games: each test's
  // false-alarm rate at 5 % within about three standard errors (1.3 points), the verdict's at
  // most 5 % plus that; and the pair statistic's mean and spread those of its weighted
  // chi-square law.
  struct Game {
    int k, n, draws;
  };
  for (const Game game : {Game{6, 49, 1000}, Game{5, 35, 500}}) {
    SCOPED_TRACE(std::to_string(game.k) + "/" + std::to_string(game.n));
    constexpr int kHistories = 300;
    std::mt19937_64 engine(2002);
    std::vector<int> alarms(15, 0);
    int verdicts = 0;
    double pairSum = 0.0;
    double pairSquares = 0.0;
    for (int h = 0; h < kHistories; ++h) {
      const Audit audit = ComputeAudit(
          HistoryOf(game.k, game.n, SimulatedDraws(game.k, game.n, game.draws, engine)));
      for (const AuditTest& t : audit.tests)
        if (t.state == TestState::Done && t.p < 0.05) ++alarms[static_cast<size_t>(t.id)];
      verdicts += audit.verdict.rejected;
      const double x = audit.test(AuditTestId::Pairs).statistic;
      pairSum += x;
      pairSquares += x * x;
    }
    for (int id = 0; id < 15; ++id) {
      if (id == static_cast<int>(AuditTestId::MostDrawn) ||
          id == static_cast<int>(AuditTestId::LeastDrawn) ||
          id == static_cast<int>(AuditTestId::LongestAbsence))
        continue;  // simulated: valid by construction, calibrated in the benchmark
      SCOPED_TRACE(id);
      const double rate = static_cast<double>(alarms[static_cast<size_t>(id)]) / kHistories;
      EXPECT_GT(rate, 0.01);
      EXPECT_LT(rate, 0.09);
    }
    EXPECT_LT(static_cast<double>(verdicts) / kHistories, 0.09);
    const WeightedChiSquareLaw law = PairStatisticLaw(game.k, game.n);
    const double mean = pairSum / kHistories;
    const double sd = std::sqrt(pairSquares / kHistories - mean * mean);
    const double lawSd = std::sqrt(
        2.0 * (law.weight1 * law.weight1 * law.df1 + law.weight2 * law.weight2 * law.df2));
    EXPECT_NEAR(mean, law.mean(), 4.0 * lawSd / std::sqrt(kHistories));
    EXPECT_NEAR(sd, lawSd, 0.2 * lawSd);
  }
}

TEST(FairDrawGenerator, EveryDrawEquallyLikely) {
  // 2/4 and 3/5: each of the 6 (10) draws 10,000 times expected; both ways of drawing within
  // four standard deviations, and always k different numbers from 1 to N.
  struct Game {
    int k, n, subsets;
  };
  for (const Game game : {Game{2, 4, 6}, Game{3, 5, 10}}) {
    SCOPED_TRACE(game.n);
    FairDrawGenerator generator(game.k, game.n);
    std::mt19937_64 engine(5);
    std::vector<int> byList(64, 0);
    std::vector<int> bySet(64, 0);
    const int draws = 10000 * game.subsets;
    for (int i = 0; i < draws; ++i) {
      const auto& values = generator.next(engine);
      uint64_t mask = 0;
      for (int j = 0; j < game.k; ++j) mask |= uint64_t{1} << values[j];
      const uint64_t set = generator.nextMask(engine);
      ASSERT_EQ(std::popcount(mask), game.k);
      ASSERT_EQ(std::popcount(set), game.k);
      ASSERT_EQ((mask | set) & ~(((uint64_t{2} << game.n) - 1) & ~uint64_t{1}), 0u);
      ++byList[mask >> 1];
      ++bySet[set >> 1];
    }
    int seen = 0;
    for (int m = 0; m < 64; ++m) {
      if (byList[m] == 0 && bySet[m] == 0) continue;
      ++seen;
      const double sd = std::sqrt(10000.0 * (1.0 - 1.0 / game.subsets));
      EXPECT_NEAR(byList[m], 10000, 4 * sd) << m;
      EXPECT_NEAR(bySet[m], 10000, 4 * sd) << m;
    }
    EXPECT_EQ(seen, game.subsets);
  }
}

TEST(AuditCalibration, PowerAgainstOneNumberThirtyPercentMoreLikely) {
  // 300 histories of 1,000 draws with number 1 in a draw 1.3 times as often: the share the
  // equal-frequency test finds matches the power line's figure within about three standard
  // errors (2.4 points).
  constexpr int kHistories = 300;
  std::mt19937_64 engine(1961);
  int found = 0;
  for (int h = 0; h < kHistories; ++h) {
    const Audit audit =
        ComputeAudit(HistoryOf(6, 49, SimulatedDraws(6, 49, 1000, engine, 1.3 * 6 / 49)));
    found += audit.test(AuditTestId::EqualFrequency).p < 0.05;
  }
  const double power = EqualFrequencyPower(1000, 6, 49, 0.3, 0.05);
  EXPECT_NEAR(static_cast<double>(found) / kHistories, power, 0.075);
}

}  // namespace
}  // namespace numira
