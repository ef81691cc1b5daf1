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

  // The next draw as a set: bit v set for each number v drawn. Floyd's sampling, with its k
  // uniform choices (from N - k + 1, ..., N) the mixed-radix digits of one accepted engine
  // output: no array to shuffle, so it is the quicker of the two.
  uint64_t nextMask(std::mt19937_64& engine) {
    __extension__ using Wide = unsigned __int128;
    uint64_t r = engine();
    while (static_cast<uint64_t>(static_cast<Wide>(r) * orderedSamples_) < rejectBelow_)
      r = engine();
    // Digit i is the high word of (r times the bases before it, wrapped) times base i: the
    // products do not wait for each other.
    std::array<int, kMaxPicks> digit{};
    for (int i = 0; i < picks_; ++i) {
      const uint64_t rest = r * basesBefore_[i];
      digit[i] = static_cast<int>((static_cast<Wide>(rest) * floydBase_[i]) >> 64);
    }
    uint64_t mask = 0;
    for (int i = 0; i < picks_; ++i) {
      const int j = highest_ - picks_ + 1 + i;  // t = digit + 1 chosen from 1 to j
      const uint64_t chosen = uint64_t{2} << digit[i];
      mask |= (mask & chosen) != 0 ? uint64_t{1} << j : chosen;
    }
    return mask;
  }

  int picks() const { return picks_; }

 private:
  int picks_;
  int highest_;
  uint64_t orderedSamples_;  // N (N - 1) ... (N - k + 1), below 2^64 for N <= 60, k <= 10
  uint64_t rejectBelow_;     // 2^64 mod M
  std::array<int8_t, kMaxNumber> pool_{};          // a permutation of 1 to N; any one serves
  std::array<uint64_t, kMaxPicks> floydBase_{};    // N - k + 1, ..., N
  std::array<uint64_t, kMaxPicks> basesBefore_{};  // their products before each
};

}  // namespace numira
