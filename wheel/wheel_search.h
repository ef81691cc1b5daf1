#pragma once
// The search for a small wheel: a greedy cover first, then simulated annealing over the
// tickets (the covering-design method of Nurmela and Östergård), one ticket fewer each time
// every case is met again. Anytime: best() is a valid wheel from the construction on.
// Deterministic for a seed and a count of steps; the inner loop allocates nothing.
#include <cstdint>
#include <random>
#include <vector>

#include "wheel/subsets.h"
#include "wheel/wheel_request.h"

namespace numira::wheel {

class WheelSearch {
 public:
  // The request must be one RequestProblem finds nothing wrong with. Builds the greedy wheel.
  WheelSearch(const WheelRequest& request, uint64_t seed);

  // Runs up to this many steps of the local search; returns false once nothing is left to do
  // (the wheel is as small as the lower bound allows).
  bool run(uint64_t steps);

  // The smallest valid wheel found: tickets as sets of pool positions (bit i: pool[i]).
  const std::vector<Mask>& best() const { return best_; }
  // The best wheel as numbers of the pool, each ticket ascending, tickets in the order of their
  // numbers.
  std::vector<std::vector<int>> bestTickets() const;
  uint64_t steps() const { return steps_; }
  uint64_t lowerBound() const { return lowerBound_; }
  bool finished() const { return best_.size() <= lowerBound_; }
  // The cases (m-sets of the pool) the search keeps count of.
  uint64_t cases() const { return cases_; }

 private:
  uint64_t below(uint64_t n) { return rng_() % n; }
  double unit() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }
  // A random element of the bits of set (not empty).
  Mask pick(Mask set);

  void greedy();
  void addTicket(Mask ticket);
  void removeTicket(size_t index);
  void cover(uint64_t rank);
  void uncover(uint64_t rank);
  // Uncovered cases gained by moving x out of the ticket and y into it.
  int64_t moveCost(Mask ticket, Mask x, Mask y) const;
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
  uint64_t steps_ = 0;
  double temperature_ = 0;
  double cooling_ = 1;
  uint64_t sinceReheat_ = 0;
};

}  // namespace numira::wheel
