#pragma once
// Whole numbers in the fields of a CSV: one per field, or a draw's numbers in one field.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace numira {

// The value of a field of decimal digits only (leading zeros allowed, "07"); nullopt for
// anything else, and for more than 18 digits.
std::optional<int64_t> ReadWholeNumber(std::string_view field);

// The numbers of a field that holds two or more, separated by blanks, "-" or "," ("1 2 3",
// "01-02-03", "1, 2, 3"); false, with out undefined, when the field is anything else.
bool ReadNumberList(std::string_view field, std::vector<int64_t>& out);

}  // namespace numira
