/*
 * Answers the impossible and the certain cases by hand, then leaves the rest to Boost.Math, asking
 * for upper tails through complement so that small ones keep their digits.
 */
#include "statistics/distributions.h"

#include <algorithm>

// Boost.Math includes <iostream>: the standard streams without their initialiser come first.
// clang-format off
#include "core/standard_streams.h"
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
// clang-format on

namespace numira {

double HypergeometricProbability(int total, int marked, int drawn, int hits) {
  if (total < 0 || marked < 0 || drawn < 0 || marked > total || drawn > total) return 0.0;
  // Some hits can be forced: 6 drawn from 49 with 45 marked leave only 4 unmarked, so at least 6 +
  // 45 - 49 = 2 are hits.
  const int lowest = std::max(0, drawn + marked - total);
  const int highest = std::min(marked, drawn);
  if (hits < lowest || hits > highest) return 0.0;
  // Boost takes the marked count, the sample size and the total in this order. Negative values
  // have returned above, so the casts keep every value.
  const boost::math::hypergeometric_distribution<double> law(
      static_cast<unsigned>(marked), static_cast<unsigned>(drawn), static_cast<unsigned>(total));
  return boost::math::pdf(law, static_cast<unsigned>(hits));
}

double ChiSquareUpperTail(double x, int degreesOfFreedom) {
  // Written as a negation so that a NaN gives 1 as well.
  if (!(x > 0.0)) return 1.0;
  const boost::math::chi_squared_distribution<double> law(degreesOfFreedom);
  return boost::math::cdf(boost::math::complement(law, x));
}

double BinomialAtLeast(int trials, double chance, int count) {
  if (count <= 0) return 1.0;
  if (count > trials) return 0.0;
  const boost::math::binomial_distribution<double> law(trials, chance);
  // At least count is more than count - 1: the upper tail, asked for directly.
  return boost::math::cdf(boost::math::complement(law, static_cast<double>(count - 1)));
}

double BinomialAtMost(int trials, double chance, int count) {
  if (count < 0) return 0.0;
  // This also catches trials of 0 or less, as count is at least 0 here.
  if (count >= trials) return 1.0;
  const boost::math::binomial_distribution<double> law(trials, chance);
  return boost::math::cdf(law, static_cast<double>(count));
}

}  // namespace numira
