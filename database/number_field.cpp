#include "database/number_field.h"

#include "core/shared_routines.h"
#include "toolkit/number_format.h"

namespace numira {

void AppendNumberField(std::string& out, int value, int width) {
  if (width <= 0) return;
  if (value < 0 || value > 99999) {
    out += RightJustify(tk::formatNumber(value, "###"), width);
    return;
  }
  // The common case without a temporary text: at most five digits, none for 0.
  char digits[5];
  int length = 0;
  for (int v = value; v > 0; v /= 10) digits[4 - length++] = static_cast<char>('0' + v % 10);
  const char* first = digits + 5 - length;
  if (length >= width) {
    out.append(first, static_cast<size_t>(width));
  } else {
    out.append(static_cast<size_t>(width - length), ' ');
    out.append(first, static_cast<size_t>(length));
  }
}

}  // namespace numira
