#pragma once
// The benchmarks' sample database: records draws of a 6/49 game titled "Bench", all on one
// date, their numbers spread by a fixed rule.
#include <cstdint>

#include "core/lottery_database.h"

namespace numira::bench {

inline void FillSampleDraws(LotteryDatabase& db, int records) {
  db.picksPerDraw = 6;
  db.highestNumber = 49;
  db.lotteryTitle = "Bench";
  db.recordCount = static_cast<int16_t>(records);
  for (int r = 1; r <= records; ++r) {
    db.records[r].drawDate = "01-07-1995";
    for (int p = 1; p <= 6; ++p)
      db.records[r].numbers[p] = static_cast<int16_t>((r * 7 + p * 11) % 49 + 1);
  }
}

}  // namespace numira::bench
