#include "wheel/wheel_search.h"

#include <algorithm>

#include "wheel/wheel_bounds.h"

namespace numira::wheel {

namespace {

constexpr uint32_t kNowhere = UINT32_MAX;
// Steps a moved ticket rests; a short rest did best in trials on the benchmarks' sizes.
constexpr uint64_t kTabuSteps = 2;
constexpr uint32_t kMaxWeight = UINT32_MAX / 2;
// A lotto design's move costs a pass over many cases: a step weighs only this many tickets'
// moves, one random move each, the tickets taken from a random place on.
constexpr int kDesignMovesPerStep = 12;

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
      placeOf_(cases_),
      weight_(cases_, 1) {
  for (uint32_t i = 0; i < cases_; ++i) uncovered_[i] = placeOf_[i] = i;
  lowerBound_ = LeastTickets(v_, k_, m_, t_);
}

void WheelSearch::endGreedy() {
  built_ = true;
  best_ = tickets_;
  tabuUntil_.assign(tickets_.size(), 0);
}

void WheelSearch::build(bool quick) {
  while (!built_) {
    ++steps_;
    greedyTicket(quick);
    if (uncovered_.empty()) endGreedy();
  }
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

void WheelSearch::greedyTicket(bool quick) {
  // Each ticket starts from t numbers of an uncovered case and takes, one at a time, the
  // number that covers the most cases still uncovered (ties decided at random); a quick one
  // takes the rest at random.
  {
    const Mask target = SetOfRank(uncovered_[below(uncovered_.size())], m_);
    Mask ticket = 0;
    for (Mask rest = target; Count(ticket) < t_;) {
      const Mask x = pick(rest);
      ticket |= x;
      rest &= ~x;
    }
    while (quick && Count(ticket) < k_) ticket |= pick(all_ & ~ticket);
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
      const uint64_t lost = RankOf(in | out | x);
      const uint64_t gained = RankOf(in | out | y);
      if (coverCount_[lost] == 1) cost += weight_[lost];
      if (coverCount_[gained] == 0) cost -= weight_[gained];
      return true;
    });
  });
  return cost;
}

void WheelSearch::coverMoveCosts(Mask ticket, Mask y, Mask outs,
                                 std::array<int64_t, 64>& costs) const {
  for (Mask o = outs; o != 0; o &= o - 1) costs[static_cast<size_t>(std::countr_zero(o))] = 0;
  // A t-subset of the ticket met by it alone is lost by moving out any of its numbers.
  ForEachSubset(ticket, t_, [&](Mask set) {
    const uint64_t rank = RankOf(set);
    if (coverCount_[rank] != 1) return true;
    for (Mask o = set & outs; o != 0; o &= o - 1) {
      costs[static_cast<size_t>(std::countr_zero(o))] += weight_[rank];
    }
    return true;
  });
  // A (t-1)-subset of the ticket with y is gained by moving out any number not in it.
  ForEachSubset(ticket, t_ - 1, [&](Mask set) {
    const uint64_t rank = RankOf(set | y);
    if (coverCount_[rank] != 0) return true;
    for (Mask o = outs & ~set; o != 0; o &= o - 1) {
      costs[static_cast<size_t>(std::countr_zero(o))] -= weight_[rank];
    }
    return true;
  });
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
  if (!built_) {
    greedyTicket(false);
    if (uncovered_.empty()) endGreedy();
    return;
  }
  if (uncovered_.empty()) {
    if (tickets_.size() < best_.size()) best_ = tickets_;
    if (tickets_.size() <= lowerBound_) return;
    // The weights told where the last size was short; the next one starts afresh.
    std::fill(weight_.begin(), weight_.end(), 1);
    removeTicket(leastNeededTicket());
    std::fill(tabuUntil_.begin(), tabuUntil_.end(), 0);
    tabuUntil_.pop_back();
    return;
  }
  // A random uncovered case; of the tickets one number short of meeting it in t that are not
  // resting, the move of one of their other numbers to one of the case's that costs least
  // (ties decided at random).
  const Mask target = SetOfRank(uncovered_[below(uncovered_.size())], m_);
  int64_t least = INT64_MAX;
  size_t chosen = 0;
  Mask x = 0;
  Mask y = 0;
  uint64_t ties = 0;
  std::array<int64_t, 64> costs;
  const auto consider = [&](int64_t cost, size_t i, Mask out, Mask in) {
    if (cost < least) {
      least = cost;
      ties = 1;
    } else if (cost > least || below(++ties) != 0) {
      return;
    }
    chosen = i;
    x = out;
    y = in;
  };
  const bool cover = m_ == t_;
  const size_t first = cover ? 0 : below(tickets_.size());
  int tried = 0;
  for (size_t at = 0; at < tickets_.size() && (cover || tried < kDesignMovesPerStep); ++at) {
    const size_t i = (first + at) % tickets_.size();
    const Mask ticket = tickets_[i];
    if (Count(ticket & target) != t_ - 1 || tabuUntil_[i] > steps_) continue;
    if (!cover) {
      ++tried;
      const Mask out = pick(ticket & ~target);
      const Mask in = pick(target & ~ticket);
      consider(moveCost(ticket, out, in), i, out, in);
      continue;
    }
    // A cover: the case's one number off the ticket comes in for each of the others in turn.
    const Mask in = target & ~ticket;
    coverMoveCosts(ticket, in, ticket & ~target, costs);
    for (Mask outs = ticket & ~target; outs != 0; outs &= outs - 1) {
      const Mask out = outs & (~outs + 1);
      consider(costs[static_cast<size_t>(std::countr_zero(out))], i, out, in);
    }
  }
  if (least == INT64_MAX) {
    // Every such ticket rests, or there is none: any ticket moves towards the case.
    chosen = below(tickets_.size());
    x = pick(tickets_[chosen] & ~target);
    y = pick(target & ~tickets_[chosen]);
  }
  applyMove(chosen, x, y);
  tabuUntil_[chosen] = steps_ + kTabuSteps;
  for (const uint32_t u : uncovered_) weight_[u] += weight_[u] < kMaxWeight;
}

bool WheelSearch::run(uint64_t steps) {
  for (uint64_t i = 0; i < steps && !finished(); ++i) step();
  if (built_ && uncovered_.empty() && tickets_.size() < best_.size()) best_ = tickets_;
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
