#pragma once
// The one lottery database the program keeps in memory, and its tables.
#include <array>
#include <cstdint>
#include <string>

namespace numira {

inline constexpr int kRecordRows = 1003;  // rows 0 to 1002; row 0 is never used
inline constexpr int kMaxRecords = 1000;  // the editor's limit on adding
inline constexpr int kNumberRows = 61;    // rows 0 to 60 of the count and rank tables
inline constexpr int kMaxNumber = 60;
inline constexpr int kMaxPicks = 10;

struct DrawRecord {
  std::string spareText;
  std::string drawDate;
  std::array<int16_t, kMaxPicks + 1> numbers{};  // positions 1 to 10; 0 unused
};

struct FrequencyRow {
  int16_t seen = 0;
  int16_t count = 0;
};
using FrequencyTable = std::array<FrequencyRow, kNumberRows>;

struct RankRow {
  int16_t number = 0;
  int16_t count = 0;
};
using RankTable = std::array<RankRow, kNumberRows>;

struct LotteryDatabase {
  int16_t recordCount = 0;
  int16_t picksPerDraw = 0;
  int16_t highestNumber = 0;
  std::string lotteryTitle;
  std::array<DrawRecord, kRecordRows> records{};
  FrequencyTable numberCounts{};
  RankTable rankedNumbers{};

  // Replaces every row by an empty one (texts "", numbers 0).
  void clearRecords() { records.fill(DrawRecord{}); }
};

}  // namespace numira
