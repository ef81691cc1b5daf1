#include "core/exact_counts.h"

#include <algorithm>

namespace numira {

ExactCount BinomialCoefficient(int n, int k) {
  if (n < 0 || k < 0 || k > n) return 0;
  k = std::min(k, n - k);
  ExactCount c = 1;
  // After step i, c is C(n - k + i, i); the product divides exactly.
  for (int i = 1; i <= k; ++i) {
    c = c * static_cast<unsigned>(n - k + i) / static_cast<unsigned>(i);
  }
  return c;
}

}  // namespace numira
