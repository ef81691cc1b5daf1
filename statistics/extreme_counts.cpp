#include "statistics/extreme_counts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "statistics/distributions.h"

namespace numira {

namespace {

// Beyond this many multisets of counts times draws, a game is too large for the walk (it
// takes some milliseconds at the bound).
constexpr double kMostWork = 3e5;

double PoissonProbability(double mean, int j) {
  return std::exp(j * std::log(mean) - mean - std::lgamma(j + 1.0));
}

// The multisets of N counts from 0 to top number C(N + top, N), each visited at most once a
// draw: whether that work is small enough for the walk.
bool WalkFits(int draws, int highest, int top) {
  return std::lgamma(highest + top + 1.0) - std::lgamma(highest + 1.0) - std::lgamma(top + 1.0) +
             std::log(std::max(draws, 1)) <=
         std::log(kMostWork);
}

// The walk over the draws for P(every count <= top - 1) (capped: a state with a count at top
// has failed and is dropped) or P(every count >= top) (reaching: top stands for "top or more"),
// for k-of-N draws.
double Walk(int draws, int picks, int highest, int top, bool capped) {
  if (top <= 0) return capped ? 0.0 : 1.0;
  using State = std::vector<int8_t>;  // how many numbers have each count 0 to top
  std::map<State, double> now;
  State start(static_cast<size_t>(top) + 1, 0);
  start[0] = static_cast<int8_t>(highest);
  now[start] = 1.0;
  const double all = static_cast<double>(BinomialCoefficient(highest, picks));
  std::vector<int> take(static_cast<size_t>(top) + 1, 0);
  for (int d = 0; d < draws; ++d) {
    std::map<State, double> next;
    for (const auto& [state, chance] : now) {
      std::vector<int> held;  // the classes some number is in, the highest first
      for (int c = top; c >= 0; --c)
        if (state[c] != 0) held.push_back(c);
      // Every way of taking picks numbers from those classes.
      const auto spread = [&](auto&& self, size_t at, int left, double ways) -> void {
        if (at == held.size()) {
          if (left != 0) return;
          State moved = state;
          for (const int c : held) {
            if (take[c] == 0) continue;
            moved[c] = static_cast<int8_t>(moved[c] - take[c]);
            const int to = std::min(c + 1, top);
            moved[to] = static_cast<int8_t>(moved[to] + take[c]);
          }
          if (capped && moved[top] != 0) return;
          next[moved] += chance * ways / all;
          return;
        }
        const int cls = held[at];
        for (int t = 0; t <= std::min<int>(left, state[cls]); ++t) {
          take[cls] = t;
          self(self, at + 1, left - t,
               ways * static_cast<double>(BinomialCoefficient(state[cls], t)));
        }
        take[cls] = 0;
      };
      spread(spread, 0, picks, 1.0);
    }
    now = std::move(next);
  }
  double chance = 0.0;
  for (const auto& [state, c] : now)
    if (capped || state[top] == highest) chance += c;
  return chance;
}

}  // namespace

double MultinomialAllWithin(int trials, int cells, int low, int high) {
  low = std::max(low, 0);
  high = std::min(high, trials);
  if (low > high || static_cast<long>(low) * cells > trials ||
      static_cast<long>(high) * cells < trials)
    return 0.0;
  // Independent Poisson counts of mean D / N, conditioned on their total being D, are the
  // multinomial counts: the chance is the total's chance of D with every count in range, over
  // the unconditioned chance of D.
  const double mean = static_cast<double>(trials) / cells;
  // Counts whose Poisson chance is below 1e-300 cannot change a sum of doubles: they are left
  // out, which saves most of the work for "every count at least low".
  int top = high;
  while (top > low && top > mean && PoissonProbability(mean, top) < 1e-300) --top;
  high = top;
  std::vector<double> one(static_cast<size_t>(high) + 1, 0.0);
  for (int j = low; j <= high; ++j) one[j] = PoissonProbability(mean, j);
  std::vector<double> total = one;
  std::vector<double> next;
  for (int c = 2; c <= cells; ++c) {
    next.assign(static_cast<size_t>(std::min<long>(trials, static_cast<long>(high) * c)) + 1, 0.0);
    for (size_t a = 0; a < total.size(); ++a) {
      if (total[a] == 0.0) continue;
      const size_t last = std::min(next.size() - 1 - a, one.size() - 1);
      for (size_t j = static_cast<size_t>(low); j <= last; ++j) next[a + j] += total[a] * one[j];
    }
    total.swap(next);
  }
  if (total.size() <= static_cast<size_t>(trials)) return 0.0;
  return std::min(1.0, total[trials] / PoissonProbability(trials, trials));
}

std::optional<ExtremeLaw> ExactExtremeLaw(int draws, int picks, int highest, int most, int least) {
  if (picks < 1 || picks >= highest) return std::nullopt;
  ExtremeLaw law;
  if (picks == 1 || picks == highest - 1) {
    // With k = N - 1 a count is D minus the times its number was left out.
    const auto within = [&](int low, int high) {
      if (picks == 1) return MultinomialAllWithin(draws, highest, low, high);
      return MultinomialAllWithin(draws, highest, draws - high, draws - low);
    };
    law.mostAtMost = within(0, most);
    law.mostAtLeast = 1.0 - within(0, most - 1);
    law.leastAtLeast = within(least, draws);
    law.leastAtMost = 1.0 - within(least + 1, draws);
    return law;
  }
  if (!WalkFits(draws, highest, most + 1) || !WalkFits(draws, highest, least + 1))
    return std::nullopt;
  law.mostAtLeast = 1.0 - Walk(draws, picks, highest, most, true);
  law.mostAtMost = Walk(draws, picks, highest, most + 1, true);
  law.leastAtLeast = Walk(draws, picks, highest, least, false);
  law.leastAtMost = 1.0 - Walk(draws, picks, highest, least + 1, false);
  return law;
}

}  // namespace numira
