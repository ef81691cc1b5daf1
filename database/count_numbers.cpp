#include "database/count_numbers.h"

#include <algorithm>

namespace numira {

void CountNumbers(LotteryDatabase& database) {
  FrequencyTable& table = database.numberCounts;
  table.fill(FrequencyRow{});
  // A loaded header is not bound to the table's rows.
  const int count = std::clamp<int>(database.recordCount, 0, kRecordRows - 1);
  for (int r = 1; r <= count; ++r) {
    const DrawRecord& record = database.records[r];
    for (int p = 1; p <= kMaxPicks; ++p) {
      const int v = record.numbers[p];
      if (v < 1 || v > kMaxNumber) continue;
      ++table[v].count;
      table[v].seen = static_cast<int16_t>(v);
    }
  }
}

}  // namespace numira
