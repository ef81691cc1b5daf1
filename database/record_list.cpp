#include "database/record_list.h"

#include <algorithm>

#include "database/number_field.h"
#include "toolkit/number_format.h"

namespace numira {

void BuildRecordList(const LotteryDatabase& database, std::string& out) {
  out.clear();
  const int count = std::clamp<int>(database.recordCount, 0, kRecordRows - 1);
  const int picks = std::clamp<int>(database.picksPerDraw, 0, kMaxPicks);
  size_t size = 0;
  for (int r = 1; r <= count; ++r) size += database.records[r].drawDate.size();
  size += static_cast<size_t>(count) * (1 + 5 * static_cast<size_t>(picks) + 2);
  out.reserve(size);
  for (int r = count; r >= 1; --r) {
    const DrawRecord& record = database.records[r];
    out.push_back(' ');
    out.append(record.drawDate);
    for (int p = 1; p <= picks; ++p) AppendNumberField(out, record.numbers[p], 5);
    out.append("\r\n");
  }
}

std::string RecordCountLabel(int16_t recordCount) {
  return " Records = " + tk::signedNumberText(recordCount);
}

}  // namespace numira
