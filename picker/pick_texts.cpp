/*
 * Lays out the header and the entries in columns of one shared width, so that a column number
 * stands above its picks.
 */
#include "picker/pick_texts.h"

#include <algorithm>

#include "core/shared_routines.h"

namespace numira {

namespace {
constexpr int kColumnWidth = 4;
}  // namespace

std::string BuildHeaderText(int picksPerEntry) {
  std::string text;
  for (int c = 1; c <= picksPerEntry; ++c) text += RightJustify(std::to_string(c), kColumnWidth);
  return text;
}

std::string BuildEntriesText(const PickMatrix& picks, int entryCount, int picksPerEntry) {
  // Both counts are limited to the matrix's size, so a larger count cannot index past its last row
  // or column.
  const int entries = std::clamp(entryCount, 0, kMaxEntries);
  const int columns = std::clamp(picksPerEntry, 0, kMaxPicks);
  std::string text = "\r\n";
  for (int e = 1; e <= entries; ++e) {
    for (int c = 1; c <= columns; ++c) {
      text += RightJustify(std::to_string(picks[e][c]), kColumnWidth);
    }
    text += "\r\n\r\n";
  }
  return text;
}

}  // namespace numira
