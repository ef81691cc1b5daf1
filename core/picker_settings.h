#pragma once
// The picker's settings; they live for the whole run, so they survive closing the form.
#include <cstdint>
#include <vector>

namespace numira {

enum class SelectionMode : int16_t {
  None = 0,
  CompleteRange = 1,
  TopThird = 2,
  MiddleThird = 3,
  BottomThird = 4,
};

struct PickerSettings {
  int16_t highestPick = 0;
  int16_t picksPerEntry = 0;
  int16_t entryCount = 0;
  SelectionMode selectionMode = SelectionMode::None;
};

// The entries of the picker's last successful Calculate, each its numbers in ascending order;
// the statistics' entry checker takes them over. Empty until then; kept for the run only.
using PickedEntries = std::vector<std::vector<int16_t>>;

}  // namespace numira
