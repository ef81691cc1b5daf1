#pragma once
// Small routines that several forms call.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "core/lottery_database.h"

namespace numira {

// Places text at the right end of a field of blanks of exactly width
// characters; a longer text keeps only its leftmost width characters.
std::string RightJustify(std::string_view text, int width);

// Fills rankedNumbers rows 1 to highestNumber (at most 60) with the numbers and
// their counts, sorted ascending by count with the program's gapped insertion
// sort when navigationMode is 1; all other rows are 0. Resets navigationMode.
void RankNumbers(LotteryDatabase& database, AppState& state);

}  // namespace numira
