#pragma once
// A number in a fixed-width column: the "###" digit pattern right-justified
// in width cells, as the editor's list and grid show their numbers.
#include <cstring>
#include <string>

namespace numira {

// Writes RightJustify(formatNumber(value, "###"), width) at out, exactly width
// characters (blanks for 0, the leftmost width characters of a longer number),
// and returns the end.
char* PutNumberField(char* out, int value, int width);

// Appends the same field to a text.
void AppendNumberField(std::string& out, int value, int width);

namespace detail {
char* PutUnusualNumberField(char* out, int value, int width);

// The fields of 0 to 999 in three cells ("   ", "  1", ..., "999").
struct ThreeCellFields {
  char cells[1000][3];
  constexpr ThreeCellFields() : cells() {
    for (int v = 0; v < 1000; ++v) {
      cells[v][0] = v >= 100 ? static_cast<char>('0' + v / 100) : ' ';
      cells[v][1] = v >= 10 ? static_cast<char>('0' + v / 10 % 10) : ' ';
      cells[v][2] = v >= 1 ? static_cast<char>('0' + v % 10) : ' ';
    }
  }
};
inline constexpr ThreeCellFields kThreeCellFields;
}  // namespace detail

inline char* PutNumberField(char* out, int value, int width) {
  if (value < 0 || value > 999 || width < 3) {
    return detail::PutUnusualNumberField(out, value, width);
  }
  for (int i = 0; i < width - 3; ++i) out[i] = ' ';
  std::memcpy(out + width - 3, detail::kThreeCellFields.cells[value], 3);
  return out + width;
}

}  // namespace numira
