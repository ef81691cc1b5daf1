#pragma once
// The distribution count: how often each number 1 to 60 occurs in the draws.
#include "core/lottery_database.h"

namespace numira {

// Rebuilds numberCounts from all ten positions of records 1 to recordCount;
// values outside 1 to 60 are not counted.
void CountNumbers(LotteryDatabase& database);

}  // namespace numira
