/*
 * Counts how many numbers of each regular draw are odd and how many low, adds up their sums and
 * notes consecutive pairs, then sets all this beside what a fair draw gives. ExpectedCells
 * supplies hypergeometric expectations for the odd and low counts, and TestPooledCells turns
 * observed and expected into a chi-square p-value, so the observed counts must be filled in before
 * it runs.
 */
#include "statistics/pattern_statistics.h"

#include <algorithm>
#include <cmath>

#include "statistics/distributions.h"

namespace numira {

namespace {

PatternTest ExpectedCells(const LotteryShape& shape, int marked, int draws) {
  PatternTest test;
  test.marked = marked;
  test.cells.resize(static_cast<size_t>(shape.picks) + 1);
  for (int j = 0; j <= shape.picks; ++j) {
    test.cells[j].value = j;
    test.cells[j].probability = HypergeometricProbability(shape.highest, marked, shape.picks, j);
    test.cells[j].expected = draws * test.cells[j].probability;
  }
  return test;
}

}  // namespace

void TestPooledCells(PatternTest& test) {
  // A cell with probability 0 can't occur; with at most one possible cell each draw gives the same
  // count and there is nothing to compare.
  const auto possible = std::count_if(test.cells.begin(), test.cells.end(),
                                      [](const PatternCell& c) { return c.probability > 0.0; });
  if (possible <= 1) {
    test.status = PatternTestStatus::NothingToTest;
    return;
  }
  struct Group {
    double observed = 0.0;
    double expected = 0.0;
  };
  std::vector<Group> groups;
  Group open;
  // Neighbouring cells are joined until their expectation reaches kLeastExpected; what is left
  // over at the end goes into the last closed group.
  for (const PatternCell& c : test.cells) {
    open.observed += c.observed;
    open.expected += c.expected;
    if (open.expected >= kLeastExpected) {
      groups.push_back(open);
      open = Group{};
    }
  }
  if (!groups.empty()) {
    groups.back().observed += open.observed;
    groups.back().expected += open.expected;
  }
  test.groups = static_cast<int>(groups.size());
  if (test.groups < 2) {
    test.status = PatternTestStatus::TooFewDraws;
    return;
  }
  double sum = 0.0;
  for (const Group& g : groups)
    sum += (g.observed - g.expected) * (g.observed - g.expected) / g.expected;
  test.chiSquare = sum;
  test.degreesOfFreedom = test.groups - 1;
  test.pValue = ChiSquareUpperTail(sum, test.degreesOfFreedom);
  test.status = PatternTestStatus::Tested;
}

PatternStatistics ComputePatternStatistics(const LotteryDatabase& database) {
  return ComputePatternStatistics(HistoryOf(database));
}

PatternStatistics ComputePatternStatistics(const DrawHistory& history) {
  PatternStatistics s;
  s.shape = history.shape;
  if (!s.shape.valid) return s;
  const int k = s.shape.picks;
  const int n = s.shape.highest;
  const int lowest = n / 2;  // 1 to lowest are the low numbers

  std::vector<int> odd(static_cast<size_t>(k) + 1, 0);
  std::vector<int> low(static_cast<size_t>(k) + 1, 0);
  double sum = 0.0;
  double squares = 0.0;
  for (const DrawNumbers& draw : history.draws) {
    if (!draw.regular) continue;
    ++s.drawsUsed;
    int odds = 0;
    int lows = 0;
    int total = 0;
    for (int i = 0; i < draw.size; ++i) {
      const int v = draw.values[i];
      odds += v % 2;
      lows += v <= lowest;
      total += v;
    }
    ++odd[odds];
    ++low[lows];
    sum += total;
    squares += static_cast<double>(total) * total;
    // Two consecutive numbers: some bit n and bit n + 1 both set.
    if ((draw.mask & (draw.mask >> 1)) != 0) ++s.consecutive.draws;
  }

  // Up to 49 there are (49 + 1) / 2 = 25 odd numbers, but 49 / 2 = 24 low ones.
  s.odd = ExpectedCells(s.shape, (n + 1) / 2, s.drawsUsed);
  s.low = ExpectedCells(s.shape, lowest, s.drawsUsed);
  for (int j = 0; j <= k; ++j) {
    s.odd.cells[j].observed = odd[j];
    s.low.cells[j].observed = low[j];
  }
  TestPooledCells(s.odd);
  TestPooledCells(s.low);

  const int used = s.drawsUsed;
  // For 6 of 49 the mean is 150 and the deviation sqrt(6 * 43 * 50 / 12), about 32.8.
  s.sum.fairMean = k * (n + 1) / 2.0;
  s.sum.fairSd = std::sqrt(k * (n - k) * (n + 1) / 12.0);
  if (used > 0) s.sum.mean = sum / used;
  if (used > 1) {
    const double variance = (squares - sum * sum / used) / (used - 1);
    // Rounding can take the variance of nearly equal sums just below 0, where sqrt would give NaN.
    s.sum.sd = std::sqrt(std::max(0.0, variance));
    s.sum.sdKnown = true;
  }

  // Draws without neighbours number C(n - k + 1, k): 7,059,052 of the 13,983,816 for 6 of 49, so a
  // fair share of about 0.495 has consecutive numbers.
  const auto apart = static_cast<long double>(BinomialCoefficient(n - k + 1, k));
  const auto all = static_cast<long double>(BinomialCoefficient(n, k));
  s.consecutive.fairShare = static_cast<double>(1.0L - apart / all);
  if (used > 0) s.consecutive.share = static_cast<double>(s.consecutive.draws) / used;
  return s;
}

}  // namespace numira
