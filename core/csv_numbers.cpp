#include "core/csv_numbers.h"

namespace numira {
namespace {

bool IsListSeparator(char c) {
  return c == ' ' || c == '\t' || c == '-' || c == ',';
}

}  // namespace

bool ReadNumberList(std::string_view field, std::vector<int64_t>& out) {
  // Most fields that are no list hold some other byte: told before anything is stored.
  for (const char c : field) {
    if ((c < '0' || c > '9') && !IsListSeparator(c)) return false;
  }
  out.clear();
  size_t i = 0;
  while (i < field.size()) {
    const size_t start = i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i;
    const std::optional<int64_t> value = ReadWholeNumber(field.substr(start, i - start));
    if (!value) return false;
    out.push_back(*value);
    const size_t separators = i;
    while (i < field.size() && IsListSeparator(field[i])) ++i;
    if (i == separators && i < field.size()) return false;
  }
  return out.size() >= 2;
}

}  // namespace numira
