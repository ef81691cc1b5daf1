#pragma once
// Wheel requests for tests and benchmarks: a pool of the numbers 1 to v.
#include <numeric>

#include "wheel/wheel_request.h"

namespace numira::wheel::test {

inline WheelRequest PoolOf(int v, int k, int m, int t) {
  WheelRequest r;
  r.pool.resize(static_cast<size_t>(v));
  std::iota(r.pool.begin(), r.pool.end(), 1);
  r.picks = k;
  r.drawn = m;
  r.guarantee = t;
  return r;
}

}  // namespace numira::wheel::test
