#include "statistics/repeat_law.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "statistics/distributions.h"

// Boost.Math includes <iostream>: the standard streams without their initialiser come first.
// clang-format off
#include "core/standard_streams.h"
#include <boost/math/distributions/normal.hpp>
// clang-format on

namespace numira {

namespace {

std::vector<double> OneDraw(int picks, int highest) {
  std::vector<double> one(static_cast<size_t>(picks) + 1);
  const auto all = static_cast<long double>(BinomialCoefficient(highest, picks));
  for (int j = 0; j <= picks; ++j) {
    const ExactCount ways =
        BinomialCoefficient(picks, j) * BinomialCoefficient(highest - picks, picks - j);
    one[j] = static_cast<double>(static_cast<long double>(ways) / all);
  }
  return one;
}

// The cumulant generating function K of one term and its first two derivatives at t.
struct Cumulants {
  double k = 0.0;
  double k1 = 0.0;
  double k2 = 0.0;
};

Cumulants CumulantsAt(const std::vector<double>& one, double t) {
  const int top = static_cast<int>(one.size()) - 1;
  const double shift = t > 0 ? t * top : 0.0;  // keeps the exponentials at most 1
  double m0 = 0.0;
  double m1 = 0.0;
  double m2 = 0.0;
  for (int j = 0; j <= top; ++j) {
    if (one[j] == 0.0) continue;
    const double e = one[j] * std::exp(t * j - shift);
    m0 += e;
    m1 += e * j;
    m2 += e * j * j;
  }
  Cumulants c;
  c.k = std::log(m0) + shift;
  c.k1 = m1 / m0;
  c.k2 = std::max(m2 / m0 - c.k1 * c.k1, 0.0);
  return c;
}

// P(S >= s) for S the sum of n copies, s strictly inside the support's span, with the
// continuity-corrected point s - 1/2: w and u from the tilt t solving K'(t) = (s - 1/2) / n.
struct Saddle {
  double upper = 0.0;  // P(S >= s)
  double lower = 0.0;  // P(S <= s - 1) = 1 - upper, computed without cancelling
};

Saddle SaddleTail(const std::vector<double>& one, int n, double s) {
  const double target = (s - 0.5) / n;
  // Newton on K'(t) = target, kept inside a bracket; K' rises with t.
  double lo = -60.0;
  double hi = 60.0;
  double t = 0.0;
  Cumulants c = CumulantsAt(one, t);
  for (int i = 0; i < 200; ++i) {
    const double f = c.k1 - target;
    if (f > 0)
      hi = t;
    else
      lo = t;
    double next = c.k2 > 0 ? t - f / c.k2 : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    const bool settled = std::abs(next - t) < 1e-14 * std::max(1.0, std::abs(t));
    t = next;
    c = CumulantsAt(one, t);
    if (settled) break;
  }
  const boost::math::normal_distribution<double> normal;
  const double exponent = std::max(0.0, 2.0 * n * (t * target - c.k));
  const double w = std::copysign(std::sqrt(exponent), t);
  const double u = 2.0 * std::sinh(t / 2.0) * std::sqrt(n * c.k2);
  Saddle r;
  if (std::abs(w) < 1e-5) {
    // At the centre the correction term has a finite limit; the normal law suffices there.
    const double z = (s - 0.5 - n * c.k1) / std::sqrt(n * c.k2);
    r.upper = boost::math::cdf(boost::math::complement(normal, z));
    r.lower = boost::math::cdf(normal, z);
    return r;
  }
  const double correction = boost::math::pdf(normal, w) * (1.0 / u - 1.0 / w);
  r.upper = std::clamp(boost::math::cdf(boost::math::complement(normal, w)) + correction, 0.0, 1.0);
  r.lower = std::clamp(boost::math::cdf(normal, w) - correction, 0.0, 1.0);
  return r;
}

}  // namespace

TailChances ExactRepeatTotalTails(int pairsOfDraws, int picks, int highest, long total) {
  const std::vector<double> one = OneDraw(picks, highest);
  std::vector<double> sum{1.0};
  std::vector<double> next;
  for (int i = 0; i < pairsOfDraws; ++i) {
    next.assign(sum.size() + one.size() - 1, 0.0);
    for (size_t a = 0; a < sum.size(); ++a)
      for (size_t j = 0; j < one.size(); ++j) next[a + j] += sum[a] * one[j];
    sum.swap(next);
  }
  TailChances t{0.0, 0.0};
  for (size_t v = 0; v < sum.size(); ++v) {
    if (static_cast<long>(v) <= total) t.lower += sum[v];
    if (static_cast<long>(v) >= total) t.upper += sum[v];
  }
  t.lower = std::min(t.lower, 1.0);
  t.upper = std::min(t.upper, 1.0);
  return t;
}

RepeatTails RepeatTotalTails(int pairsOfDraws, int picks, int highest, long total) {
  RepeatTails r;
  if (pairsOfDraws <= kExactRepeatPairs) {
    r.tails = ExactRepeatTotalTails(pairsOfDraws, picks, highest, total);
    r.exact = true;
    return r;
  }
  const std::vector<double> one = OneDraw(picks, highest);
  // The support is 0 to n k when a draw can repeat none and all of the previous one (k <= N/2);
  // its ends are single points whose chances are exact powers.
  int first = 0;
  while (one[first] == 0.0) ++first;
  int last = picks;
  while (one[last] == 0.0) --last;
  const long low = static_cast<long>(first) * pairsOfDraws;
  const long high = static_cast<long>(last) * pairsOfDraws;
  if (total <= low) {
    r.tails.upper = 1.0;
    r.tails.lower = total < low ? 0.0 : std::pow(one[first], pairsOfDraws);
    return r;
  }
  if (total >= high) {
    r.tails.lower = 1.0;
    r.tails.upper = total > high ? 0.0 : std::pow(one[last], pairsOfDraws);
    return r;
  }
  r.tails.upper = SaddleTail(one, pairsOfDraws, static_cast<double>(total)).upper;
  r.tails.lower = SaddleTail(one, pairsOfDraws, static_cast<double>(total + 1)).lower;
  return r;
}

}  // namespace numira
