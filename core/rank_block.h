#pragma once
// Which positions of the ranking (ascending by count) each database mode draws from.
#include <cstdint>

#include "core/picker_settings.h"

namespace numira {

// Positions first to last of rankedNumbers; empty when last < first.
struct BlockRange {
  int16_t first, last;
};

// The block of ranked positions 1..highestPick that mode draws from: TopThird the most
// frequent numbers, MiddleThird the least frequent, BottomThird those in between.
// Other modes do not draw from the ranking and get an empty range.
BlockRange RankBlock(SelectionMode mode, int highestPick);

}  // namespace numira
