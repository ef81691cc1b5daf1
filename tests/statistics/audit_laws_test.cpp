// The laws behind the audit's tests, against values computed independently: eigenvalues of the
// pair counts' covariance, every history of small games enumerated, exact fractions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "statistics/absence_law.h"
#include "statistics/audit.h"
#include "statistics/detection_power.h"
#include "statistics/extreme_counts.h"
#include "statistics/pair_law.h"
#include "statistics/repeat_law.h"

namespace numira {
namespace {

TEST(PairStatisticLaw, WeightsAreTheEigenvaluesOfThePairCovariance) {
  // The eigenvalues of the covariance of a draw's pair indicators over q2, by a numerical
  // eigen-decomposition of the full matrix (k/N = 3/7, 4/8, 2/6), and the published 6/49 law.
  struct Case {
    int k, n;
    double w1;
    int df1;
    double w2;
    int df2;
  };
  const Case cases[] = {
      {3, 7, 1.6, 6, 0.6, 14},
      {4, 8, 2.0, 7, 0.4, 20},
      {2, 6, 1.0, 5, 1.0, 9},
      {6, 49, 4.574468085106383, 48, 0.8353376503237743, 1127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.k) + "/" + std::to_string(c.n));
    const WeightedChiSquareLaw law = PairStatisticLaw(c.k, c.n);
    EXPECT_NEAR(law.weight1, c.w1, 1e-12);
    EXPECT_EQ(law.df1, c.df1);
    EXPECT_NEAR(law.weight2, c.w2, 1e-12);
    EXPECT_EQ(law.df2, c.df2);
  }
  // A draw of one number holds no pair.
  EXPECT_EQ(PairStatisticLaw(1, 10).mean(), 0.0);
}

TEST(PairStatisticLaw, TailsMatchAHighPrecisionIntegral) {
  // mpmath at 30 digits by another route: w1 chi2(48) is w2 chi2(48 + 2J) for J negative
  // binomial, so the law is a mixture of w2 chi2(1175 + 2j).
  const WeightedChiSquareLaw law = PairStatisticLaw(6, 49);
  struct Case {
    double x, lower, upper;
  };
  const Case cases[] = {
      {1000.0, 0.001759603382641938, 0.9982403966173581},
      {1161.0, 0.5129638787009135, 0.4870361212990865},
      {1300.0, 0.9859549764056069, 0.0140450235943931},
      {1450.0, 0.9999873298255799, 1.267017442013556e-5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const TailChances t = WeightedChiSquareTails(law, c.x);
    EXPECT_NEAR(t.lower, c.lower, 1e-8 + 1e-6 * c.lower);
    EXPECT_NEAR(t.upper, c.upper, 1e-8 + 1e-6 * c.upper);
  }
  // One term alone is a scaled chi-square.
  const WeightedChiSquareLaw single{2.0, 3, 0.0, 0};
  EXPECT_NEAR(WeightedChiSquareTails(single, 2.0 * 7.814727903251178).upper, 0.05, 1e-12);
}

TEST(ExactExtremeLaw, MatchesEveryHistoryOfSmallGames) {
  // All (C(N, k))^D histories enumerated with exact fractions: P(max >= most), P(max <= most),
  // P(min <= least), P(min >= least). 1/3 is multinomial, 4/5 goes through the left-out number,
  // the others through the walk over the counts' multisets.
  struct Case {
    int k, n, draws, most, least;
    double mostAtLeast, mostAtMost, leastAtMost, leastAtLeast;
  };
  const Case cases[] = {
      {1, 3, 15, 8, 3, 0.264694795220291, 0.9075162310272135, 0.5893843342911066,
       0.7643060199637506},
      {2, 4, 6, 5, 1, 0.4180812757201646, 0.9376286008230452, 0.4180812757201646,
       0.9376286008230452},
      {3, 5, 5, 4, 2, 0.9796, 0.6354, 0.9796, 0.5874},
      {4, 5, 8, 8, 5, 0.67744, 1.0, 0.83872, 0.720384},
      {2, 5, 7, 5, 1, 0.451165, 0.906234, 0.66589, 0.862218},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.k) + "/" + std::to_string(c.n));
    const auto law = ExactExtremeLaw(c.draws, c.k, c.n, c.most, c.least);
    ASSERT_TRUE(law.has_value());
    EXPECT_NEAR(law->mostAtLeast, c.mostAtLeast, 1e-12);
    EXPECT_NEAR(law->mostAtMost, c.mostAtMost, 1e-12);
    EXPECT_NEAR(law->leastAtMost, c.leastAtMost, 1e-12);
    EXPECT_NEAR(law->leastAtLeast, c.leastAtLeast, 1e-12);
  }
  // 6/49 over 1,000 draws is left to simulation.
  EXPECT_FALSE(ExactExtremeLaw(1000, 6, 49, 150, 95).has_value());
}

TEST(ExactExtremeLaw, OneOfTenOverAThousandDraws) {
  // 1/10: the chance that some number is drawn 130 times or more in 1,000 draws, from the
  // multinomial by mpmath at 50 digits.
  const auto law = ExactExtremeLaw(1000, 1, 10, 130, 70);
  ASSERT_TRUE(law.has_value());
  EXPECT_NEAR(law->mostAtLeast, 0.013395835338706278, 1e-9);
  EXPECT_NEAR(law->leastAtMost, 0.005741080464277428, 1e-9);
}

