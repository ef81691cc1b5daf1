#pragma once
// Sets of pool positions (0 to 63) as the bits of a 64-bit mask: their ranks among the sets of
// one size, and the sets of a given size inside a mask, visited without allocating.
#include <array>
#include <bit>
#include <cstdint>

namespace numira::wheel {

using Mask = uint64_t;

inline constexpr int kMaxPool = 36;
inline constexpr int kMaxPicks = 10;

// n choose k for n up to 64 and k up to kMaxPicks, 0 when k > n.
class BinomialTable {
 public:
  constexpr BinomialTable() {
    for (int n = 0; n <= 64; ++n) {
      table_[n][0] = 1;
      for (int k = 1; k <= kMaxPicks; ++k) {
        table_[n][k] = n == 0 ? 0 : table_[n - 1][k - 1] + table_[n - 1][k];
      }
    }
  }
  constexpr uint64_t operator()(int n, int k) const {
    return n < 0 || k < 0 || k > kMaxPicks ? 0 : table_[n][k];
  }

 private:
  std::array<std::array<uint64_t, kMaxPicks + 1>, 65> table_{};
};

inline constexpr BinomialTable kBinomial{};

// The rank of a set among all sets of its size (the combinatorial number system): the sets of
// size r of positions below n have the ranks 0 to C(n, r) - 1.
inline uint64_t RankOf(Mask set) {
  uint64_t rank = 0;
  int i = 1;
  while (set != 0) {
    rank += kBinomial(std::countr_zero(set), i++);
    set &= set - 1;
  }
  return rank;
}

// The set of size r with this rank.
inline Mask SetOfRank(uint64_t rank, int r) {
  Mask set = 0;
  for (int i = r; i >= 1; --i) {
    int n = i - 1;
    while (kBinomial(n + 1, i) <= rank) ++n;
    rank -= kBinomial(n, i);
    set |= Mask{1} << n;
  }
  return set;
}

// Calls visit(subset) for every subset of size r of the bits of mask, in increasing order of
// their ranks within the mask. visit returns false to stop; so does this function then.
template <class Visit>
bool ForEachSubset(Mask mask, int r, Visit&& visit) {
  if (r == 0) return visit(Mask{0});
  if (r == 1) {
    for (Mask m = mask; m != 0; m &= m - 1) {
      if (!visit(m & (~m + 1))) return false;
    }
    return true;
  }
  // Left uninitialised on purpose: only the first n bits and r places are used, and this runs
  // in the search's inner loop.
  std::array<Mask, 64> bits;
  int n = 0;
  for (Mask m = mask; m != 0; m &= m - 1) bits[static_cast<size_t>(n++)] = m & (~m + 1);
  if (r < 0 || r > n) return true;
  if (r == n) return visit(mask);
  std::array<int, 64> at;
  for (int i = 0; i < r; ++i) at[static_cast<size_t>(i)] = i;
  for (;;) {
    Mask set = 0;
    for (int i = 0; i < r; ++i) set |= bits[static_cast<size_t>(at[static_cast<size_t>(i)])];
    if (!visit(set)) return false;
    int i = r - 1;
    while (i >= 0 && at[static_cast<size_t>(i)] == n - r + i) --i;
    if (i < 0) return true;
    ++at[static_cast<size_t>(i)];
    for (int j = i + 1; j < r; ++j) {
      at[static_cast<size_t>(j)] = at[static_cast<size_t>(j - 1)] + 1;
    }
  }
}

inline int Count(Mask set) {
  return std::popcount(set);
}

}  // namespace numira::wheel
