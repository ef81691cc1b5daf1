/*
 * Passes the draws of both sources through ReadDraw, so stored and listed draws are counted under
 * the same rules.
 */
#include "statistics/draw_history.h"

#include <algorithm>
#include <bit>

namespace numira {

DrawHistory HistoryOf(const LotteryDatabase& database) {
  DrawHistory history;
  history.shape = ShapeOf(database);
  history.draws.reserve(static_cast<size_t>(history.shape.draws));
  // Records are numbered from 1: record r lands at index r - 1.
  for (int r = 1; r <= history.shape.draws; ++r)
    history.draws.push_back(ReadDraw(database.records[r], history.shape));
  return history;
}

DrawHistory HistoryOf(int picks, int highest, const std::vector<std::vector<int>>& draws) {
  DrawHistory history;
  LotteryShape& shape = history.shape;
  shape.picks = picks;
  shape.highest = highest;
  shape.valid = picks >= 1 && picks <= kMaxPicks && picks <= highest && highest <= kMaxNumber;
  shape.draws = static_cast<int>(draws.size());
  history.draws.reserve(draws.size());
  for (const std::vector<int>& numbers : draws) {
    DrawRecord record;
    // Clamping before the cast keeps an out-of-range value out of range: 65537 cast straight to
    // int16_t would become 1 and count as a number.
    for (size_t p = 0; p < numbers.size() && p < kMaxPicks; ++p)
      record.numbers[p + 1] = static_cast<int16_t>(std::clamp(numbers[p], -1, kMaxNumber + 1));
    history.draws.push_back(ReadDraw(record, shape));
  }
  return history;
}

}  // namespace numira
