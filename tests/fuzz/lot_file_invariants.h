#pragma once
// What must hold for any bytes that ParseLotFile accepts; shared by the fuzz target and the
// corpus regression test.
#include <memory>
#include <string>
#include <string_view>

#include "core/lot_file.h"
#include "core/lottery_database.h"

namespace numira {

// The text as a saved file holds it: quotes become ', line ends and byte 26 blanks.
inline std::string SavedFormOf(std::string text) {
  for (char& c : text) {
    if (c == '"') c = '\'';
    if (c == '\r' || c == '\n' || c == '\x1a') c = ' ';
  }
  return text;
}

inline bool IsEmptyRow(const DrawRecord& record) {
  return record.spareText.empty() && record.drawDate.empty() &&
         record.numbers == decltype(record.numbers){};
}

// Parses input; when it loads, checks the bounds, that untouched rows stay empty, and that saving
// and loading again gives the same database with texts in their saved form. Returns "" when all
// holds, otherwise what failed.
inline std::string CheckLotFileInvariants(std::string_view input) {
  auto first = std::make_unique<LotteryDatabase>();
  if (!ParseLotFile(input, *first)) return "";
  const LotteryDatabase& a = *first;
  if (a.recordCount < 0 || a.recordCount > kRecordRows - 1) return "recordCount out of range";
  if (a.picksPerDraw < 1 || a.picksPerDraw > kMaxPicks) return "picksPerDraw out of range";
  if (a.highestNumber < 1 || a.highestNumber > kMaxNumber) return "highestNumber out of range";
  if (!IsEmptyRow(a.records[0])) return "row 0 written";
  for (int r = a.recordCount + 1; r < kRecordRows; ++r) {
    if (!IsEmptyRow(a.records[r])) return "row " + std::to_string(r) + " above recordCount written";
  }
  for (int k = 0; k < kNumberRows; ++k) {
    if (a.numberCounts[k].seen != 0 || a.numberCounts[k].count != 0 ||
        a.rankedNumbers[k].number != 0 || a.rankedNumbers[k].count != 0) {
      return "count or rank table written";
    }
  }

  const std::string saved = FormatLotFile(a);
  auto second = std::make_unique<LotteryDatabase>();
  if (!ParseLotFile(saved, *second)) return "saved file does not load";
  const LotteryDatabase& b = *second;
  if (b.recordCount != a.recordCount || b.picksPerDraw != a.picksPerDraw ||
      b.highestNumber != a.highestNumber || b.lotteryTitle != SavedFormOf(a.lotteryTitle)) {
    return "header changed by saving and loading";
  }
  for (int r = 1; r <= a.recordCount; ++r) {
    const DrawRecord& x = a.records[r];
    const DrawRecord& y = b.records[r];
    if (y.spareText != SavedFormOf(x.spareText) || y.drawDate != SavedFormOf(x.drawDate) ||
        y.numbers != x.numbers) {
      return "record " + std::to_string(r) + " changed by saving and loading";
    }
  }
  if (FormatLotFile(b) != saved) return "saving the reloaded database gives other bytes";
  return "";
}

}  // namespace numira
