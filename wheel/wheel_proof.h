#pragma once
// The proof of a wheel's guarantee, independent of the search that made it: every way m pool
// numbers can be drawn is checked against the tickets. And the table of wins: for each count of
// drawn numbers in the pool, the least best match any such draw gives.
#include <cstdint>
#include <vector>

#include "wheel/wheel_request.h"

namespace numira::wheel {

struct WheelProof {
  bool proved = false;
  uint64_t cases = 0;       // C(v, m): the draws of m pool numbers checked
  std::vector<int> missed;  // a draw of m pool numbers no ticket matches in t, when not proved
  std::string problem;      // a ticket that is not k different pool numbers, when there is one
};

// Tickets are numbers of the pool; the request is one RequestProblem accepts.
WheelProof ProveWheel(const WheelRequest& request, const std::vector<std::vector<int>>& tickets);

// Index j from 0 to min(k, v): the least, over every draw holding exactly j pool numbers, of the
// most numbers one ticket matches.
std::vector<int> WinsTable(const WheelRequest& request,
                           const std::vector<std::vector<int>>& tickets);

}  // namespace numira::wheel
