#pragma once
// The program's random generator: a 24-bit linear congruential state that the
// picker reseeds from the time of day before every draw.
#include <cstdint>

namespace numira {

class RandomGenerator {
 public:
  static constexpr uint32_t kStartState = 327680;

  // Replaces bits 8 to 23 of the state by the exclusive-or of the two halves of
  // the bit pattern of the time of day as a 32-bit float; bits 0 to 7 stay.
  void reseed(int32_t hundredthsSinceMidnight);
  // Advances the state and returns it scaled to [0, 1) as a 32-bit float.
  float next();
  // The state after the last step; next() returns state() / 2^24.
  uint32_t state() const { return state_; }
  void setState(uint32_t s) { state_ = s & 0xFFFFFF; }

 private:
  uint32_t state_ = kStartState;
};

}  // namespace numira
