#pragma once
// What a wheel is asked to guarantee: a pool of numbers, tickets of k numbers, and "t if m":
// whenever at least m of the k drawn numbers are in the pool, some ticket matches at least t.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numira::wheel {

struct WheelRequest {
  std::vector<int> pool;  // different numbers, ascending
  int picks = 6;          // k: numbers on a ticket and numbers drawn
  int guarantee = 4;      // t: numbers a ticket matches at least
  int drawn = 4;          // m: drawn numbers in the pool that the guarantee needs
};

// The most m-sets of the pool a wheel is searched and proved over.
inline constexpr uint64_t kMaxCases = 4'000'000;
// The most tickets a wheel may need at least (the bound): more are no wheel to play.
inline constexpr uint64_t kMaxTickets = 100'000;

// What makes the request impossible or too large, "" when nothing does; highest is the game's
// highest number (the pool's numbers run from 1 to it).
std::string RequestProblem(const WheelRequest& request, int highest);

struct ParsedPool {
  std::vector<int> numbers;  // ascending
  std::string error;         // what is wrong and where, "" when nothing is
};

// Reads a pool typed as numbers and ranges apart by blanks or commas ("1-12 17 23"): every
// number from 1 to highest, none twice.
ParsedPool ParsePool(std::string_view text, int highest);

// 1234567 as "1,234,567".
std::string Grouped(uint64_t n);

// "4 if 5": the guarantee in words.
std::string GuaranteeText(int guarantee, int drawn);

}  // namespace numira::wheel
