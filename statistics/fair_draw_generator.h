#pragma once
// Fair draws of k different numbers from 1 to N, one engine output per draw, the same on every
// machine: the standard engine is specified bit for bit and the mapping to numbers is our own.
#include <array>
#include <cstdint>
#include <random>

#include "core/lottery_database.h"

namespace numira {

class FairDrawGenerator {
 public:
  // 1 <= picks <= highest <= 60 and picks <= 10 (other values are brought into that range).
  FairDrawGenerator(int picks, int highest);

  // The next draw's numbers in values[0, picks), in the order drawn.
  const std::array<int8_t, kMaxNumber>& next(std::mt19937_64& engine) {
    uint64_t r = engine();
    // Lemire's test on r * M, M the number of ordered samples: accepted, floor(r M / 2^64) is
    // uniform on [0, M), and its mixed-radix digits (bases N, N - 1, ...) are what the
    // successive products below take from r.
    __extension__ using Wide = unsigned __int128;
    while (static_cast<uint64_t>(static_cast<Wide>(r) * orderedSamples_) < rejectBelow_)
      r = engine();
    for (int j = 0; j < picks_; ++j) {
      const Wide product = static_cast<Wide>(r) * static_cast<uint64_t>(highest_ - j);
      const int at = j + static_cast<int>(product >> 64);
      r = static_cast<uint64_t>(product);
      std::swap(pool_[j], pool_[at]);
    }
    return pool_;
  }

  int picks() const { return picks_; }

 private:
  int picks_;
  int highest_;
  uint64_t orderedSamples_;  // N (N - 1) ... (N - k + 1), below 2^64 for N <= 60, k <= 10
  uint64_t rejectBelow_;     // 2^64 mod M
  std::array<int8_t, kMaxNumber> pool_{};  // a permutation of 1 to N; any one serves
};

}  // namespace numira
