#pragma once
// A number in a fixed-width column: the "###" digit pattern right-justified
// in width cells, as the editor's list and grid show their numbers.
#include <string>

namespace numira {

// Appends RightJustify(formatNumber(value, "###"), width) to out: blanks for
// 0, the leftmost width characters of a longer number.
void AppendNumberField(std::string& out, int value, int width);

}  // namespace numira
