#pragma once
// Small databases for the statistics' tests, built from lists of draws.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/lottery_database.h"

namespace numira::test {

using Draws = std::vector<std::vector<int>>;

// Draw r (from 1) is dated 01-rr-1995 up to the 28th draw, later ones are undated.
inline void FillDatabase(LotteryDatabase& db, int picks, int highest, const Draws& draws,
                         const std::string& title = "Test lotto") {
  db.clearRecords();
  db.recordCount = static_cast<int16_t>(draws.size());
  db.picksPerDraw = static_cast<int16_t>(picks);
  db.highestNumber = static_cast<int16_t>(highest);
  db.lotteryTitle = title;
  for (size_t r = 1; r <= draws.size(); ++r) {
    DrawRecord& record = db.records[r];
    if (r <= 28)
      record.drawDate = std::string("01-") + (r < 10 ? "0" : "") + std::to_string(r) + "-1995";
    for (size_t p = 0; p < draws[r - 1].size() && p < kMaxPicks; ++p) {
      record.numbers[p + 1] = static_cast<int16_t>(draws[r - 1][p]);
    }
  }
}

inline std::unique_ptr<LotteryDatabase> MakeDatabase(int picks, int highest, const Draws& draws,
                                                     const std::string& title = "Test lotto") {
  auto db = std::make_unique<LotteryDatabase>();
  FillDatabase(*db, picks, highest, draws, title);
  return db;
}

// count draws of k different numbers from 1 to N, shuffled by a fixed generator.
inline Draws RandomDraws(int picks, int highest, int count, uint32_t seed = 1995) {
  Draws draws;
  std::vector<int> pool(static_cast<size_t>(highest));
  for (int i = 0; i < count; ++i) {
    for (int n = 0; n < highest; ++n) pool[n] = n + 1;
    for (int j = 0; j < picks; ++j) {
      seed = seed * 1664525u + 1013904223u;
      const int at = j + static_cast<int>((seed >> 8) % static_cast<uint32_t>(highest - j));
      std::swap(pool[j], pool[at]);
    }
    draws.emplace_back(pool.begin(), pool.begin() + picks);
  }
  return draws;
}

}  // namespace numira::test
