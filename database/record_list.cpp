/*
 * Adds up the exact length of the record list in a first pass, then fills it through a raw pointer
 * from the highest record down to record 1.
 */
#include "database/record_list.h"

#include <algorithm>
#include <cstring>

#include "database/number_field.h"
#include "toolkit/text/number_format.h"

namespace numira {

void BuildRecordList(const LotteryDatabase& database, std::string& out) {
  const int count = std::clamp<int>(database.recordCount, 0, kRecordRows - 1);
  const int picks = std::clamp<int>(database.picksPerDraw, 0, kMaxPicks);
  // Must match the bytes written below: with a 10-character date and 6 picks, a line takes 1 + 10
  // + 30 + 2 = 43.
  size_t size = static_cast<size_t>(count) * (1 + 5 * static_cast<size_t>(picks) + 2);
  for (int r = 1; r <= count; ++r) size += database.records[r].drawDate.size();
  // Every line has a known length: size the text once and write into it.
  out.clear();
  out.resize(size);
  char* p = out.data();
  for (int r = count; r >= 1; --r) {
    const DrawRecord& record = database.records[r];
    *p++ = ' ';
    std::memcpy(p, record.drawDate.data(), record.drawDate.size());
    p += record.drawDate.size();
    for (int q = 1; q <= picks; ++q) p = PutNumberField(p, record.numbers[q], 5);
    *p++ = '\r';
    *p++ = '\n';
  }
}

std::string RecordCountLabel(int16_t recordCount) {
  return " Records = " + tk::signedNumberText(recordCount);
}

}  // namespace numira
