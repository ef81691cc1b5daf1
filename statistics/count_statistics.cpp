/*
 * Works out each number's count and absences from a draw history, then tests whether the counts
 * are even. One pass over the draws fills the counts and gaps; the expected count and spread
 * derived from the shape then feed the z values, the chances of the extremes and the chi-square
 * verdict. An invalid shape returns before any of this.
 */
#include "statistics/count_statistics.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "statistics/distributions.h"

namespace numira {

namespace {

// 1 - (1 - chance)^n without losing the digits of a small chance.
double AnyOf(int n, double chance) {
  if (chance >= 1.0) return 1.0;
  // For n = 49 and a chance of 1e-18, 1 - chance rounds to 1 and the plain formula gives 0; this
  // one gives 4.9e-17.
  return -std::expm1(n * std::log1p(-chance));
}

}  // namespace

Verdict VerdictOf(double pValue) {
  if (pValue >= 0.05) return Verdict::Fair;
  if (pValue >= 0.001) return Verdict::Unusual;
  return Verdict::VeryUnlikely;
}

CountStatistics ComputeCountStatistics(const LotteryDatabase& database) {
  return ComputeCountStatistics(HistoryOf(database));
}

CountStatistics ComputeCountStatistics(const DrawHistory& history) {
  CountStatistics s;
  s.shape = history.shape;
  if (!s.shape.valid) return s;
  const int d = s.shape.draws;
  const int k = s.shape.picks;
  const int n = s.shape.highest;

  std::vector<NumberFigures>& numbers = s.numbers;
  numbers.resize(static_cast<size_t>(n));
  std::vector<int> lastDraw(static_cast<size_t>(n) + 1, 0);  // 0: not drawn yet
  for (int v = 1; v <= n; ++v) numbers[v - 1].number = v;
  for (int r = 1; r <= d; ++r) {
    const DrawNumbers& draw = history.draws[static_cast<size_t>(r - 1)];
    if (!draw.regular) ++s.irregularDraws;
    // Counts come from the values and gaps from the mask, so a number repeated within a draw
    // counts twice but ends one absence. Both index by number unchecked and must stay within 1 to
    // N.
    for (int i = 0; i < draw.size; ++i) ++numbers[draw.values[i] - 1].count;
    for (uint64_t bits = draw.mask; bits != 0; bits &= bits - 1) {
      const int v = std::countr_zero(bits);
      NumberFigures& f = numbers[v - 1];
      f.longestGap = std::max(f.longestGap, r - lastDraw[v] - 1);
      lastDraw[v] = r;
    }
  }
  for (NumberFigures& f : numbers) {
    f.drawn = lastDraw[f.number] > 0;
    // The absence still running at the end counts as well; a number never drawn gets d for both
    // figures.
    f.sinceLast = d - lastDraw[f.number];
    f.longestGap = std::max(f.longestGap, f.sinceLast);
  }

  const double p = static_cast<double>(k) / n;
  s.expected = d * p;
  s.spread = std::sqrt(d * p * (1.0 - p));
  // Rounded up: 6/49 needs 245 / 6, so 41 draws.
  s.drawsNeeded = (kLeastExpected * n + k - 1) / k;
  s.degreesOfFreedom = n - 1;
  for (NumberFigures& f : numbers) f.z = s.spread > 0.0 ? (f.count - s.expected) / s.spread : 0.0;

  const auto byCount = [](const NumberFigures& a, const NumberFigures& b) {
    return a.count < b.count;
  };
  // The first of equal counts: the lowest number.
  const auto low = std::min_element(numbers.begin(), numbers.end(), byCount);
  const auto high = std::max_element(numbers.begin(), numbers.end(), byCount);
  auto extreme = [&](const NumberFigures& f) {
    ExtremeNumber e;
    e.number = f.number;
    e.count = f.count;
    e.sharing =
        static_cast<int>(std::count_if(numbers.begin(), numbers.end(),
                                       [&](const NumberFigures& g) { return g.count == f.count; }));
    e.z = f.z;
    return e;
  };
  s.most = extreme(*high);
  s.least = extreme(*low);

  // Must come before the chi-square, which divides by n - k.
  if (k == n) {
    s.verdict = Verdict::NothingToTest;
    return s;
  }
  s.most.chance = AnyOf(n, BinomialAtLeast(d, p, s.most.count));
  s.least.chance = AnyOf(n, BinomialAtMost(d, p, s.least.count));
  if (s.expected > 0.0) {
    double sum = 0.0;
    for (const NumberFigures& f : numbers) sum += (f.count - s.expected) * (f.count - s.expected);
    // Without replacement the plain sum averages N - k, not N - 1, under a fair draw; for 6/49 the
    // factor 48 / 43 restores the mean that 48 degrees of freedom call for.
    s.chiSquare = sum / s.expected * (n - 1) / (n - k);
    s.pValue = ChiSquareUpperTail(s.chiSquare, s.degreesOfFreedom);
  }
  // E >= 5 in whole numbers: D k >= 5 N.
  s.verdict = d * k >= kLeastExpected * n ? VerdictOf(s.pValue) : Verdict::TooFewDraws;
  return s;
}

}  // namespace numira
