#pragma once
// The working tables of one selection: the drawn entries and the numbers they are drawn from.
#include <array>
#include <cstdint>

#include "core/lottery_database.h"

namespace numira {

inline constexpr int kMaxEntries = 10;  // rows the matrix has room for; the form asks for at most 6

// Drawn numbers indexed [entry 1..10][pick 1..10]; row 0 and column 0 are never used.
using PickMatrix = std::array<std::array<int16_t, kMaxPicks + 1>, kMaxEntries + 1>;

// Numbers a draw may pick, in positions 1 to 60; position 0 is never used.
using CandidatePool = std::array<int16_t, kMaxNumber + 1>;

}  // namespace numira
