/*
 * Checks how typed entries are read and how an entry is scored against a draw history. CheckEntry
 * compares an entry with the draws of a small hand-made database, where the results can be counted
 * by hand. ParseEntry turns text into numbers or an error sentence, so its table pairs each text
 * with one or the other.
 */
#include "statistics/entry_checker.h"

#include <gtest/gtest.h>

#include "statistics_fixture.h"

namespace numira {
namespace {

// 3 from 9; C(9, 3) = 84.
const test::Draws kDraws = {{1, 2, 3}, {1, 5, 6}, {4, 5, 6}, {2, 3, 9}, {1, 2, 3}, {7, 8, 9}};

TEST(EntryChecker, CountsMatchesAgainstEveryDraw) {
  const auto db = test::MakeDatabase(3, 9, kDraws);
  // matched and expected are indexed by how many numbers are hit. For {1, 2, 3}, exactly one hit
  // covers 3 * C(6, 2) = 45 of the 84 combinations, so 6 draws expect 6 * 45 / 84. bestRecord
  // counts from 1 and takes the latest of equals: records 1 and 5 both hit three, and 5 is
  // expected.
  struct Case {
    std::vector<int> entry;
    std::vector<int> matched;
    std::vector<double> expected;
    int best;
    int bestRecord;
  };
  const Case cases[] = {
      {{1, 2, 3}, {2, 1, 1, 2}, {6 * 20 / 84.0, 6 * 45 / 84.0, 6 * 18 / 84.0, 6 / 84.0}, 3, 5},
      {{9}, {4, 2}, {4.0, 2.0}, 1, 6},
      // More numbers than a draw holds: at most 3 can match.
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 0, 6}, {0, 0, 0, 6.0}, 3, 6},
      {{4, 7}, {4, 2, 0}, {6 * 35 / 84.0, 6 * 42 / 84.0, 6 * 7 / 84.0}, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.entry));
    const EntryCheck check = CheckEntry(*db, c.entry);
    EXPECT_EQ(check.numbers, c.entry);
    EXPECT_EQ(check.matched, c.matched);
    ASSERT_EQ(check.expected.size(), c.expected.size());
    for (size_t m = 0; m < c.expected.size(); ++m) {
      EXPECT_NEAR(check.expected[m], c.expected[m], 1e-12) << m;
    }
    EXPECT_EQ(check.best, c.best);
    EXPECT_EQ(check.bestRecord, c.bestRecord);
  }
  // No draw holds any of it.
  const auto few = test::MakeDatabase(3, 9, {{1, 2, 3}, {4, 5, 6}});
  // With nothing hit, best and bestRecord are both 0, while matched still counts both draws under
  // zero hits.
  const EntryCheck none = CheckEntry(*few, {7, 8, 9});
  EXPECT_EQ(none.best, 0);
  EXPECT_EQ(none.bestRecord, 0);
  EXPECT_EQ(none.matched, (std::vector<int>{2, 0, 0, 0}));
}

TEST(EntryChecker, ReadsTypedEntries) {
  struct Case {
    const char* text;
    std::vector<int> numbers;
    const char* error;
  };
  const Case cases[] = {
      {"3 11 17 24 38 45", {3, 11, 17, 24, 38, 45}, ""},
      {" 3,11,,17 ", {3, 11, 17}, ""},
      {"007 49", {7, 49}, ""},
      {"", {}, ""},
      {"   ", {}, ""},
      {"1 2 3 4 5 6 7 8 9 10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ""},
      {"3 x 5", {}, "\"x\" is not a number."},
      {"-3", {}, "\"-3\" is not a number."},
      {"0", {}, "0 is not a number from 1 to 49."},
      {"12 50", {}, "50 is not a number from 1 to 49."},
      {"99999999999", {}, "99999999999 is not a number from 1 to 49."},
      {"5 7 5", {}, "5 is in it twice."},
      {"1 2 3 4 5 6 7 8 9 10 11", {}, "it has more than 10 numbers."},
  };
  for (const Case& c : cases) {
    const ParsedEntry parsed = ParseEntry(c.text, 49);
    EXPECT_EQ(parsed.error, c.error) << "'" << c.text << "'";
    // The numbers are compared only when the text parses, so the test fixes nothing about their
    // content after an error.
    if (parsed.error.empty()) EXPECT_EQ(parsed.numbers, c.numbers) << "'" << c.text << "'";
  }
}

}  // namespace
}  // namespace numira
