#pragma once
// The exact chance that a fair history gives some number a count at least (or at most) a
// given one, for the games where it can be computed: one number per draw (the counts are
// multinomial), all numbers but one (the left-out number is multinomial), and small games
// (a walk over the draws through the counts' multiset, while it stays small).
#include <optional>

namespace numira {

struct ExtremeLaw {
  double mostAtLeast = 1.0;   // P(max count >= most)
  double mostAtMost = 1.0;    // P(max count <= most)
  double leastAtMost = 1.0;   // P(min count <= least)
  double leastAtLeast = 1.0;  // P(min count >= least)
};

// For D draws of k from N (1 <= k < N) and the observed highest and lowest count; empty when
// the game is too large to compute exactly.
std::optional<ExtremeLaw> ExactExtremeLaw(int draws, int picks, int highest, int most, int least);

// P(every count of a multinomial of D trials over N equally likely cells is in [low, high]).
double MultinomialAllWithin(int trials, int cells, int low, int high);

}  // namespace numira
