#include "wheel/wheel_proof.h"

#include <algorithm>

#include "wheel/subsets.h"

namespace numira::wheel {

namespace {

// The tickets as sets of pool positions; "" or what is wrong with one.
std::string ToMasks(const WheelRequest& request, const std::vector<std::vector<int>>& tickets,
                    std::vector<Mask>& masks) {
  for (size_t i = 0; i < tickets.size(); ++i) {
    Mask set = 0;
    for (const int n : tickets[i]) {
      const auto at = std::lower_bound(request.pool.begin(), request.pool.end(), n);
      if (at == request.pool.end() || *at != n) {
        return "ticket " + std::to_string(i + 1) + ": " + std::to_string(n) + " is not in the pool";
      }
      set |= Mask{1} << (at - request.pool.begin());
    }
    if (Count(set) != request.picks || tickets[i].size() != static_cast<size_t>(request.picks)) {
      return "ticket " + std::to_string(i + 1) + ": not " + std::to_string(request.picks) +
             " different numbers";
    }
    masks.push_back(set);
  }
  return "";
}

}  // namespace

WheelProof ProveWheel(const WheelRequest& request, const std::vector<std::vector<int>>& tickets) {
  WheelProof proof;
  const int v = static_cast<int>(request.pool.size());
  const int m = request.drawn;
  const int t = request.guarantee;
  proof.cases = kBinomial(v, m);
  std::vector<Mask> masks;
  proof.problem = ToMasks(request, tickets, masks);
  if (!proof.problem.empty()) return proof;
  // A draw of m pool numbers is matched in t by some ticket exactly when one of its t-subsets
  // lies on a ticket: mark every t-subset of every ticket, then look at every draw's.
  std::vector<bool> onTicket(kBinomial(v, t), false);
  for (const Mask ticket : masks) {
    ForEachSubset(ticket, t, [&](Mask s) {
      onTicket[RankOf(s)] = true;
      return true;
    });
  }
  const Mask all = (Mask{1} << v) - 1;
  Mask missed = 0;
  const bool everyDraw = ForEachSubset(all, m, [&](Mask draw) {
    const bool matched = !ForEachSubset(draw, t, [&](Mask s) { return !onTicket[RankOf(s)]; });
    if (!matched) missed = draw;
    return matched;
  });
  proof.proved = everyDraw;
  for (Mask d = missed; d != 0; d &= d - 1) {
    proof.missed.push_back(request.pool[static_cast<size_t>(std::countr_zero(d))]);
  }
  return proof;
}

namespace {

// The least best match over every set of j pool positions, by a search over the sets in order
// that drops a branch as soon as its numbers alone already match some ticket as well as the
// least found so far. A set's best match is told by the subsets of tickets, marked by size:
// adding a number raises it by one exactly when the number and best of the others lie on a
// ticket together.
class LeastBest {
 public:
  LeastBest(const std::vector<Mask>& tickets, int v, int k) : v_(v), onTicket_(k + 1) {
    for (int s = 1; s <= k; ++s) onTicket_[static_cast<size_t>(s)].assign(kBinomial(v, s), false);
    for (const Mask ticket : tickets) {
      for (int s = 1; s <= k; ++s) {
        ForEachSubset(ticket, s, [&](Mask sub) {
          onTicket_[static_cast<size_t>(s)][RankOf(sub)] = true;
          return true;
        });
      }
    }
  }

  int of(int j) {
    least_ = j;
    search(0, 0, 0, j);
    return least_;
  }

 private:
  // The best match of set | e, knowing best for set.
  int withNumber(Mask set, int best, Mask e) const {
    if (best + 1 >= static_cast<int>(onTicket_.size())) return best;
    const std::vector<bool>& marks = onTicket_[static_cast<size_t>(best + 1)];
    const bool raised =
        !ForEachSubset(set, best, [&](Mask sub) { return !marks[RankOf(sub | e)]; });
    return best + raised;
  }
  void search(Mask set, int best, int from, int left) {
    if (best >= least_) return;
    if (left == 0) {
      least_ = best;
      return;
    }
    for (int i = from; i <= v_ - left && least_ > best; ++i) {
      const Mask e = Mask{1} << i;
      search(set | e, withNumber(set, best, e), i + 1, left - 1);
    }
  }

  int v_;
  std::vector<std::vector<bool>> onTicket_;
  int least_ = 0;
};

}  // namespace

std::vector<int> WinsTable(const WheelRequest& request,
                           const std::vector<std::vector<int>>& tickets) {
  std::vector<Mask> masks;
  if (!ToMasks(request, tickets, masks).empty()) return {};
  const int v = static_cast<int>(request.pool.size());
  LeastBest least(masks, v, request.picks);
  std::vector<int> table;
  for (int j = 0; j <= std::min(request.picks, v); ++j) table.push_back(least.of(j));
  return table;
}

}  // namespace numira::wheel
