#pragma once
// The texts the editor shows for its records: the record list, newest first,
// and the record count label.
#include <cstdint>
#include <string>

#include "core/lottery_database.h"

namespace numira {

// Replaces out by one line per record, record recordCount first: a blank, the
// drawDate, and positions 1 to picksPerDraw in 5-cell "###" fields, each line
// ending in CR LF. out keeps its capacity, so a reused buffer does not grow again.
void BuildRecordList(const LotteryDatabase& database, std::string& out);

// " Records = " and the count as a signed number text (" Records =  12").
std::string RecordCountLabel(int16_t recordCount);

}  // namespace numira
