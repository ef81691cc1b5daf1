/*
 * Builds two parallel text rows, giving a number and its count the same field width so they line
 * up.
 */
#include "database/distribution_grid.h"

#include <algorithm>

#include "database/number_field.h"

namespace numira {

void AppendGridGroup(int first, int last, int highestNumber, const FrequencyTable& table,
                     std::string& numbers, std::string& counts) {
  // A highestNumber below first adds nothing.
  const int top = std::min({last, highestNumber, kMaxNumber});
  for (int n = first; n <= top; ++n) {
    const int width = n == first || n == last ? 3 : 4;
    AppendNumberField(numbers, n, width);
    AppendNumberField(counts, table[n].count, width);
  }
}

}  // namespace numira
