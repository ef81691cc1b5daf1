#pragma once
// Pieces of the import's report texts (UTF-8).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace numira {

// The bytes of a field as a report may show them: valid UTF-8 kept, anything else (control
// characters, bytes of other encodings) as "?", at most maxChars characters ("..." after a cut).
std::string ReportableText(std::string_view field, size_t maxChars = 24);

// "3–8" with an en dash, or "3" when first and last are the same.
std::string NumberRange(int64_t first, int64_t last);

// The count with a comma between groups of three digits: "2,731".
std::string GroupedNumber(int64_t value);

// The count as GroupedNumber has it and the word for one or for many: "2,731 rows".
std::string GroupedCount(int64_t count, const char* one, const char* many);

}  // namespace numira
