#pragma once
// Draws the picker's suggested entries at random, from the whole number range or from one
// block of the numbers ranked by how often they were drawn.
#include <cstdint>
#include <functional>
#include <string>

#include "core/shared_state.h"
#include "picker/selection_tables.h"

namespace numira {

// What a selection needs from the platform; injected so that tests control it.
struct SelectionServices {
  std::function<int32_t()> timeOfDay;                // hundredths of a second since midnight
  std::function<void(const std::string&)> showHelp;  // modal message box titled "Help", OK only
};

struct SelectionResult {
  int16_t selectionFailed = 0;  // 1 when the selection gave up; the reason was shown
  std::string headerText;       // on success: the header, also left in textBuffers[1]
};

// Fills picks rows 1..entryCount, columns 1..picksPerEntry, each entry ascending, from the
// settings in shared.picker; pool receives the candidate numbers. Reseeds shared.random from
// timeOfDay before every draw. Leaves navigationMode 0 on every path.
SelectionResult SelectNumbers(SharedState& shared, const SelectionServices& services,
                              PickMatrix& picks, CandidatePool& pool);

}  // namespace numira
