#include "statistics/entry_checker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

#include "statistics/distributions.h"
#include "statistics/draw_numbers.h"
#include "toolkit/text/number_format.h"

namespace numira {

namespace {

// A draw as the different numbers it holds (at most ten: one per position).
struct DrawSet {
  std::array<int8_t, kMaxPicks> values{};
  int size = 0;
};

EntryCheck CheckAgainst(const std::vector<DrawSet>& draws, const std::vector<int>& entry,
                        const std::vector<double>& expected) {
  EntryCheck check;
  check.numbers = entry;
  uint64_t mask = 0;
  for (const int v : entry) {
    if (v >= 1 && v <= kMaxNumber) mask |= uint64_t{1} << v;
  }
  const int most = static_cast<int>(expected.size()) - 1;
  check.matched.assign(expected.size(), 0);
  check.expected = expected;
  for (size_t r = 0; r < draws.size(); ++r) {
    int m = 0;
    for (int i = 0; i < draws[r].size; ++i) m += static_cast<int>((mask >> draws[r].values[i]) & 1);
    m = std::min(m, most);
    ++check.matched[m];
    if (m > 0 && m >= check.best) {
      check.best = m;
      check.bestRecord = static_cast<int>(r) + 1;
    }
  }
  return check;
}

}  // namespace

std::vector<EntryCheck> CheckEntries(const LotteryDatabase& database,
                                     const std::vector<std::vector<int>>& entries) {
  const LotteryShape shape = ShapeOf(database);
  // Each draw read once, as the set of its numbers.
  std::vector<DrawSet> draws(static_cast<size_t>(shape.draws));
  for (int r = 1; r <= shape.draws; ++r) {
    DrawSet& set = draws[r - 1];
    for (uint64_t bits = ReadDraw(database.records[r], shape).mask; bits != 0; bits &= bits - 1) {
      set.values[set.size++] = static_cast<int8_t>(std::countr_zero(bits));
    }
  }
  // What a random entry expects depends only on its size: computed once per size.
  std::array<std::vector<double>, kMaxNumber + 1> expected;
  std::vector<EntryCheck> checks;
  checks.reserve(entries.size());
  for (const std::vector<int>& entry : entries) {
    uint64_t mask = 0;
    for (const int v : entry) {
      if (v >= 1 && v <= kMaxNumber) mask |= uint64_t{1} << v;
    }
    const int e = std::popcount(mask);
    std::vector<double>& forSize = expected[e];
    if (forSize.empty()) {
      for (int m = 0; m <= std::min(e, shape.picks); ++m) {
        forSize.push_back(shape.draws *
                          HypergeometricProbability(shape.highest, e, shape.picks, m));
      }
    }
    checks.push_back(CheckAgainst(draws, entry, forSize));
  }
  return checks;
}

EntryCheck CheckEntry(const LotteryDatabase& database, const std::vector<int>& entry) {
  return CheckEntries(database, {entry}).front();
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
          std::string(word) + " is not a number from 1 to " + tk::formatNumber(highest, "0") + ".";
      return parsed;
    }
    if (std::find(parsed.numbers.begin(), parsed.numbers.end(), value) != parsed.numbers.end()) {
      parsed.error = tk::formatNumber(value, "0") + " is in it twice.";
      return parsed;
    }
    if (static_cast<int>(parsed.numbers.size()) == kMaxPicks) {
      parsed.error = "it has more than " + tk::formatNumber(kMaxPicks, "0") + " numbers.";
      return parsed;
    }
    parsed.numbers.push_back(value);
  }
  return parsed;
}

}  // namespace numira
