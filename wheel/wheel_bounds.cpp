#include "wheel/wheel_bounds.h"

#include <algorithm>
#include <boost/math/distributions/hypergeometric.hpp>

#include "wheel/subsets.h"

namespace numira::wheel {

uint64_t SchonheimBound(int v, int k, int t) {
  uint64_t bound = 1;
  for (int i = t - 1; i >= 0; --i) {
    const auto n = static_cast<uint64_t>(v - i);
    const auto d = static_cast<uint64_t>(k - i);
    bound = (n * bound + d - 1) / d;
  }
  return bound;
}

uint64_t LeastTickets(int v, int k, int m, int t) {
  if (m == t) return SchonheimBound(v, k, t);
  uint64_t perTicket = 0;
  for (int i = t; i <= std::min(k, m); ++i) perTicket += kBinomial(k, i) * kBinomial(v - k, m - i);
  const uint64_t sets = kBinomial(v, m);
  return std::max<uint64_t>(1, (sets + perTicket - 1) / perTicket);
}

double ConditionChance(int highest, int k, int v, int m) {
  if (m <= 0) return 1;
  if (m > std::min(k, v)) return 0;
  // So many pool numbers that every draw holds m of them.
  if (m <= k + v - highest) return 1;
  // Boost's hypergeometric(r, n, N): r marked among N, n drawn.
  const boost::math::hypergeometric_distribution<double> law(
      static_cast<unsigned>(v), static_cast<unsigned>(k), static_cast<unsigned>(highest));
  return cdf(complement(law, static_cast<unsigned>(m - 1)));
}

}  // namespace numira::wheel
