/*
 * Turns a bias in one number into a noncentrality, then adds up the chances of landing beyond two
 * critical values taken from the fair chi-square law.
 */
#include "statistics/detection_power.h"

#include <algorithm>

// Boost.Math includes <iostream>: the standard streams without their initialiser come first.
// clang-format off
#include "core/standard_streams.h"
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
// clang-format on

namespace numira {

double EqualFrequencyPower(int draws, int picks, int highest, double increase, double level) {
  if (draws <= 0 || picks < 1 || picks >= highest) return 0.0;
  const double p = static_cast<double>(picks) / highest;
  const double shift = std::min(1.0, (1.0 + increase) * p) - p;  // of the biased number's chance
  // For 1000 draws of 6 from 49 and an increase of 0.1 this is 1000 x 0.01 x 6/49 x 49/43, about
  // 1.40.
  const double noncentrality = draws * shift * shift / p * highest / (highest - picks);
  const int df = highest - 1;
  const boost::math::chi_squared_distribution<double> fair(df);
  const double upper = boost::math::quantile(boost::math::complement(fair, level / 2));
  const double lower = boost::math::quantile(fair, level / 2);
  // Without a shift the two fair tails add up to level itself. The negated test sends a NaN here
  // too.
  if (!(noncentrality > 0.0)) return level;
  const boost::math::non_central_chi_squared_distribution<double> biased(df, noncentrality);
  return boost::math::cdf(boost::math::complement(biased, upper)) + boost::math::cdf(biased, lower);
}

}  // namespace numira
