/*
 * Small hand-made histories go through MakeDatabase into ComputeCountStatistics, and the figures
 * that come back are compared with values worked out by hand: the chi-square, its verdict, the
 * gaps and the two extremes. Later cases push the same path to its edges, with too few draws,
 * shapes that are no lottery and irregular draws. The last test compares the counts with those
 * CountNumbers writes into the database, so CountNumbers has to run before numberCounts is read.
 */
#include "statistics/count_statistics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/count_numbers.h"
#include "statistics_fixture.h"

namespace numira {
namespace {

using test::Draws;
using test::MakeDatabase;

// 15 draws of 1 from 3: the numbers 1, 2 and 3 drawn 8, 4 and 3 times.
const Draws kOneOfThree = {{1}, {1}, {2}, {1}, {3}, {1}, {1}, {2},
                           {3}, {1}, {2}, {1}, {3}, {1}, {2}};

TEST(CountStatistics, OneOfThreeByHand) {
  const auto db = MakeDatabase(1, 3, kOneOfThree);
  const CountStatistics s = ComputeCountStatistics(*db);
  ASSERT_TRUE(s.shape.valid);
  EXPECT_EQ(s.irregularDraws, 0);
  EXPECT_DOUBLE_EQ(s.expected, 5.0);
  // The binomial standard deviation of one count: 15 draws x 1/3 x 2/3 = 10/3 under the root.
  EXPECT_DOUBLE_EQ(s.spread, std::sqrt(10.0 / 3));
  // X² = (9 + 1 + 4) / 5; the correction (N - 1) / (N - k) is 1 for k = 1.
  EXPECT_NEAR(s.chiSquare, 2.8, 1e-12);
  EXPECT_EQ(s.degreesOfFreedom, 2);
  // With two degrees of freedom the upper tail is exp(-X² / 2), so 2.8 gives exp(-1.4).
  EXPECT_NEAR(s.pValue, std::exp(-1.4), 1e-12);
  EXPECT_EQ(s.verdict, Verdict::Fair);

  struct Figures {
    int count;
    int sinceLast;
    int longestGap;
  };
  // The last draw is a 2, so 2 has waited 0 draws, 1 has waited one and 3 two. A gap counts the
  // draws missed, and the wait before a number's first draw counts too: 3 first comes in the fifth
  // draw, which makes its 4, while its later gaps are 3 draws at most.
  const Figures expected[] = {{8, 1, 2}, {4, 0, 4}, {3, 2, 4}};
  ASSERT_EQ(s.numbers.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(s.numbers[i].number, i + 1);
    EXPECT_EQ(s.numbers[i].count, expected[i].count);
    EXPECT_EQ(s.numbers[i].sinceLast, expected[i].sinceLast);
    EXPECT_EQ(s.numbers[i].longestGap, expected[i].longestGap);
    EXPECT_NEAR(s.numbers[i].z, (expected[i].count - 5) / std::sqrt(10.0 / 3), 1e-12);
  }

  // Each count is Binomial(15, 1/3): P(X >= 8) and P(X <= 3) summed as fractions, then
  // combined over the three numbers.
  EXPECT_EQ(s.most.number, 1);
  EXPECT_EQ(s.most.count, 8);
  EXPECT_EQ(s.most.sharing, 1);
  // One number reaches 8 with chance 0.088; the formula treats the three counts as independent, so
  // the chance that at least one does is one minus the chance that none does.
  EXPECT_NEAR(s.most.chance, 1 - std::pow(1 - 0.08823159840676366, 3), 1e-12);
  EXPECT_EQ(s.least.number, 3);
  EXPECT_EQ(s.least.count, 3);
  EXPECT_NEAR(s.least.chance, 1 - std::pow(1 - 0.20924018812025194, 3), 1e-12);
}

TEST(CountStatistics, TwoOfFourIsCorrectedForDrawingWithoutReplacement) {
  // Counts 8, 5, 4, 3 in 10 draws: E = 5, X² = 14 / 5, X²c = 2.8 x 3 / 2.
  Draws draws(5, {1, 2});
  // These five draws take 1 from 5 to 8 and share the rest between 3 and 4, while 2 stays at 5.
  draws.insert(draws.end(), 2, {1, 3});
  draws.push_back({1, 4});
  draws.insert(draws.end(), 2, {3, 4});
  const CountStatistics s = ComputeCountStatistics(*MakeDatabase(2, 4, draws));
  EXPECT_NEAR(s.chiSquare, 4.2, 1e-12);
  EXPECT_EQ(s.degreesOfFreedom, 3);
  EXPECT_NEAR(s.pValue, 0.240661885209615, 1e-12);
  EXPECT_EQ(s.most.number, 1);
  EXPECT_EQ(s.least.number, 4);
}

TEST(CountStatistics, VerdictFollowsThePValue) {
  struct Case {
    double p;
    Verdict verdict;
  };
  // The limits belong to the milder verdict: exactly 0.05 is still Fair and exactly 0.001 still
  // Unusual.
  for (const Case c : {Case{1.0, Verdict::Fair}, Case{0.05, Verdict::Fair},
                       Case{0.0499, Verdict::Unusual}, Case{0.001, Verdict::Unusual},
                       Case{0.000999, Verdict::VeryUnlikely}, Case{0.0, Verdict::VeryUnlikely}}) {
    EXPECT_EQ(VerdictOf(c.p), c.verdict) << c.p;
  }
  // A history far from fair: 50 draws of the same six numbers.
  const auto rigged = MakeDatabase(6, 49, Draws(50, {1, 2, 3, 4, 5, 6}));
  // Fifty draws give E = 6.1, above the minimum of 5, so the verdict comes from the p-value and
  // not from a lack of draws.
  const CountStatistics s = ComputeCountStatistics(*rigged);
  EXPECT_EQ(s.verdict, Verdict::VeryUnlikely);
  EXPECT_LT(s.pValue, 1e-100);
  EXPECT_EQ(s.most.sharing, 6);
  EXPECT_EQ(s.least.sharing, 43);
  // All 43 numbers from 7 to 49 tie at zero draws; the smallest of them is the one named.
  EXPECT_EQ(s.least.number, 7);
}

TEST(CountStatistics, NeedsEachNumberToExpectFiveDraws) {
  // 6 from 49: 41 draws make E = 5.02, 40 draws 4.90.
  for (const int draws : {1, 40, 41}) {
    const auto db = MakeDatabase(6, 49, test::RandomDraws(6, 49, draws));
    const CountStatistics s = ComputeCountStatistics(*db);
    // The smallest whole number of draws with draws x 6 / 49 >= 5, from 245 / 6 = 40.8; it stays
    // the same however many draws the history holds.
    EXPECT_EQ(s.drawsNeeded, 41);
    EXPECT_EQ(s.verdict == Verdict::TooFewDraws, draws < 41) << draws;
  }
  // 10 from 50: exactly 25 draws make E = 5.
  EXPECT_EQ(ComputeCountStatistics(*MakeDatabase(10, 50, test::RandomDraws(10, 50, 25))).verdict ==
                Verdict::TooFewDraws,
            false);
  EXPECT_EQ(ComputeCountStatistics(*MakeDatabase(10, 50, test::RandomDraws(10, 50, 24))).verdict,
            Verdict::TooFewDraws);
}

TEST(CountStatistics, DegenerateShapesGiveNoDivisionByZero) {
  struct Case {
    int picks;
    int highest;
    Draws draws;
    Verdict verdict;
  };
  // With k = N the correction (N - 1) / (N - k) would divide by zero, and with k = 0 or N = 0 the
  // expected count offers no usable divisor. The 1 of 60 shape is a proper lottery that merely has
  // too little data.
  const Case cases[] = {
      {6, 6, Draws(3, {1, 2, 3, 4, 5, 6}), Verdict::NothingToTest},
      {1, 1, Draws(1, {1}), Verdict::NothingToTest},
      {7, 6, Draws(2, {1, 2, 3, 4, 5, 6}), Verdict::NoLottery},
      {0, 49, Draws(2, {1}), Verdict::NoLottery},
      {6, 0, Draws(2, {1}), Verdict::NoLottery},
      {1, 60, Draws(1, {60}), Verdict::TooFewDraws},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.picks) + " of " + std::to_string(c.highest));
    const CountStatistics s = ComputeCountStatistics(*MakeDatabase(c.picks, c.highest, c.draws));
    EXPECT_EQ(s.verdict, c.verdict);
    // Figures must be finite even where the verdict says that they mean nothing.
    for (const double v : {s.expected, s.spread, s.chiSquare, s.pValue, s.most.z, s.most.chance,
                           s.least.z, s.least.chance}) {
      EXPECT_TRUE(std::isfinite(v));
    }
    for (const NumberFigures& f : s.numbers) EXPECT_TRUE(std::isfinite(f.z));
  }
}

