#include "statistics/draw_numbers.h"

#include <algorithm>
#include <bit>

namespace numira {

DrawHistory HistoryOf(const LotteryDatabase& database) {
  const auto count = static_cast<size_t>(std::clamp<int>(database.recordCount, 0, kRecordRows - 1));
  return DrawHistory{std::span<const DrawRecord>(database.records).subspan(1, count),
                     database.picksPerDraw, database.highestNumber, database.lotteryTitle};
}

LotteryShape ShapeOf(const DrawHistory& history) {
  LotteryShape shape;
  shape.draws = static_cast<int>(history.records.size());
  shape.picks = std::clamp(history.picks, 0, kMaxPicks);
  shape.highest = std::clamp(history.highest, 0, kMaxNumber);
  shape.valid = shape.picks >= 1 && shape.picks <= shape.highest;
  return shape;
}

LotteryShape ShapeOf(const LotteryDatabase& database) {
  return ShapeOf(HistoryOf(database));
}

DrawNumbers ReadDraw(const DrawRecord& record, const LotteryShape& shape) {
  DrawNumbers draw;
  for (int p = 1; p <= kMaxPicks; ++p) {
    const int v = record.numbers[p];
    if (v < 1 || v > shape.highest) continue;
    draw.values[draw.size++] = static_cast<int8_t>(v);
    draw.mask |= uint64_t{1} << v;
  }
  draw.regular = draw.size == shape.picks && std::popcount(draw.mask) == shape.picks;
  return draw;
}

}  // namespace numira
