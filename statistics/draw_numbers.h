#pragma once
// The shape of the lottery in the database and the numbers of one stored draw, as the
// statistics read them.
#include <array>
#include <cstdint>

#include "core/lottery_database.h"

namespace numira {

// D draws of k numbers from 1 to N, taken from the database's header. valid: 1 <= k <= N,
// the only shapes the exact expectations exist for (a loaded file is not checked).
struct LotteryShape {
  int draws = 0;    // D
  int picks = 0;    // k, at most 10
  int highest = 0;  // N, at most 60
  bool valid = false;
};

LotteryShape ShapeOf(const LotteryDatabase& database);

// A draw's numbers are the values 1 to N in its ten positions, exactly as the distribution grid
// counts them: a number held twice is there twice, 0 and larger values are not numbers.
struct DrawNumbers {
  std::array<int8_t, kMaxPicks> values{};  // in position order
  int size = 0;
  uint64_t mask = 0;  // bit n set when n is among them
  // Exactly k different numbers: the draws the exact expectations describe.
  bool regular = false;
};

DrawNumbers ReadDraw(const DrawRecord& record, const LotteryShape& shape);

}  // namespace numira
