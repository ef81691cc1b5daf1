#include "statistics/fair_draw_generator.h"

namespace numira {

FairDrawGenerator::FairDrawGenerator(int picks, int highest) : picks_(picks), highest_(highest) {
  orderedSamples_ = 1;
  for (int j = 0; j < picks; ++j) orderedSamples_ *= static_cast<uint64_t>(highest - j);
  rejectBelow_ = (0 - orderedSamples_) % orderedSamples_;
  for (int v = 0; v < highest; ++v) pool_[v] = static_cast<int8_t>(v + 1);
}

}  // namespace numira