TEST(RepeatLaw, ExactForShortHistoriesAndSaddlepointForLong) {
  // Exact fractions: 3 pairs of 6/49 draws, 20 pairs of 3/10 draws.
  struct Case {
    int pairs, k, n;
    long total;
    double lower, upper;
  };
  const Case cases[] = {
      {3, 6, 49, 0, 0.0828618835591115, 1.0},
      {3, 6, 49, 1, 0.3183640789376389, 1.0 - 0.0828618835591115},
      {20, 3, 10, 10, 0.006729922760551477, 0.9976064087730214},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    const RepeatTails r = RepeatTotalTails(c.pairs, c.k, c.n, c.total);
    EXPECT_TRUE(r.exact);
    EXPECT_NEAR(r.tails.lower, c.lower, 1e-12);
    EXPECT_NEAR(r.tails.upper, c.upper, 1e-12);
  }
  EXPECT_NEAR(RepeatTotalTails(3, 6, 49, 4).tails.upper, 0.15951043083498334, 1e-12);
  EXPECT_NEAR(RepeatTotalTails(20, 3, 10, 25).tails.upper, 0.019998967746976598, 1e-12);

  // 999 pairs of 6/49 draws: the saddlepoint against the exact convolution, over both tails
  // (mean 734), to a relative 0.2 % even where the chance is 1e-9.
  for (const long total : {0L, 600L, 680L, 720L, 734L, 735L, 760L, 800L, 880L, 5994L}) {
    SCOPED_TRACE(total);
    const RepeatTails approx = RepeatTotalTails(999, 6, 49, total);
    const TailChances exact = ExactRepeatTotalTails(999, 6, 49, total);
    EXPECT_FALSE(approx.exact);
    EXPECT_NEAR(approx.tails.lower, exact.lower, 2e-3 * exact.lower + 1e-300);
    EXPECT_NEAR(approx.tails.upper, exact.upper, 2e-3 * exact.upper + 1e-300);
  }
}

TEST(CompleteAbsenceLaw, MatchesEveryHistoryOfSmallGames) {
  // The lengths of all complete absences over every history, enumerated.
  struct Case {
    int k, n, draws;
    std::vector<double> chances;
  };
  const Case cases[] = {
      {1,
       3,
       6,
       {0.510718789407314, 0.2723833543505675, 0.13619167717528374, 0.0605296343001261,
        0.0201765447667087}},
      {2,
       5,
       6,
       {0.5529994691205097, 0.26543974517784463, 0.11944788533003008, 0.04777915413201203,
        0.01433374623960361}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const std::vector<double> law = CompleteAbsenceLaw(c.draws, static_cast<double>(c.k) / c.n);
    ASSERT_EQ(law.size(), c.chances.size());
    for (size_t g = 0; g < law.size(); ++g) EXPECT_NEAR(law[g], c.chances[g], 1e-12);
  }
  EXPECT_TRUE(CompleteAbsenceLaw(1, 0.5).empty());
  EXPECT_TRUE(CompleteAbsenceLaw(10, 1.0).empty());
}

TEST(EqualFrequencyPower, NoncentralChiSquareAsJudgedOnBothTails) {
  // mpmath: the Poisson mixture of central chi-squares beyond the 2.5 % points of chi2(N - 1).
  struct Case {
    int draws, k, n;
    double increase, power;
  };
  const Case cases[] = {
      {1000, 6, 49, 0.2, 0.09309911869863327},
      {1000, 6, 49, 0.3, 0.23291725717473566},
      {500, 5, 35, 0.3, 0.14912230392210937},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.increase);
    EXPECT_NEAR(EqualFrequencyPower(c.draws, c.k, c.n, c.increase, 0.05), c.power, 1e-9);
  }
  EXPECT_NEAR(EqualFrequencyPower(1000, 6, 49, 0.0, 0.05), 0.05, 1e-12);
}

TEST(Holm, AdjustsInStepsAndKeepsTheOrder) {
  // By hand: sorted 0.005, 0.01, 0.03, 0.04 times 4, 3, 2, 1 is 0.02, 0.03, 0.06, 0.04, made
  // non-decreasing: 0.02, 0.03, 0.06, 0.06.
  const std::vector<double> adjusted = HolmAdjusted({0.01, 0.04, 0.03, 0.005});
  const std::vector<double> expected = {0.03, 0.06, 0.06, 0.02};
  ASSERT_EQ(adjusted.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(adjusted[i], expected[i], 1e-15);
  EXPECT_EQ(HolmAdjusted({0.6, 0.9}), (std::vector<double>{1.0, 1.0}));
  EXPECT_TRUE(HolmAdjusted({}).empty());
}

TEST(OneInHowMany, FromThePValue) {
  struct Case {
    double p;
    int64_t n;
  };
  const Case cases[] = {{0.0129, 78},  {0.05, 20},       {0.5, 2},       {1.0, 1}, {1.5, 1},
                        {0.001, 1000}, {0.000123, 8100}, {0.00999, 100}, {0.0, 0}, {-1.0, 0}};
  for (const Case& c : cases) EXPECT_EQ(OneInHowMany(c.p), c.n) << c.p;
}

}  // namespace
}  // namespace numira
