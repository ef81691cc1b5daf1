/*
 * Formats the fields that the inline table lookup passes on, namely negative values, values above
 * 999 and widths under 3, and appends fields to a string.
 */
#include "database/number_field.h"

#include "core/shared_routines.h"
#include "toolkit/text/number_format.h"

namespace numira {

namespace detail {

char* PutUnusualNumberField(char* out, int value, int width) {
  if (width <= 0) return out;
  const std::string field = RightJustify(tk::formatNumber(value, "###"), width);
  std::memcpy(out, field.data(), field.size());
  return out + field.size();
}

}  // namespace detail

void AppendNumberField(std::string& out, int value, int width) {
  if (width <= 0) return;
  const size_t at = out.size();
  // PutNumberField writes through a raw pointer, so the room must exist first.
  out.resize(at + static_cast<size_t>(width));
  PutNumberField(out.data() + at, value, width);
}

}  // namespace numira
