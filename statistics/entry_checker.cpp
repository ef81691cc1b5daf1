/*
 * Compares entries with past draws as 64-bit sets. CheckEntries reads the database into masks
 * once, works out the expected figures for each entry size it meets, and hands both to
 * CheckAgainst entry by entry. ParseEntry stands apart from that path: it turns typed text into
 * the different, in-range numbers that the check assumes, and stops at the first fault.
 */
#include "statistics/entry_checker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

#include "statistics/distributions.h"
#include "core/draw_numbers.h"
#include "toolkit/text/number_format.h"

namespace numira {

namespace {

// An entry's numbers as bits 1 to 60, as a draw's are.
uint64_t MaskOf(const std::vector<int>& entry) {
  // Values outside 1 to kMaxNumber are dropped before the shift, which is undefined from 64 on; a
  // repeated value sets its bit once.
  uint64_t mask = 0;
  for (const int v : entry) {
    if (v >= 1 && v <= kMaxNumber) mask |= uint64_t{1} << v;
  }
  return mask;
}

// Each draw as the set of its different numbers: a match is the count of the bits it shares
// with the entry. Processors that count bits in one instruction get a copy that uses it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("popcnt", "default")))
#endif
EntryCheck
CheckAgainst(const std::vector<uint64_t>& draws, const std::vector<int>& entry,
             const std::vector<double>& expected) {
  EntryCheck check;
  check.numbers = entry;
  const uint64_t mask = MaskOf(entry);
  const int most = static_cast<int>(expected.size()) - 1;
  check.matched.assign(expected.size(), 0);
  check.expected = expected;
  for (size_t r = 0; r < draws.size(); ++r) {
    // A stored draw can hold more than k numbers and so match more than min(e, k). It is then
    // counted in the last class, which keeps the index inside matched.
    const int m = std::min(std::popcount(draws[r] & mask), most);
    ++check.matched[static_cast<size_t>(m)];
    // The >= hands a tie to the later draw, and m > 0 keeps bestRecord at 0 while nothing has
    // matched.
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
  std::vector<uint64_t> draws(static_cast<size_t>(shape.draws));
  for (int r = 1; r <= shape.draws; ++r) {
    draws[static_cast<size_t>(r - 1)] = ReadDraw(database.records[r], shape).mask;
  }
  // What a random entry expects depends only on its size: computed once per size.
  std::array<std::vector<double>, kMaxNumber + 1> expected;
  std::vector<EntryCheck> checks;
  checks.reserve(entries.size());
  for (const std::vector<int>& entry : entries) {
    const int e = std::popcount(MaskOf(entry));
    std::vector<double>& forSize = expected[e];
    // Empty means not computed yet: a computed size holds at least the figure for m = 0.
    if (forSize.empty()) {
      // For 1000 draws of 6 from 49 and an entry of 6 numbers, m = 3 gets 1000 x 20 x 12341 /
      // 13983816, about 17.65.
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
    // from_chars accepts a leading minus, so the digits are checked apart: "-5" is reported as no
    // number, while a value too large for an int gets the range message.
    const bool digits =
        std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
      // The numbers read before the fault stay in parsed, so error has to be looked at first.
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
    // Tested before adding, so a full list fails only when another new number follows; a repeated
    // one is reported as a repeat.
    if (static_cast<int>(parsed.numbers.size()) == kMaxPicks) {
      parsed.error = "it has more than " + tk::formatNumber(kMaxPicks, "0") + " numbers.";
      return parsed;
    }
    parsed.numbers.push_back(value);
  }
  return parsed;
}

}  // namespace numira
