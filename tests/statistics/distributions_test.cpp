/*
 * Each probability function is held against a value reached another way: published figures, closed
 * forms, or exact integer counts from BinomialCoefficient. That function is tested first, because
 * the hypergeometric test builds its reference values from it. Tolerances shrink with the
 * probability where a tiny tail has to keep its digits.
 */
#include "statistics/distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace numira {
namespace {

// Writes the count in decimal by taking the last digit and putting it in front of the text so far:
// 10 gives "0", then "10". Zero needs its own line, since the loop would leave the text empty.
std::string Digits(ExactCount value) {
  if (value == 0) return "0";
  std::string text;
  for (; value != 0; value /= 10) text.insert(text.begin(), static_cast<char>('0' + value % 10));
  return text;
}

TEST(BinomialCoefficient, IsExactBeyondSixtyFourBits) {
  struct Case {
    int n;
    int k;
    const char* expected;
  };
  // A k below 0 or above n must give 0, which the hypergeometric test relies on for impossible
  // matches. 100 choose 50 has 30 digits, far more than 64 bits can hold.
  for (const Case c :
       {Case{0, 0, "1"}, Case{5, 2, "10"}, Case{5, 5, "1"}, Case{5, 7, "0"}, Case{5, -1, "0"},
        Case{49, 6, "13983816"}, Case{60, 10, "75394027566"}, Case{60, 30, "118264581564861424"},
        Case{100, 50, "100891344545564193334812497256"}}) {
    EXPECT_EQ(Digits(BinomialCoefficient(c.n, c.k)), c.expected) << c.n << " choose " << c.k;
  }
}

TEST(ChiSquareUpperTail, MatchesTabledCriticalValues) {
  struct Case {
    double x;
    int df;
    double p;
  };
  // Published critical values, three decimals.
  for (const Case c : {Case{65.171, 48, 0.05}, Case{73.683, 48, 0.01}, Case{3.841, 1, 0.05},
                       Case{6.635, 1, 0.01}, Case{10.828, 1, 0.001}, Case{23.209, 10, 0.01}}) {
    // The tolerance is relative, 0.2 % of p, to allow for critical values rounded to three
    // decimals.
    EXPECT_NEAR(ChiSquareUpperTail(c.x, c.df), c.p, c.p * 0.002) << c.x << " with " << c.df;
  }
  // Two degrees of freedom: exactly exp(-x / 2).
  for (const double x : {0.5, 2.8, 10.0, 40.0}) {
    EXPECT_NEAR(ChiSquareUpperTail(x, 2), std::exp(-x / 2), 1e-12 * std::exp(-x / 2)) << x;
  }
  EXPECT_EQ(ChiSquareUpperTail(0.0, 48), 1.0);
  // A tiny tail keeps its digits.
  EXPECT_GT(ChiSquareUpperTail(400.0, 48), 0.0);
  // One minus the lower part would round to 0 here, because doubles near 1 lie about 1e-16 apart;
  // the tail has to be computed directly.
  EXPECT_LT(ChiSquareUpperTail(400.0, 48), 1e-50);
}

TEST(HypergeometricProbability, SumsToOneAndMatchesTheBinomialFormula) {
  struct Case {
    int total;
    int marked;
    int drawn;
  };
  for (const Case c : {Case{49, 25, 6}, Case{49, 24, 6}, Case{60, 10, 10}, Case{10, 10, 4},
                       Case{1, 1, 1}, Case{7, 0, 3}, Case{45, 6, 6}, Case{60, 30, 10}}) {
    double sum = 0.0;
    // Runs one step past both ends, where the probability must be 0 and leave the sum at 1.
    for (int m = -1; m <= c.drawn + 1; ++m) {
      const double p = HypergeometricProbability(c.total, c.marked, c.drawn, m);
      // Each count is converted before multiplying, so the product is formed in floating point and
      // cannot overflow the integer type.
      const double exact = static_cast<double>(
          static_cast<long double>(BinomialCoefficient(c.marked, m)) *
          static_cast<long double>(BinomialCoefficient(c.total - c.marked, c.drawn - m)) /
          static_cast<long double>(BinomialCoefficient(c.total, c.drawn)));
      EXPECT_NEAR(p, exact, 1e-13) << c.total << "/" << c.marked << "/" << c.drawn << " m " << m;
      sum += p;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12) << c.total << "/" << c.marked << "/" << c.drawn;
  }
  // 6/49: the published odds of 3 and of 6 matching numbers.
  EXPECT_NEAR(HypergeometricProbability(49, 6, 6, 3), 0.0176504039, 1e-10);
  // The chance is about 7e-8, so the 1e-13 used above would check only some six digits.
  EXPECT_NEAR(HypergeometricProbability(49, 6, 6, 6), 1.0 / 13983816, 1e-18);
}

TEST(BinomialTails, MatchExactSums) {
  // Binomial(15, 1/3), summed as fractions: P(X >= 8) and P(X <= 3).
  EXPECT_NEAR(BinomialAtLeast(15, 1.0 / 3, 8), 0.08823159840676366, 1e-14);
  EXPECT_NEAR(BinomialAtMost(15, 1.0 / 3, 3), 0.20924018812025194, 1e-14);
  // Beyond the range of 0 to 15 successes the tails are exactly 1 or 0, with no rounding allowed.
  EXPECT_EQ(BinomialAtLeast(15, 1.0 / 3, 0), 1.0);
  EXPECT_EQ(BinomialAtLeast(15, 1.0 / 3, 16), 0.0);
  EXPECT_EQ(BinomialAtMost(15, 1.0 / 3, 15), 1.0);
  EXPECT_EQ(BinomialAtMost(15, 1.0 / 3, -1), 0.0);
  EXPECT_NEAR(BinomialAtLeast(1000, 0.1, 200), 0.0, 1e-20);
  // 200 lies over ten standard deviations above the mean of 100 (sd 9.5); the tail must be tiny
  // without collapsing to zero.
  EXPECT_GT(BinomialAtLeast(1000, 0.1, 200), 0.0);
}

}  // namespace
}  // namespace numira
