/*
 * Checks text justification, the ranking of numbers by count, the digit key filter, the date
 * format taken from the platform and the end of a print job. The ranking tests fill a database and
 * an application state through RankFixture, call RankNumbers and read the ranked rows back. The
 * remaining tests need an application object, so they build a test::Harness and check what its
 * driver, platform or message record saw.
 */
#include "core/shared_routines.h"

#include <gtest/gtest.h>

#include <vector>

namespace numira {
namespace {

TEST(RightJustify, PadsOnTheLeftAndKeepsTheLeftmostCharacters) {
  struct Case {
    const char* text;
    int width;
    const char* expected;
  };
  // The width wins over the content: "12345" at width 3 is cut to "123", not "345". A width of
  // zero or below gives an empty text.
  const std::vector<Case> cases = {
      {"7", 3, "  7"},   {"12345", 3, "123"}, {"", 4, "    "},
      {"abc", 3, "abc"}, {"abc", 0, ""},      {"x", -2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RightJustify(c.text, c.width), c.expected)
        << "text '" << c.text << "' width " << c.width;
  }
}

struct RankFixture {
  LotteryDatabase db;
  AppState state;
  // The list starts at 0 but the rows start at 1, so counts[0] belongs to number 1. The list's
  // length also becomes highestNumber.
  RankFixture(std::vector<int16_t> counts) {
    db.highestNumber = static_cast<int16_t>(counts.size());
    for (size_t i = 0; i < counts.size() && i < 60; ++i) db.numberCounts[i + 1].count = counts[i];
  }
  std::vector<int> numbers() const {
    std::vector<int> out;
    for (int i = 1; i <= 60; ++i) out.push_back(db.rankedNumbers[i].number);
    return out;
  }
};

TEST(RankNumbers, SortsWithTheGappedInsertionOrder) {
  RankFixture f({2, 0, 2, 1, 0});
  f.state.navigationMode = 1;
  RankNumbers(f.db, f.state);
  // Numbers 2 and 5 both have count 0, yet 5 comes first: a pass at gap 2 moves row 5 ahead of
  // rows 1 and 3 before neighbours are compared. A stable sort would give 2, 5 and fail here.
  const int numbers[] = {5, 2, 4, 1, 3};
  const int counts[] = {0, 0, 1, 2, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(f.db.rankedNumbers[i + 1].number, numbers[i]) << "row " << i + 1;
    EXPECT_EQ(f.db.rankedNumbers[i + 1].count, counts[i]) << "row " << i + 1;
  }
  EXPECT_EQ(f.state.navigationMode, 0);
}

TEST(RankNumbers, NumberOrderAndEqualCountsStayInNumberOrder) {
  for (int16_t mode : {0, 1}) {
    RankFixture f(std::vector<int16_t>(49, 3));
    f.state.navigationMode = mode;
    f.db.rankedNumbers[55] = {55, 9};  // stale rows are cleared
    RankNumbers(f.db, f.state);
    for (int i = 1; i <= 49; ++i) EXPECT_EQ(f.db.rankedNumbers[i].number, i) << "mode " << mode;
    for (int i = 50; i <= 60; ++i) EXPECT_EQ(f.db.rankedNumbers[i].number, 0);
    EXPECT_EQ(f.state.navigationMode, 0);
  }
}

TEST(RankNumbers, SmallAndOversizedHighestNumbers) {
  for (int16_t highest : {0, 1}) {
    RankFixture f({});
    f.db.highestNumber = highest;
    f.db.numberCounts[1].count = 4;
    f.state.navigationMode = 1;
    RankNumbers(f.db, f.state);
    // With 0 no row is filled and with 1 only the first, so row 1 holds the value of highest in
    // both cases.
    EXPECT_EQ(f.db.rankedNumbers[1].number, highest);
    EXPECT_EQ(f.db.rankedNumbers[2].number, 0);
  }
  RankFixture f({});
  f.db.highestNumber = 300;  // from an unvalidated file: limited to the 60 rows
  // Number 1 gets count 60 and number 60 gets count 1, so ascending counts list the numbers
  // backwards, from 60 to 1.
  for (int i = 1; i <= 60; ++i) f.db.numberCounts[i].count = static_cast<int16_t>(61 - i);
  f.state.navigationMode = 1;
  RankNumbers(f.db, f.state);
  for (int i = 1; i <= 60; ++i) EXPECT_EQ(f.db.rankedNumbers[i].number, 61 - i);
}

}  // namespace
}  // namespace numira

#include "support/harness.h"

namespace numira {
namespace {

TEST(KeyFilter, PassesDigitsBackspaceAndDeleteOnly) {
  test::Harness h;
  int beeps = 0;
  for (int code = 0; code < 256; ++code) {
    int16_t key = static_cast<int16_t>(code);
    const bool passes = code == 8 || code == 127 || (code >= '0' && code <= '9');
    // KeyFilter changes key through its parameter as well as returning it. A refused key becomes 0
    // in both places and costs one beep; code 0 is refused too, so 244 of the 256 codes beep.
    const int16_t result = KeyFilter(key, h.app);
    EXPECT_EQ(result, key) << code;
    EXPECT_EQ(key, passes ? code : 0) << code;
    if (!passes) ++beeps;
  }
  EXPECT_EQ(h.driver.beepCount(), beeps);
}

TEST(DetectDateSetup, FollowsTheSystemDateOrder) {
  struct Case {
    tk::DateOrder order;
    const char* format;
  };
  for (const Case c : {Case{tk::DateOrder::MonthDayYear, "MM-DD-YYYY"},
                       Case{tk::DateOrder::DayMonthYear, "DD-MM-YYYY"},
                       Case{tk::DateOrder::YearMonthDay, "YYYY-MM-DD"}}) {
    test::Harness h;
    h.platform.order = c.order;
    h.state().dateFormat = "stale";
    DetectDateSetup(h.state(), h.app);
    EXPECT_EQ(h.state().dateFormat, c.format);
    EXPECT_EQ(h.messageCount(), 0u);
  }
}

TEST(EndPrintout, EndsWithAPageFeedAndSendsTheJob) {
  test::Harness h;
  h.app.printer().printLine("text");
  EndPrintout(h.app);
  ASSERT_EQ(h.platform.printer.jobs().size(), 1u);
  EXPECT_EQ(h.platform.printer.jobs()[0], "text\n\f");
  ShowPrinterNotReady(h.app);
  EXPECT_EQ(h.lastMessage().text, "Printer not ready");
  EXPECT_EQ(h.lastMessage().title, "Help");
}

}  // namespace
}  // namespace numira
