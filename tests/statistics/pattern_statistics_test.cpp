/*
 * Checks the figures on odd and low numbers, sums and consecutive numbers in a draw history
 * against values worked out independently. ComputePatternStatistics is tried on a tiny history
 * countable by hand, on a thousand generated draws and on shapes with nothing to test.
 * TestPooledCells, which merges cells until each group expects at least five draws and then fills
 * in the chi-square result, is also tested alone on hand-made cells.
 */
#include "statistics/pattern_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "statistics_fixture.h"

namespace numira {
namespace {

using test::Draws;
using test::MakeDatabase;

TEST(PatternStatistics, TwoOfFourByHand) {
  const auto db = MakeDatabase(2, 4, {{1, 2}, {1, 3}, {2, 4}, {3, 4}});
  const PatternStatistics s = ComputePatternStatistics(*db);
  EXPECT_EQ(s.drawsUsed, 4);
  // Odd numbers 1 and 3: P(0) = 1/6, P(1) = 4/6, P(2) = 1/6.
  ASSERT_EQ(s.odd.cells.size(), 3u);
  EXPECT_EQ(s.odd.marked, 2);
  const int observed[] = {1, 2, 1};
  const double expected[] = {4.0 / 6, 16.0 / 6, 4.0 / 6};
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(s.odd.cells[j].observed, observed[j]) << j;
    EXPECT_NEAR(s.odd.cells[j].expected, expected[j], 1e-12) << j;
    // Low numbers 1 and 2 happen to give the same table.
    EXPECT_EQ(s.low.cells[j].observed, observed[j]) << j;
  }
  // The cells expect only 4 draws in all, which cannot make even one group of 5.
  EXPECT_EQ(s.odd.status, PatternTestStatus::TooFewDraws);
  // Sums 3, 4, 6, 7.
  EXPECT_DOUBLE_EQ(s.sum.mean, 5.0);
  EXPECT_TRUE(s.sum.sdKnown);
  // The squared distances from the mean are 4 + 1 + 1 + 4 = 10, divided by one less than the 4
  // draws. The fair variance is 2 * 2 * 5 / 12 = 5 / 3.
  EXPECT_NEAR(s.sum.sd, std::sqrt(10.0 / 3), 1e-12);
  EXPECT_DOUBLE_EQ(s.sum.fairMean, 5.0);
  EXPECT_NEAR(s.sum.fairSd, std::sqrt(5.0 / 3), 1e-12);
  // {1, 2} and {3, 4}; a fair draw: 1 - C(3, 2) / C(4, 2).
  EXPECT_EQ(s.consecutive.draws, 2);
  EXPECT_DOUBLE_EQ(s.consecutive.share, 0.5);
  EXPECT_NEAR(s.consecutive.fairShare, 0.5, 1e-15);
}

TEST(PatternStatistics, SixOfFortyNineMatchesPublishedFigures) {
  const auto db = MakeDatabase(6, 49, test::RandomDraws(6, 49, 1000));
  const PatternStatistics s = ComputePatternStatistics(*db);
  EXPECT_EQ(s.drawsUsed, 1000);
  EXPECT_EQ(s.odd.marked, 25);
  EXPECT_EQ(s.low.marked, 24);
  // Three odd and three even numbers can be chosen in C(25, 3) * C(24, 3) = 2300 * 2024 of the
  // C(49, 6) ways.
  EXPECT_NEAR(s.odd.cells[3].probability, 2300.0 * 2024 / 13983816, 1e-12);
  for (const PatternTest* t : {&s.odd, &s.low}) {
    const int observed =
        std::accumulate(t->cells.begin(), t->cells.end(), 0,
                        [](int a, const PatternCell& c) { return a + c.observed; });
    double expected = 0;
    for (const PatternCell& c : t->cells) expected += c.expected;
    EXPECT_EQ(observed, 1000);
    EXPECT_NEAR(expected, 1000.0, 1e-9);
    EXPECT_EQ(t->status, PatternTestStatus::Tested);
    // Even the rarest cell, no odd number, expects 1000 * 134596 / 13983816 = 9.6 draws.
    EXPECT_GE(t->groups, 5);
    EXPECT_EQ(t->degreesOfFreedom, t->groups - 1);
  }
  EXPECT_DOUBLE_EQ(s.sum.fairMean, 150.0);
  EXPECT_NEAR(s.sum.fairSd, std::sqrt(1075.0), 1e-12);
  EXPECT_NEAR(s.consecutive.fairShare, 0.4951984494075151, 1e-14);
  // The generator is fair: the observed figures stay near the expected ones.
  EXPECT_NEAR(s.sum.mean, 150.0, 4 * std::sqrt(1075.0 / 1000));
  EXPECT_NEAR(s.consecutive.share, 0.495, 0.05);
}

TEST(PatternStatistics, PoolsCellsUntilEachExpectsFive) {
  struct Case {
    std::vector<double> expected;
    std::vector<int> observed;
    PatternTestStatus status;
    int groups;
    double chiSquare;
  };
  const Case cases[] = {
      // (0 + 6 | 5), (9 | 10), (5 + 0 | 5): 1/5 + 1/10 + 0.
      {{1, 4, 10, 4, 1}, {0, 6, 9, 5, 0}, PatternTestStatus::Tested, 3, 0.3},
      // A short last group joins the one before: one group, no test.
      {{2, 10, 3}, {1, 12, 2}, PatternTestStatus::TooFewDraws, 1, 0.0},
      // Impossible cells join their neighbours: (4 | 6), (8 | 6).
      {{0, 6, 6, 0}, {0, 4, 8, 0}, PatternTestStatus::Tested, 2, 4.0 / 3},
      // Too few draws for even one group.
      {{1, 2, 1}, {1, 2, 1}, PatternTestStatus::TooFewDraws, 0, 0.0},
      // Only one value can happen.
      {{0, 20, 0}, {0, 20, 0}, PatternTestStatus::NothingToTest, 0, 0.0},
  };
  for (const Case& c : cases) {
    PatternTest t;
    double total = 0;
    for (const double e : c.expected) total += e;
    for (size_t j = 0; j < c.expected.size(); ++j) {
      // The probability is derived from the expected counts only to complete the cell; the checks
      // below concern the pooling.
      t.cells.push_back(PatternCell{static_cast<int>(j), total > 0 ? c.expected[j] / total : 0,
                                    c.observed[j], c.expected[j]});
    }
    TestPooledCells(t);
    SCOPED_TRACE(testing::PrintToString(c.expected));
    EXPECT_EQ(t.status, c.status);
    EXPECT_EQ(t.groups, c.groups);
    EXPECT_NEAR(t.chiSquare, c.chiSquare, 1e-12);
    if (c.status == PatternTestStatus::Tested) {
      EXPECT_EQ(t.degreesOfFreedom, c.groups - 1);
      // With 2 degrees of freedom the upper tail of chi-square is exp(-x / 2), so 0.3 gives
      // exp(-0.15) with no table needed.
      if (c.groups == 3) EXPECT_NEAR(t.pValue, std::exp(-0.15), 1e-12);
    }
  }
}

// Only {1, 2, 3} and {4, 5, 6} are regular. The others repeat a number, hold a 0, or have five
// entries where three belong. The mean sum (6 + 15) / 2 = 10.5 confirms which two were kept.
TEST(PatternStatistics, LeavesOutIrregularDrawsAndDegenerateShapes) {
  const Draws draws = {{1, 1, 2}, {1, 2, 0}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6, 0, 7}};
  const PatternStatistics s = ComputePatternStatistics(*MakeDatabase(3, 9, draws));
  EXPECT_EQ(s.drawsUsed, 2);
  EXPECT_EQ(s.consecutive.draws, 2);
  EXPECT_DOUBLE_EQ(s.sum.mean, 10.5);

