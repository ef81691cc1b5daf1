#pragma once
// A small .LOT database of made-up draws, for tests that put a database file on disk.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/lot_file.h"
#include "core/lottery_database.h"

namespace numira::test {

// count draws of a 6/49 game titled "Pick 6", dated 01-01-2026 onwards; draw r holds
// first + r * step + 1 ... first + r * step + 6.
inline std::string LotOfDraws(int count, int first = 0, int step = 7) {
  LotteryDatabase db;
  db.picksPerDraw = 6;
  db.highestNumber = 49;
  db.lotteryTitle = "Pick 6";
  db.recordCount = static_cast<int16_t>(count);
  for (int r = 1; r <= count; ++r) {
    db.records[static_cast<size_t>(r)].drawDate = "01-0" + std::to_string(r) + "-2026";
    for (int i = 1; i <= 6; ++i) {
      db.records[static_cast<size_t>(r)].numbers[static_cast<size_t>(i)] =
          static_cast<int16_t>(first + r * step + i);
    }
  }
  return FormatLotFile(db);
}

}  // namespace numira::test
