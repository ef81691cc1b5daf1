/*
 * Returns Holm's step-down adjusted p-values in the input's own order, by ranking indices and
 * carrying a running maximum.
 */
#include <algorithm>
#include <numeric>

#include "statistics/audit.h"

namespace numira {

std::vector<double> HolmAdjusted(const std::vector<double>& pValues) {
  const size_t m = pValues.size();
  std::vector<size_t> order(m);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return pValues[a] < pValues[b]; });
  std::vector<double> adjusted(m, 1.0);
  double running = 0.0;  // adjusted p-values never decrease along the order
  for (size_t i = 0; i < m; ++i) {
    // Raw 0.01, 0.03, 0.04 scale to 0.03, 0.06, 0.04; the running maximum lifts the last to 0.06.
    const double scaled = std::min(1.0, static_cast<double>(m - i) * pValues[order[i]]);
    running = std::max(running, scaled);
    adjusted[order[i]] = running;
  }
  return adjusted;
}

}  // namespace numira
