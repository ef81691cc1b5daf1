#include "wheel/wheel_search.h"

#include <algorithm>
#include <cmath>

#include "wheel/wheel_bounds.h"

namespace numira::wheel {

namespace {

constexpr uint32_t kNowhere = UINT32_MAX;
// The annealing's schedule: a cycle cools from the start to the end temperature, then heats
// up again; the figures came from trials on the sizes of the benchmarks.
constexpr double kStartTemperature = 0.3;
constexpr double kEndTemperature = 0.05;
constexpr uint64_t kCycleSteps = 400'000;

}  // namespace

WheelSearch::WheelSearch(const WheelRequest& request, uint64_t seed)
    : request_(request),
      v_(static_cast<int>(request.pool.size())),
      k_(request.picks),
      m_(request.drawn),
      t_(request.guarantee),
      all_(v_ == 64 ? ~Mask{0} : (Mask{1} << v_) - 1),
      cases_(kBinomial(v_, m_)),
      lowerBound_(0),
      rng_(seed),
      coverCount_(cases_, 0),
      uncovered_(cases_),
      placeOf_(cases_) {
  for (uint32_t i = 0; i < cases_; ++i) uncovered_[i] = placeOf_[i] = i;
  lowerBound_ = LeastTickets(v_, k_, m_, t_);
  greedy();
  best_ = tickets_;
  temperature_ = kStartTemperature;
  cooling_ = std::pow(kEndTemperature / kStartTemperature, 1.0 / static_cast<double>(kCycleSteps));
}

Mask WheelSearch::pick(Mask set) {
  auto n = below(static_cast<uint64_t>(Count(set)));
  while (n-- > 0) set &= set - 1;
  return set & (~set + 1);
}

void WheelSearch::cover(uint64_t rank) {
  if (coverCount_[rank]++ != 0) return;
  // Out of the uncovered list: the last case takes its place.
  const uint32_t place = placeOf_[rank];
  const uint32_t last = uncovered_.back();
  uncovered_[place] = last;
  placeOf_[last] = place;
  uncovered_.pop_back();
  placeOf_[rank] = kNowhere;
}

void WheelSearch::uncover(uint64_t rank) {
  if (--coverCount_[rank] != 0) return;
  placeOf_[rank] = static_cast<uint32_t>(uncovered_.size());
  uncovered_.push_back(static_cast<uint32_t>(rank));
}

template <class Visit>
static void ForEachCase(Mask ticket, Mask all, int m, int t, int k, Visit&& visit) {
  for (int i = t; i <= std::min(k, m); ++i) {
    ForEachSubset(ticket, i, [&](Mask in) {
      return ForEachSubset(all & ~ticket, m - i, [&](Mask out) {
        visit(in | out);
        return true;
      });
    });
  }
}

void WheelSearch::addTicket(Mask ticket) {
  tickets_.push_back(ticket);
  ForEachCase(ticket, all_, m_, t_, k_, [this](Mask c) { cover(RankOf(c)); });
}

void WheelSearch::removeTicket(size_t index) {
  const Mask ticket = tickets_[index];
  tickets_[index] = tickets_.back();
  tickets_.pop_back();
  ForEachCase(ticket, all_, m_, t_, k_, [this](Mask c) { uncover(RankOf(c)); });
}

void WheelSearch::greedy() {
  // Each ticket starts from t numbers of an uncovered case and takes, one at a time, the
  // number that covers the most cases still uncovered (ties decided at random).
  while (!uncovered_.empty()) {
    const Mask target = SetOfRank(uncovered_[below(uncovered_.size())], m_);
    Mask ticket = 0;
    for (Mask rest = target; Count(ticket) < t_;) {
      const Mask x = pick(rest);
      ticket |= x;
      rest &= ~x;
    }
    while (Count(ticket) < k_) {
      Mask chosen = 0;
      int64_t most = -1;
      uint64_t ties = 0;
      for (Mask candidates = all_ & ~ticket; candidates != 0; candidates &= candidates - 1) {
        const Mask x = candidates & (~candidates + 1);
        int64_t gain = 0;
        ForEachSubset(ticket, t_ - 1, [&](Mask in) {
          return ForEachSubset(all_ & ~ticket & ~x, m_ - t_, [&](Mask out) {
            gain += coverCount_[RankOf(in | out | x)] == 0;
            return true;
          });
        });
        if (gain > most) {
          most = gain;
          chosen = x;
          ties = 1;
        } else if (gain == most && below(++ties) == 0) {
          chosen = x;
        }
      }
      ticket |= chosen;
    }
    addTicket(ticket);
  }
}

int64_t WheelSearch::moveCost(Mask ticket, Mask x, Mask y) const {
  // A case changes only when it meets the ticket in exactly t - 1 numbers besides x or y and
  // holds one of them: with x it loses this ticket, with y it gains it.
  int64_t cost = 0;
  const Mask outside = all_ & ~ticket & ~y;
  ForEachSubset(ticket & ~x, t_ - 1, [&](Mask in) {
    return ForEachSubset(outside, m_ - t_, [&](Mask out) {
      cost += coverCount_[RankOf(in | out | x)] == 1;
      cost -= coverCount_[RankOf(in | out | y)] == 0;
      return true;
    });
  });
  return cost;
}

void WheelSearch::applyMove(size_t index, Mask x, Mask y) {
  const Mask ticket = tickets_[index];
  const Mask outside = all_ & ~ticket & ~y;
  ForEachSubset(ticket & ~x, t_ - 1, [&](Mask in) {
    return ForEachSubset(outside, m_ - t_, [&](Mask out) {
      cover(RankOf(in | out | y));
      uncover(RankOf(in | out | x));
      return true;
    });
  });
  tickets_[index] = (ticket & ~x) | y;
}

size_t WheelSearch::leastNeededTicket() const {
  size_t least = 0;
  int64_t fewest = INT64_MAX;
  for (size_t i = 0; i < tickets_.size(); ++i) {
    int64_t alone = 0;
    ForEachCase(tickets_[i], all_, m_, t_, k_,
                [&](Mask c) { alone += coverCount_[RankOf(c)] == 1; });
    if (alone < fewest) {
      fewest = alone;
      least = i;
    }
  }
  return least;
}

void WheelSearch::step() {
  ++steps_;
  if (uncovered_.empty()) {
    if (tickets_.size() < best_.size()) best_ = tickets_;
    if (tickets_.size() <= lowerBound_) return;
    removeTicket(leastNeededTicket());
    temperature_ = kStartTemperature;
    sinceReheat_ = 0;
    return;
  }
  // A random uncovered case, and a ticket one number short of meeting it in t: moving one of
  // the ticket's other numbers to one of the case's covers the case.
  const Mask target = SetOfRank(uncovered_[below(uncovered_.size())], m_);
  uint64_t near = 0;
  for (const Mask ticket : tickets_) near += Count(ticket & target) == t_ - 1;
  size_t chosen = 0;
  if (near == 0) {
    chosen = below(tickets_.size());
  } else {
    for (uint64_t n = below(near);; ++chosen) {
      if (Count(tickets_[chosen] & target) == t_ - 1 && n-- == 0) break;
    }
  }
  const Mask ticket = tickets_[chosen];
  const Mask x = pick(ticket & ~target);
  const Mask y = pick(target & ~ticket);
  const int64_t cost = moveCost(ticket, x, y);
  if (cost <= 0 || unit() < std::exp(-static_cast<double>(cost) / temperature_)) {
    applyMove(chosen, x, y);
  }
  if (++sinceReheat_ >= kCycleSteps) {
    sinceReheat_ = 0;
    temperature_ = kStartTemperature;
  } else {
    temperature_ *= cooling_;
  }
}

bool WheelSearch::run(uint64_t steps) {
  for (uint64_t i = 0; i < steps && !finished(); ++i) step();
  if (uncovered_.empty() && tickets_.size() < best_.size()) best_ = tickets_;
  return !finished();
}

std::vector<std::vector<int>> WheelSearch::bestTickets() const {
  std::vector<std::vector<int>> out;
  out.reserve(best_.size());
  for (const Mask ticket : best_) {
    std::vector<int> numbers;
    for (Mask m = ticket; m != 0; m &= m - 1) {
      numbers.push_back(request_.pool[static_cast<size_t>(std::countr_zero(m))]);
    }
    out.push_back(std::move(numbers));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace numira::wheel
