#pragma once
// Which run of columns holds a draw's main numbers: every reading the file allows (a run of
// adjacent number columns, or a part of one) is scored by a table of rules against the whole
// file, and the best is taken only when it wins clearly.
#include <optional>
#include <string>
#include <vector>

#include "core/csv_table.h"

namespace numira {

// What the layout found about the columns before the numbers are chosen.
struct NumberColumnFacts {
  int firstRow = 0;
  std::vector<bool> candidate;  // a column that may hold drawn numbers
  std::vector<int> highest;     // its highest whole number from 1 to 99
  // A header's numbered sets: columns of one stem and the indices 1, 2, 3, ... share a set id
  // (-1 for a column in none); a set's stem may name bonus numbers.
  std::vector<int> headerSet;
  std::vector<bool> bonusSet;
  std::optional<int> picks;  // the count the caller gave
};

struct NumberReading {
  int first = 0;  // columns counted from 0
  int count = 0;
  int runEnd = 0;  // the last column of the run of number columns it is part of
  double score = 0;
  bool sorted = false;  // the draws are in sorted order in these columns
  bool named = false;   // a header set names exactly these columns
  int rowsWithRepeats = 0;
};

// Every reading, best first; empty when no column holds numbers.
std::vector<NumberReading> ScoreNumberReadings(const CsvTable& table,
                                               const NumberColumnFacts& facts);

// A clear winner is ahead of the next reading by this much.
inline constexpr double kClearWin = 1.5;
// A reading scored below this is no reading of the main numbers at all.
inline constexpr double kImplausible = -50;

}  // namespace numira
