#pragma once
// Reading and writing the .LOT text form of a LotteryDatabase, with no file or form access.
#include <string>
#include <string_view>

#include "core/lottery_database.h"

namespace numira {

// Reads the header and records 1 to recordCount of a whole file's bytes into out, which the
// caller passes fresh; rows above recordCount, numberCounts and rankedNumbers are not touched.
// Fields are taken in order whatever the line layout; blanks and empty lines before a field are
// skipped, a byte 26 ends the text, and anything after the last record is ignored. Returns false
// when a field is missing or malformed, an integer is not 16-bit, a text is longer than 32,767
// characters, or recordCount is outside 0..1002, picksPerDraw 1..10 or highestNumber 1..60;
// out is then partly filled and must be discarded.
bool ParseLotFile(std::string_view text, LotteryDatabase& out);

// The exact bytes of the file: the header line and one line per record, each ending in CR LF.
// A double quote inside a text is written as ' and a CR, LF or byte 26 as a blank, so the file
// always reads back.
std::string FormatLotFile(const LotteryDatabase& db);

}  // namespace numira
