/*
 * Works out once, from the game's shape, the constants and the starting pool that the draws reuse.
 */
#include "statistics/fair_draw_generator.h"

#include <algorithm>

namespace numira {

FairDrawGenerator::FairDrawGenerator(int picks, int highest)
    : picks_(std::clamp(picks, 1, std::min(highest, kMaxPicks))),
      highest_(std::clamp(highest, 1, kMaxNumber)) {
  orderedSamples_ = 1;
  for (int j = 0; j < picks_; ++j) orderedSamples_ *= static_cast<uint64_t>(highest_ - j);
  // Unsigned wraparound makes 0 - M equal to 2^64 - M, which leaves the same remainder as 2^64, a
  // value the type cannot hold.
  rejectBelow_ = (0 - orderedSamples_) % orderedSamples_;
  uint64_t before = 1;
  for (int i = 0; i < picks_; ++i) {
    floydBase_[i] = static_cast<uint64_t>(highest_ - picks_ + 1 + i);
    basesBefore_[i] = before;
    before *= floydBase_[i];
  }
  for (int v = 0; v < highest_; ++v) pool_[v] = static_cast<int8_t>(v + 1);
}

}  // namespace numira
