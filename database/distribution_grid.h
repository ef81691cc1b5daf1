#pragma once
// The rows of the editor's distribution grid: the numbers of one group of
// twenty and their counts underneath.
#include <string>

#include "core/lottery_database.h"

namespace numira {

// Appends to numbers and counts the fields of first to the smaller of last and
// highestNumber: 3 cells for the group's first and last number, 4 between, each
// number and its count in "###" right-justified, so a count stands under its number.
void AppendGridGroup(int first, int last, int highestNumber, const FrequencyTable& table,
                     std::string& numbers, std::string& counts);

}  // namespace numira
