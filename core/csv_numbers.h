#pragma once
// Whole numbers in the fields of a CSV: one per field, or a draw's numbers in one field.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace numira {

// The value of a field of decimal digits only (leading zeros allowed, "07"); nullopt for
// anything else, and for more than 18 digits. Inline: every field of a file passes here.
inline std::optional<int64_t> ReadWholeNumber(std::string_view field) {
  if (field.empty() || field.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (const char c : field) {
    const auto digit = static_cast<unsigned char>(c - '0');
    if (digit > 9) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// The numbers of a field that holds two or more, separated by blanks, "-" or "," ("1 2 3",
// "01-02-03", "1, 2, 3"); false, with out undefined, when the field is anything else.
bool ReadNumberList(std::string_view field, std::vector<int64_t>& out);

}  // namespace numira
