#include "statistics/pair_law.h"

#include <algorithm>
#include <cmath>

// Boost.Math includes <iostream>: the standard streams without their initialiser come first.
// clang-format off
#include "core/standard_streams.h"
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
// clang-format on

namespace numira {

namespace {

// The chance that j given numbers are all among the k drawn from N.
double AllIn(int j, int picks, int highest) {
  if (j > picks) return 0.0;  // more numbers than a draw holds (and no division by zero)
  double q = 1.0;
  for (int i = 0; i < j; ++i) q *= static_cast<double>(picks - i) / (highest - i);
  return q;
}

}  // namespace

WeightedChiSquareLaw PairStatisticLaw(int picks, int highest) {
  WeightedChiSquareLaw law;
  if (picks < 2 || picks >= highest) return law;
  const double q2 = AllIn(2, picks, highest);
  const double c2 = q2 - q2 * q2;
  const double c1 = AllIn(3, picks, highest) - q2 * q2;
  const double c0 = AllIn(4, picks, highest) - q2 * q2;
  const int n = highest;
  law.weight1 = (c2 + (n - 4) * c1 - (n - 3) * c0) / q2;
  law.df1 = n - 1;
  law.weight2 = (c2 - 2 * c1 + c0) / q2;
  law.df2 = n * (n - 3) / 2;
  return law;
}

TailChances WeightedChiSquareTails(const WeightedChiSquareLaw& law, double x) {
  using boost::math::cdf;
  using boost::math::complement;
  // In double throughout: the integrand is evaluated some hundred times, and Boost's default
  // promotion to long double costs several times as much for digits the integral cannot use.
  using Fast = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
  using Chi = boost::math::chi_squared_distribution<double, Fast>;
  TailChances t;
  if (!(x > 0.0)) {
    t.lower = 0.0;
    return t;
  }
  const bool first = law.weight1 > 0.0 && law.df1 > 0;
  const bool second = law.weight2 > 0.0 && law.df2 > 0;
  if (!first && !second) {
    t.upper = 0.0;
    return t;
  }
  if (!first || !second) {
    const Chi chi(first ? law.df1 : law.df2);
    const double y = x / (first ? law.weight1 : law.weight2);
    t.lower = cdf(chi, y);
    t.upper = cdf(complement(chi, y));
    return t;
  }
  // Integrate over the term of more degrees of freedom: its density is a smooth bell, and the
  // other term's distribution function is quick for few degrees of freedom.
  const bool firstOuter = law.df1 >= law.df2;
  const double wOuter = firstOuter ? law.weight1 : law.weight2;
  const double wInner = firstOuter ? law.weight2 : law.weight1;
  const double dfOuter = firstOuter ? law.df1 : law.df2;
  const Chi outer(dfOuter);
  const Chi inner(firstOuter ? law.df2 : law.df1);
  // The outer density from its closed form, the normalising constant computed once.
  const double logNorm = -0.5 * dfOuter * std::log(2.0) - std::lgamma(0.5 * dfOuter);
  const auto density = [&](double v) {
    return v > 0.0 ? std::exp(logNorm + (0.5 * dfOuter - 1.0) * std::log(v) - 0.5 * v) : 0.0;
  };
  // Beyond these bounds the outer density holds less than 1e-25 of its mass.
  const double sd = std::sqrt(2.0 * dfOuter);
  const double from = std::max(0.0, dfOuter - 12.0 * sd);
  const double end = x / wOuter;  // beyond it the outer term alone exceeds x
  const double to = std::min(end, dfOuter + 20.0 * sd + 60.0);
  const auto lower = [&](double v) { return density(v) * cdf(inner, (x - wOuter * v) / wInner); };
  const auto upper = [&](double v) {
    return density(v) * cdf(complement(inner, (x - wOuter * v) / wInner));
  };
  // The smaller tail is integrated and the other is its complement: which one is smaller, the
  // three-moment chi-square approximation (Pearson's) tells well enough.
  const double c1 = law.mean();
  const double c2 = law.weight1 * law.weight1 * law.df1 + law.weight2 * law.weight2 * law.df2;
  const double c3 = law.weight1 * law.weight1 * law.weight1 * law.df1 +
                    law.weight2 * law.weight2 * law.weight2 * law.df2;
  const double h = c2 * c2 * c2 / (c3 * c3);
  // A statistic far below its mean puts the approximation's argument below 0: the lower tail.
  const double guess =
      cdf(Chi(h), std::max(0.0, (x - c1) / std::sqrt(2.0 * c2) * std::sqrt(2.0 * h) + h));
  using Rule = boost::math::quadrature::gauss_kronrod<double, 21>;
  if (guess < 0.5) {
    t.lower = from < to ? Rule::integrate(lower, from, to, 10, 1e-8) : 0.0;
    t.upper = 1.0 - t.lower;
  } else {
    t.upper = (from < to ? Rule::integrate(upper, from, to, 10, 1e-8) : 0.0) +
              cdf(complement(outer, end));
    t.lower = 1.0 - t.upper;
  }
  t.lower = std::clamp(t.lower, 0.0, 1.0);
  t.upper = std::clamp(t.upper, 0.0, 1.0);
  return t;
}

}  // namespace numira
