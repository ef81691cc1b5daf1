#include "core/count_numbers.h"

#include <algorithm>

namespace numira {

void CountNumbers(LotteryDatabase& database) {
  // Counted in plain ints first: the table's rows are written once at the end.
  int counts[kNumberRows] = {};
  const int count = std::clamp<int>(database.recordCount, 0, kRecordRows - 1);
  for (int r = 1; r <= count; ++r) {
    const auto& numbers = database.records[r].numbers;
    for (int p = 1; p <= kMaxPicks; ++p) {
      const int v = numbers[p];
      if (v >= 1 && v <= kMaxNumber) ++counts[v];
    }
  }
  FrequencyTable& table = database.numberCounts;
  table[0] = FrequencyRow{};
  for (int v = 1; v <= kMaxNumber; ++v) {
    table[v].count = static_cast<int16_t>(counts[v]);
    table[v].seen = static_cast<int16_t>(counts[v] > 0 ? v : 0);
  }
}

}  // namespace numira
