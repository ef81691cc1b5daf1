#pragma once
// The texts the picker shows and prints for a set of drawn entries.
#include <string>

#include "picker/selection_tables.h"

namespace numira {

// Column numbers 1 to picksPerEntry, each right-justified in 4 characters.
std::string BuildHeaderText(int picksPerEntry);

// CR LF, then per entry its numbers right-justified in 4 characters followed by CR LF CR LF.
std::string BuildEntriesText(const PickMatrix& picks, int entryCount, int picksPerEntry);

}  // namespace numira