TEST(CountStatistics, CountsAsTheGridDoesAndNamesTheIrregularDraws) {
  // 3 from 9: a repeated number, an empty box, a number above 9, a fourth number in position 5,
  // and one regular draw.
  const Draws draws = {{1, 1, 2}, {1, 2, 0}, {1, 2, 12}, {1, 2, 3, 0, 4}, {4, 5, 6}};
  const auto db = MakeDatabase(3, 9, draws);
  const CountStatistics s = ComputeCountStatistics(*db);
  // Irregular draws are reported but not dropped: their numbers still enter the counts below.
  EXPECT_EQ(s.irregularDraws, 4);
  CountNumbers(*db);
  for (const NumberFigures& f : s.numbers) {
    // numberCounts is indexed by the number itself, while s.numbers starts with number 1 at index
    // 0.
    EXPECT_EQ(f.count, db->numberCounts[f.number].count) << f.number;
  }
  // The draw {1, 1, 2} adds two to the count of 1, and the next three draws add one each.
  EXPECT_EQ(s.numbers[0].count, 5);
  EXPECT_EQ(s.numbers[8].count, 0);
  EXPECT_FALSE(s.numbers[8].drawn);
  // A number never drawn has waited through the whole history, so both its current and its longest
  // gap equal the five draws.
  EXPECT_EQ(s.numbers[8].sinceLast, 5);
  EXPECT_EQ(s.numbers[8].longestGap, 5);

  // And over a long random history.
  const auto big = MakeDatabase(6, 49, test::RandomDraws(6, 49, 1000));
  const CountStatistics b = ComputeCountStatistics(*big);
  CountNumbers(*big);
  EXPECT_EQ(b.irregularDraws, 0);
  for (const NumberFigures& f : b.numbers) {
    EXPECT_EQ(f.count, big->numberCounts[f.number].count) << f.number;
  }
}

}  // namespace
}  // namespace numira