  // 6 of 6: every draw has 3 odd and 3 low numbers and always consecutive ones.
  const PatternStatistics all =
      ComputePatternStatistics(*MakeDatabase(6, 6, Draws(9, {1, 2, 3, 4, 5, 6})));
  EXPECT_EQ(all.odd.status, PatternTestStatus::NothingToTest);
  EXPECT_EQ(all.low.status, PatternTestStatus::NothingToTest);
  EXPECT_DOUBLE_EQ(all.consecutive.fairShare, 1.0);
  EXPECT_DOUBLE_EQ(all.sum.fairSd, 0.0);
  // 1 of 1: no low number; one draw gives no spread.
  const PatternStatistics one = ComputePatternStatistics(*MakeDatabase(1, 1, Draws(1, {1})));
  EXPECT_EQ(one.low.marked, 0);
  EXPECT_EQ(one.low.status, PatternTestStatus::NothingToTest);
  // The spread divides by the number of draws less one, which is 0 here, so it has to be marked as
  // unknown.
  EXPECT_FALSE(one.sum.sdKnown);
  EXPECT_DOUBLE_EQ(one.consecutive.fairShare, 0.0);
  // No regular draw at all.
  const PatternStatistics none = ComputePatternStatistics(*MakeDatabase(2, 9, Draws(3, {4, 4})));
  EXPECT_EQ(none.drawsUsed, 0);
  EXPECT_DOUBLE_EQ(none.consecutive.share, 0.0);
  // The shape itself could be tested, so the status speaks of too few draws and not of nothing to
  // test.
  EXPECT_EQ(none.odd.status, PatternTestStatus::TooFewDraws);
}

}  // namespace
}  // namespace numira
