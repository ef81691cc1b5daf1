#include "picker/select_numbers.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/rank_block.h"
#include "core/shared_routines.h"
#include "picker/pick_texts.h"

namespace numira {
namespace {

// Draws thrown away for repeating a number, counted over the whole selection.
constexpr int kRetryBudget = 2000;

const char* BlockShortageMessage(SelectionMode mode) {
  switch (mode) {
    case SelectionMode::TopThird:
      return " Not enough top data";
    case SelectionMode::MiddleThird:
      return " Not enough middle data";
    default:
      return " Not enough bottom data";
  }
}

// Fills the pool; returns its size, or -1 after showing why the selection cannot go on.
int BuildPool(SharedState& shared, const SelectionServices& services, int highestPick,
              CandidatePool& pool) {
  pool.fill(0);
  const SelectionMode mode = shared.picker.selectionMode;
  if (mode == SelectionMode::CompleteRange) {
    for (int i = 1; i <= kMaxNumber; ++i) pool[i] = static_cast<int16_t>(i);
    return highestPick;
  }
  if (shared.database.recordCount == 0) {
    services.showHelp(" No records in database");
    return -1;
  }
  shared.state.navigationMode = 1;  // asks the ranking to sort by count
  RankNumbers(shared.database, shared.state);
  const BlockRange block = RankBlock(mode, highestPick);
  int size = 0;
  for (int position = block.first; position <= block.last; ++position) {
    const RankRow& row = shared.database.rankedNumbers[position];
    pool[++size] = row.number;
    if (row.count == 0) {
      services.showHelp(BlockShortageMessage(mode));
      return -1;
    }
  }
  return size;
}

// One draw from pool positions 1..poolSize; an empty pool offers only 0.
int16_t DrawCandidate(SharedState& shared, const SelectionServices& services,
                      const CandidatePool& pool, int poolSize) {
  shared.random.reseed(services.timeOfDay());
  const float value = shared.random.next();
  if (poolSize <= 0) return 0;
  // Exact in double, so r <= poolSize; in float, 32 x (1 - 2^-24) + 1 would round up to 33.
  const int r = static_cast<int>(std::floor(static_cast<double>(value) * poolSize + 1.0));
  return pool[r];
}

// Fills the entries; false after showing " Not enough data".
bool DrawEntries(SharedState& shared, const SelectionServices& services, const CandidatePool& pool,
                 int poolSize, int entries, int columns, PickMatrix& picks) {
  int retries = 0;
  for (int e = 1; e <= entries; ++e) {
    auto& entry = picks[e];
    for (int c = 1; c <= columns;) {
      const int16_t candidate = DrawCandidate(shared, services, pool, poolSize);
      // Column c still holds 0 here, so an empty pool's 0 never gets through.
      if (std::find(entry.begin() + 1, entry.begin() + c + 1, candidate) != entry.begin() + c + 1) {
        ++retries;
      } else {
        entry[c] = candidate;
        ++c;
      }
      if (retries >= kRetryBudget) {
        services.showHelp(" Not enough data");
        return false;
      }
    }
  }
  return true;
}

void SortEntries(int entries, int columns, PickMatrix& picks) {
  for (int e = 1; e <= entries; ++e) {
    auto& entry = picks[e];
    for (int pass = 1; pass <= columns; ++pass) {
      // Swapping whenever cell c >= cell c + 1, written without a branch: min, then max.
      for (int c = 1; c <= columns - 1; ++c) {
        const int16_t low = std::min(entry[c], entry[c + 1]);
        entry[c + 1] = std::max(entry[c], entry[c + 1]);
        entry[c] = low;
      }
    }
  }
}

}  // namespace

SelectionResult SelectNumbers(SharedState& shared, const SelectionServices& services,
                              PickMatrix& picks, CandidatePool& pool) {
  SelectionResult result;
  // The settings come validated from the form; the limits here only keep indexing in the tables.
  const int highestPick = std::clamp<int>(shared.picker.highestPick, 0, kMaxNumber);
  const int columns = std::clamp<int>(shared.picker.picksPerEntry, 0, kMaxPicks);
  const int entries = std::clamp<int>(shared.picker.entryCount, 0, kMaxEntries);
  for (auto& row : picks) row.fill(0);
  try {
    const int poolSize = BuildPool(shared, services, highestPick, pool);
    if (poolSize < 0 || !DrawEntries(shared, services, pool, poolSize, entries, columns, picks)) {
      result.selectionFailed = 1;
    } else {
      SortEntries(entries, columns, picks);
      result.headerText = BuildHeaderText(columns);
      shared.state.textBuffers[1] = result.headerText;
    }
  } catch (const std::exception&) {
    result.selectionFailed = 1;
    result.headerText.clear();
    shared.state.navigationMode = 0;
    services.showHelp("Unknown error in calculation.");
  }
  shared.state.navigationMode = 0;
  return result;
}

}  // namespace numira
