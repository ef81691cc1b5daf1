/*
 * Weights each absence length by its possible starting places, then scales the weights to sum to
 * 1.
 */
#include "statistics/absence_law.h"

#include <cstddef>

namespace numira {

std::vector<double> CompleteAbsenceLaw(int draws, double p) {
  std::vector<double> law;
  if (draws < 2 || !(p > 0.0 && p < 1.0)) return law;
  law.resize(static_cast<size_t>(draws) - 1);
  double all = 0.0;
  double factor = 1.0;
  for (int g = 0; g + 1 < draws; ++g) {
    law[g] = (draws - g - 1) * factor;
    all += law[g];
    factor *= 1.0 - p;
  }
  // With three draws and p = 0.5 the weights 2 and 0.5 become 0.8 and 0.2.
  for (double& c : law) c /= all;
  return law;
}

}  // namespace numira
