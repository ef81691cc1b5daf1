#include "statistics/entry_checker.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>

#include "statistics/distributions.h"
#include "statistics/draw_numbers.h"

namespace numira {

EntryCheck CheckEntry(const LotteryDatabase& database, const std::vector<int>& entry) {
  const LotteryShape shape = ShapeOf(database);
  EntryCheck check;
  check.numbers = entry;
  uint64_t mask = 0;
  for (const int v : entry) {
    if (v >= 1 && v <= kMaxNumber) mask |= uint64_t{1} << v;
  }
  const int e = std::popcount(mask);
  const int most = std::min(e, shape.picks);
  check.matched.assign(static_cast<size_t>(most) + 1, 0);
  for (int r = 1; r <= shape.draws; ++r) {
    const int m = std::min(std::popcount(ReadDraw(database.records[r], shape).mask & mask), most);
    ++check.matched[m];
    if (m > 0 && m >= check.best) {
      check.best = m;
      check.bestRecord = r;
    }
  }
  check.expected.resize(check.matched.size());
  for (int m = 0; m <= most; ++m) {
    check.expected[m] = shape.draws * HypergeometricProbability(shape.highest, e, shape.picks, m);
  }
  return check;
}

ParsedEntry ParseEntry(std::string_view text, int highest) {
  ParsedEntry parsed;
  const auto separator = [](char c) { return c == ' ' || c == ',' || c == '\t'; };
  size_t at = 0;
  while (at < text.size()) {
    if (separator(text[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && !separator(text[end])) ++end;
    const std::string_view word = text.substr(at, end - at);
    at = end;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    const bool digits =
        std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
      parsed.error = "\"" + std::string(word) + "\" is not a number.";
      return parsed;
    }
    if (ec != std::errc() || ptr != word.data() + word.size() || value < 1 || value > highest) {
      parsed.error =
          std::string(word) + " is not a number from 1 to " + std::to_string(highest) + ".";
      return parsed;
    }
    if (std::find(parsed.numbers.begin(), parsed.numbers.end(), value) != parsed.numbers.end()) {
      parsed.error = std::to_string(value) + " is in it twice.";
      return parsed;
    }
    if (static_cast<int>(parsed.numbers.size()) == kMaxPicks) {
      parsed.error = "it has more than " + std::to_string(kMaxPicks) + " numbers.";
      return parsed;
    }
    parsed.numbers.push_back(value);
  }
  return parsed;
}

}  // namespace numira
