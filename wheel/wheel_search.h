#pragma once
// The search for a small wheel: a greedy cover first, then a local search over the tickets, one
// ticket fewer each time every case is met again. A step takes an uncovered case and makes the
// best of the moves of Nurmela and Östergård's neighbourhood (one number of a ticket for one of
// the case's); a tabu search, whose cost weighs each uncovered case by how long it has stayed
// uncovered. Anytime: best() is a valid wheel from the construction on. Deterministic for a
// seed and a count of steps; the inner loop allocates nothing.
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "wheel/subsets.h"
#include "wheel/wheel_request.h"

namespace numira::wheel {

class WheelSearch {
 public:
  // The request must be one RequestProblem finds nothing wrong with.
  WheelSearch(const WheelRequest& request, uint64_t seed);

  // Runs up to this many steps: the greedy wheel's tickets one a step, then the local search;
  // returns false once nothing is left to do (the wheel is as small as the bound allows).
  bool run(uint64_t steps);
  // Ends the greedy wheel at once; quick: its remaining tickets filled at random, for a valid
  // wheel without waiting (a large one stopped early).
  void build(bool quick = false);
  // Whether the greedy wheel is complete: best() is empty until then.
  bool built() const { return built_; }
  // The cases the greedy wheel has yet to cover.
  uint64_t uncovered() const { return uncovered_.size(); }

  // The smallest valid wheel found: tickets as sets of pool positions (bit i: pool[i]).
  const std::vector<Mask>& best() const { return best_; }
  // The best wheel as numbers of the pool, each ticket ascending, tickets in the order of their
  // numbers.
  std::vector<std::vector<int>> bestTickets() const;
  uint64_t steps() const { return steps_; }
  uint64_t lowerBound() const { return lowerBound_; }
  bool finished() const { return built_ && best_.size() <= lowerBound_; }
  // The cases (m-sets of the pool) the search keeps count of.
  uint64_t cases() const { return cases_; }

 private:
  uint64_t below(uint64_t n) { return rng_() % n; }
  // A random element of the bits of set (not empty).
  Mask pick(Mask set);

  void greedyTicket(bool quick);
  void endGreedy();
  void addTicket(Mask ticket);
  void removeTicket(size_t index);
  void cover(uint64_t rank);
  void uncover(uint64_t rank);
  // The weight of the cases left uncovered by moving x out of the ticket and y into it, less
  // the weight of those it covers.
  int64_t moveCost(Mask ticket, Mask x, Mask y) const;
  // For a cover (m = t) and a case one number off the ticket: moveCost of each of the ticket's
  // other numbers x (at its bit position), from one pass over the ticket's subsets.
  void coverMoveCosts(Mask ticket, Mask y, Mask outs, std::array<int64_t, 64>& costs) const;
  void applyMove(size_t index, Mask x, Mask y);
  // The ticket whose removal leaves the fewest cases uncovered.
  size_t leastNeededTicket() const;
  void step();

  WheelRequest request_;
  int v_, k_, m_, t_;
  Mask all_;
  uint64_t cases_;
  uint64_t lowerBound_;
  std::mt19937_64 rng_;
  std::vector<Mask> tickets_;
  std::vector<Mask> best_;
  // Per case: the tickets meeting it in t or more; the uncovered cases in a list, each case's
  // place in it (kNowhere when covered).
  std::vector<uint32_t> coverCount_;
  std::vector<uint32_t> uncovered_;
  std::vector<uint32_t> placeOf_;
  // Per case: 1 and a step more for each step it was left uncovered.
  std::vector<uint32_t> weight_;
  // Per ticket: the step before which it is not moved again.
  std::vector<uint64_t> tabuUntil_;
  uint64_t steps_ = 0;
  bool built_ = false;
};

}  // namespace numira::wheel
