#pragma once
// The law of the numbers a history repeats from one draw to the next. Given every earlier draw,
// a fair draw of k from N holds a hypergeometric number of the previous draw's k (mean k² / N),
// whatever the earlier draws were, so the repeats of successive draws are independent and their
// total over n pairs of draws is a sum of n independent hypergeometric counts.
#include "statistics/pair_law.h"

namespace numira {

struct RepeatTails {
  TailChances tails;   // P(total <= observed), P(total >= observed)
  bool exact = false;  // false: the saddlepoint approximation
};

// Exact (by convolution) for up to kExactRepeatPairs pairs of draws; beyond, the
// Lugannani-Rice saddlepoint approximation with Daniels' second continuity correction for a
// lattice law, whose relative error falls as 1 / n.
inline constexpr int kExactRepeatPairs = 60;
RepeatTails RepeatTotalTails(int pairsOfDraws, int picks, int highest, long total);

// The exact tails by convolution, for any n (slow for long histories).
TailChances ExactRepeatTotalTails(int pairsOfDraws, int picks, int highest, long total);

}  // namespace numira
