#pragma once
// The entry checker: how many numbers an entry would have matched in each past draw, beside
// what a random entry expects, and the reading of a typed entry.
#include <string>
#include <string_view>
#include <vector>

#include "core/lottery_database.h"

namespace numira {

inline constexpr int kMaxCheckedEntries = 10;

struct EntryCheck {
  std::vector<int> numbers;
  // Index m from 0 to min(e, k): draws that held exactly m of the entry's numbers, and the draws
  // a random entry of e numbers expects, D C(e, m) C(N - e, k - m) / C(N, k).
  std::vector<int> matched;
  std::vector<double> expected;
  int best = 0;         // the most numbers matched in one draw
  int bestRecord = 0;   // the latest record that matched best; 0 when best is 0
  int entryNumber = 0;  // the entry's box on the form, 1 to 10; 0: numbered in order
};

// Checks entries of different numbers from 1 to N against every draw of the database (a draw's
// numbers as the grid counts them; an entry number counts once per draw). The database's shape
// must be valid (1 <= k <= N).
std::vector<EntryCheck> CheckEntries(const LotteryDatabase& database,
                                     const std::vector<std::vector<int>>& entries);
EntryCheck CheckEntry(const LotteryDatabase& database, const std::vector<int>& entry);

struct ParsedEntry {
  std::vector<int> numbers;  // as typed
  std::string error;         // what is wrong, "" when nothing is
};

// Reads an entry typed as numbers apart by blanks or commas: 1 to 10 different numbers from 1
// to highest. An empty text gives no numbers and no error.
ParsedEntry ParseEntry(std::string_view text, int highest);

}  // namespace numira
