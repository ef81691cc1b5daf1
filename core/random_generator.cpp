#include "core/random_generator.h"

#include <bit>

namespace numira {

void RandomGenerator::reseed(int32_t hundredthsSinceMidnight) {
  // Rounded once from the exact time; adding hundredths as a float would round twice.
  const float t = static_cast<float>(static_cast<double>(hundredthsSinceMidnight) / 100.0);
  const uint32_t bits = std::bit_cast<uint32_t>(t);
  const uint32_t mix = (bits & 0xFFFFu) ^ (bits >> 16);
  state_ = (state_ & 0xFFu) | (mix << 8);
}

float RandomGenerator::next() {
  state_ = static_cast<uint32_t>((uint64_t{state_} * 16598013u + 12820163u) & 0xFFFFFFu);
  return static_cast<float>(state_) / 16777216.0f;
}

}  // namespace numira
