/*
 * Clamps the header's figures before anything uses them, so that loops over the records and shifts
 * by a number stay in range whatever the database holds.
 */
#include "statistics/draw_numbers.h"

#include <algorithm>
#include <bit>

namespace numira {

LotteryShape ShapeOf(const LotteryDatabase& database) {
  LotteryShape shape;
  shape.draws = std::clamp<int>(database.recordCount, 0, kRecordRows - 1);
  shape.picks = std::clamp<int>(database.picksPerDraw, 0, kMaxPicks);
  shape.highest = std::clamp<int>(database.highestNumber, 0, kMaxNumber);
  shape.valid = shape.picks >= 1 && shape.picks <= shape.highest;
  return shape;
}

DrawNumbers ReadDraw(const DrawRecord& record, const LotteryShape& shape) {
  DrawNumbers draw;
  for (int p = 1; p <= kMaxPicks; ++p) {
    const int v = record.numbers[p];
    if (v < 1 || v > shape.highest) continue;
    draw.values[draw.size++] = static_cast<int8_t>(v);
    draw.mask |= uint64_t{1} << v;
  }
  // Both counts are needed: with k = 6 the values 5 5 9 12 20 31 give size 6 but only 5 bits.
  draw.regular = draw.size == shape.picks && std::popcount(draw.mask) == shape.picks;
  return draw;
}

}  // namespace numira
