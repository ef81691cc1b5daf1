#pragma once
// A history of draws as the audit reads it: the game's shape and every draw's numbers, from the
// database or from a longer file read by the command line.
#include <vector>

#include "core/lottery_database.h"
#include "core/draw_numbers.h"

namespace numira {

struct DrawHistory {
  LotteryShape shape;              // shape.draws == draws.size()
  std::vector<DrawNumbers> draws;  // oldest first
};

DrawHistory HistoryOf(const LotteryDatabase& database);

// Draws given as lists of numbers (oldest first) for a k-of-N game; a list is read as a stored
// draw is (values outside 1 to N are not numbers, the first ten positions only).
DrawHistory HistoryOf(int picks, int highest, const std::vector<std::vector<int>>& draws);

}  // namespace numira
