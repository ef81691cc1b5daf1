/*
 * Runs the whole number selection against a shared state, a scripted clock and a message list,
 * then inspects the picks, texts, messages and number of clock readings. Each draw reads the clock
 * once, reseeds the generator and maps its next state to a position in the pool, so a test that
 * controls the clock controls the picks. The generator lives in the shared state and carries over
 * between runs, while the fixture's messages and clock count add up until a test clears them.
 * Pools come either from the complete range or from a block of numbers ranked by how often they
 * were drawn.
 */
#include "picker/select_numbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "picker/pick_texts.h"

namespace numira {
namespace {

constexpr int32_t kNoon = 12 * 60 * 60 * 100;
constexpr int32_t kHundredthsPerDay = 24 * 60 * 60 * 100;

class SelectNumbersTest : public ::testing::Test {
 protected:
  SharedState shared;
  PickMatrix picks{};
  CandidatePool pool{};
  std::vector<std::string> messages;
  int clockCalls = 0;
  int32_t now = kNoon;
  std::function<int32_t()> clock;  // when empty: now, advancing a hundredth per call

  // The initializer follows the member order of the picker settings, with the mode last; the casts
  // are needed because braces reject narrowing from int.
  void Settings(SelectionMode mode, int highest, int picksPerEntry, int entries) {
    shared.picker = {static_cast<int16_t>(highest), static_cast<int16_t>(picksPerEntry),
                     static_cast<int16_t>(entries), mode};
  }

  // A database whose number n (1..counts.size()) was drawn counts[n - 1] times.
  void Database(const std::vector<int>& counts) {
    // Any count above 0 will do here; with 0 the database modes stop before they rank anything.
    shared.database.recordCount = 100;
    shared.database.highestNumber = static_cast<int16_t>(counts.size());
    for (size_t n = 1; n <= counts.size(); ++n) {
      shared.database.numberCounts[n].count = static_cast<int16_t>(counts[n - 1]);
    }
  }

  // Neither picks nor messages are reset here. Old picks are left in place on purpose for the
  // selection to clear, whereas a test that runs more than once must empty messages itself before
  // expecting a failure.
  SelectionResult Run() {
    shared.state.navigationMode = 6;  // some pending request; the selection must clear it
    const SelectionServices services{[this] {
                                       ++clockCalls;
                                       // The clock member is looked up at each reading, so a test
                                       // can replace it between runs.
                                       return clock ? clock() : now++;
                                     },
                                     [this](const std::string& text) { messages.push_back(text); }};
    const SelectionResult result = SelectNumbers(shared, services, picks, pool);
    EXPECT_EQ(shared.state.navigationMode, 0);
    if (result.selectionFailed == 1) EXPECT_EQ(result.headerText, "");
    return result;
  }

  void ExpectFailure(const SelectionResult& result, const std::string& message) {
    EXPECT_EQ(result.selectionFailed, 1);
    // Compares the whole list, so a second message or one left from an earlier run fails too.
    EXPECT_EQ(messages, std::vector<std::string>{message});
  }

  // Cells 1 to columns of entry e.
  std::vector<int> Entry(int e, int columns = kMaxPicks) const {
    return std::vector<int>(picks[e].begin() + 1, picks[e].begin() + 1 + columns);
  }

  // Every entry ascending with distinct numbers from allowed; unused cells 0.
  void ExpectEntries(const std::set<int>& allowed) {
    const int columns = shared.picker.picksPerEntry;
    // Row 0 and column 0 are included, as they must stay 0 as well. Cells outside the current
    // settings also reveal picks left over from a larger earlier run.
    for (int e = 0; e <= kMaxEntries; ++e) {
      for (int c = 0; c <= kMaxPicks; ++c) {
        const bool used = e >= 1 && e <= shared.picker.entryCount && c >= 1 && c <= columns;
        if (!used) {
          EXPECT_EQ(picks[e][c], 0) << "cell " << e << "," << c;
        } else {
          EXPECT_TRUE(allowed.count(picks[e][c])) << picks[e][c] << " in cell " << e << "," << c;
          // The strict comparison covers both rules at once: ascending order and no number twice
          // in an entry.
          if (c > 1) EXPECT_LT(picks[e][c - 1], picks[e][c]) << "cell " << e << "," << c;
        }
      }
    }
  }
};

std::set<int> Numbers(int first, int last) {
  std::set<int> numbers;
  for (int n = first; n <= last; ++n) numbers.insert(n);
  return numbers;
}

TEST_F(SelectNumbersTest, CompleteRangeEntriesAndTexts) {
  struct Case {
    int highest, picksPerEntry, entries;
    const char* header;
  };
  // The order matters for clearing: after six columns comes one, and after six entries come two,
  // so stale cells would show up as nonzero.
  const Case cases[] = {
      {49, 6, 6, "   1   2   3   4   5   6"},
      {49, 1, 6, "   1"},
      {10, 10, 2, "   1   2   3   4   5   6   7   8   9  10"},
      {60, 10, 6, "   1   2   3   4   5   6   7   8   9  10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.picksPerEntry) + "/" + std::to_string(c.highest));
    Settings(SelectionMode::CompleteRange, c.highest, c.picksPerEntry, c.entries);
    const SelectionResult result = Run();
    EXPECT_EQ(result.selectionFailed, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(result.headerText, c.header);
    EXPECT_EQ(shared.state.textBuffers[1], c.header);
    ExpectEntries(Numbers(1, c.highest));
    // Only a lower limit holds, since a number already in the entry costs another draw and another
    // reading.
    EXPECT_GE(clockCalls, c.picksPerEntry * c.entries);  // one clock reading per draw
    clockCalls = 0;
  }
}

TEST_F(SelectNumbersTest, EntriesTextOfSixEntriesOf49) {
  Settings(SelectionMode::CompleteRange, 49, 6, 6);
  ASSERT_EQ(Run().selectionFailed, 0);
  const std::string text = BuildEntriesText(picks, 6, 6);
  ASSERT_EQ(text.substr(0, 2), "\r\n");
  std::vector<std::string> lines;
  // Starts behind the leading line end and cuts at each further one, so a blank line becomes an
  // empty string: six entries give twelve lines.
  for (size_t start = 2, end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), 12u);
  ASSERT_EQ(text.size(), 2 + 6 * (24 + 4));  // nothing after the last line end
  for (int e = 1; e <= 6; ++e) {
    // Entry e has its numbers at index 2e - 2 and its blank line at 2e - 1; entry 1 uses 0 and 1.
    const std::string& line = lines[2 * e - 2];
    EXPECT_EQ(line.size(), 24u);
    EXPECT_EQ(lines[2 * e - 1], "");
    std::istringstream in(line);
    for (int c = 1; c <= 6; ++c) {
      int n = 0;
      in >> n;
      EXPECT_EQ(n, picks[e][c]) << "entry " << e;
      // The first digit's place in the field proves the right alignment: offset 3 for one digit, 2
      // for two.
      EXPECT_EQ(line.substr(4 * (c - 1), 4).find_first_not_of(' '), n < 10 ? 3u : 2u);
    }
  }
}

TEST_F(SelectNumbersTest, DrawFollowsTheClockAndTheCarriedLowBits) {
  // 12:34:56.78 from the start state gives the value 0.4832575: position 24 of 49.
  clock = [] { return ((12 * 60 + 34) * 60 + 56) * 100 + 78; };
  Settings(SelectionMode::CompleteRange, 49, 1, 1);
  ASSERT_EQ(Run().selectionFailed, 0);
  // 0.4832575 * 49 is 23.68, which is cut to 23, and positions count from 1.
  EXPECT_EQ(picks[1][1], 24);
  EXPECT_EQ(clockCalls, 1);

  // A clock standing still still gives different draws: bits 0 to 7 carry over.
  Settings(SelectionMode::CompleteRange, 49, 6, 6);
  ASSERT_EQ(Run().selectionFailed, 0);
  ExpectEntries(Numbers(1, 49));
  const PickMatrix first = picks;
  ASSERT_EQ(Run().selectionFailed, 0);
  // Settings and clock are equal in both runs, so only the generator state left by the first run
  // can make the difference.
  EXPECT_NE(picks, first);
}

TEST_F(SelectNumbersTest, LargestStateStaysInsideThePool) {
  // From low bits 0xEC, 00:00:27.44 reseeds to 0xC4C4EC, whose successor is 2^24 - 1.
  // In 32-bit float, sizes 1, 2, 4, 8, 16 and 32 would round up past the pool.
  for (int size : {1, 2, 4, 8, 16, 32, 49, 60}) {
    // Set anew for each size, because every draw moves the state on.
    shared.random.setState(0xEC);
    clock = [] { return 2744; };
    Settings(SelectionMode::CompleteRange, size, 1, 1);
    ASSERT_EQ(Run().selectionFailed, 0);
    EXPECT_EQ(shared.random.state(), 0xFFFFFFu);
    // With integers the position cannot pass the end: for size 49, 0xFFFFFF * 49 shifted right by
    // 24 bits is 48, plus 1 gives 49.
    EXPECT_EQ(picks[1][1], size);
  }
}

TEST_F(SelectNumbersTest, TooFewNumbersEndAfter2000Repeats) {
  Settings(SelectionMode::CompleteRange, 3, 6, 6);
  const SelectionResult result = Run();
  ExpectFailure(result, " Not enough data");
  // Three draws find the three numbers; all others are repeats, and the 2000th ends the selection.
  EXPECT_EQ(clockCalls, 3 + 2000);
  // The failed entry keeps what it had drawn. It is compared as a set, so the order of an
  // unfinished entry is left open.
  EXPECT_EQ(std::set<int>(picks[1].begin() + 1, picks[1].begin() + 4), Numbers(1, 3));
  for (int c = 4; c <= kMaxPicks; ++c) EXPECT_EQ(picks[1][c], 0);
  EXPECT_EQ(Entry(2), std::vector<int>(kMaxPicks, 0));
}

// Steers each draw to a chosen pool position by picking the time of day that makes the
// generator, from its current state, land there.
class SteeredClock {
 public:
  // The generator is held by reference, so each call sees the state the selection has reached by
  // then. It must outlive the clock, and poolSize must equal the size of the pool in use.
  SteeredClock(const RandomGenerator& random, int poolSize, std::vector<int> positions)
      : random_(random), poolSize_(poolSize), positions_(std::move(positions)) {}

  int32_t operator()() {
    // Asking for more draws than were planned throws here instead of going on with unplanned
    // positions.
    const int wanted = positions_.at(next_++);
    for (int32_t t = 0; t < kHundredthsPerDay; ++t) {
      // Tries each time on a copy, so the search leaves the real generator untouched.
      RandomGenerator g = random_;
      g.reseed(t);
      g.next();
      // Same mapping as the selection uses. With a pool of 3, state 0x800000 gives 1.5, cut to 1,
      // so position 2.
      if (static_cast<int>((uint64_t{g.state()} * poolSize_) >> 24) + 1 == wanted) return t;
    }
    throw std::logic_error("no time of day reaches that position");
  }

 private:
  const RandomGenerator& random_;
  int poolSize_;
  std::vector<int> positions_;
  size_t next_ = 0;
};

TEST_F(SelectNumbersTest, RepeatBudgetIsSharedByAllEntries) {
  struct Case {
    std::vector<int> repeatsPerEntry;
    int failedEntry;  // 0: all six entries complete
  };
  // The first case reaches 2000 during entry 4, although no entry repeats more than 500 times. The
  // second stays one below the limit and completes. The third spends the whole budget in the last
  // entry.
  const Case cases[] = {
      {{500, 500, 500, 500, 500, 500}, 4},
      {{333, 333, 333, 333, 333, 334}, 0},  // 1999 in all
      {{0, 0, 0, 0, 0, 2000}, 6},
  };
  for (const Case& c : cases) {
    // Each entry draws 1, repeats 1 so many times, then draws 2 and 3.
    std::vector<int> positions;
    int expectedCalls = 0;
    int repeats = 0;
    for (size_t e = 0; e < c.repeatsPerEntry.size(); ++e) {
      positions.push_back(1);
      positions.insert(positions.end(), c.repeatsPerEntry[e], 1);
      positions.insert(positions.end(), {2, 3});
      repeats += c.repeatsPerEntry[e];
      // An entry that uses up the budget stops before drawing 2 and 3, so it costs two readings
      // less. The first case expects 3 * 503 + 501 = 2010 readings, the second 6 * 3 + 1999 =
      // 2017.
      expectedCalls += repeats < 2000 ? 3 + c.repeatsPerEntry[e] : 1 + c.repeatsPerEntry[e];
      if (repeats >= 2000) break;
    }
    // Position and number are the same here, since the complete range 1 to 3 fills the pool in
    // order.
    clock = SteeredClock(shared.random, 3, positions);
    clockCalls = 0;
    messages.clear();
    Settings(SelectionMode::CompleteRange, 3, 3, 6);
    const SelectionResult result = Run();
    EXPECT_EQ(clockCalls, expectedCalls);
    for (int e = 1; e <= 6; ++e) {
      const bool complete = c.failedEntry == 0 || e < c.failedEntry;
      const std::vector<int> expected = complete             ? std::vector<int>{1, 2, 3}
                                        : e == c.failedEntry ? std::vector<int>{1, 0, 0}
                                                             : std::vector<int>{0, 0, 0};
      EXPECT_EQ(Entry(e, 3), expected) << e;
    }
    if (c.failedEntry == 0) {
      EXPECT_EQ(result.selectionFailed, 0);
      EXPECT_TRUE(messages.empty());
    } else {
      ExpectFailure(result, " Not enough data");
    }
  }
}

// Counts 1 to 49, all different: number n ranks at position (20 n mod 49) + 1.
std::vector<int> DistinctCounts() {
  std::vector<int> counts;
  for (int n = 1; n <= 49; ++n) counts.push_back(20 * n % 49 + 1);
  return counts;
}

TEST_F(SelectNumbersTest, DatabaseModesDrawOnlyFromTheirBlock) {
  struct Case {
    SelectionMode mode;
    int first, last;  // ranked positions
  };
  const Case cases[] = {{SelectionMode::MiddleThird, 1, 16},
                        {SelectionMode::BottomThird, 17, 32},
                        {SelectionMode::TopThird, 33, 49},
                        {SelectionMode::CompleteRange, 1, 49}};
  const std::vector<int> counts = DistinctCounts();
  Database(counts);
  for (const Case& c : cases) {
    std::set<int> block;
    for (int n = 1; n <= 49; ++n) {
      // As the counts are exactly 1 to 49, a number's count is also its ranked position.
      if (counts[n - 1] >= c.first && counts[n - 1] <= c.last) block.insert(n);
    }
    Settings(c.mode, 49, 6, 6);
    std::set<int> seen;
    for (int run = 0; run < 100; ++run) {
      // Moves the start time by 45.67 seconds per run to vary the draws; the last run still starts
      // before 13:16, well within the day.
      now = kNoon + run * 4567;
      ASSERT_EQ(Run().selectionFailed, 0);
      ExpectEntries(block);
      for (int e = 1; e <= 6; ++e) seen.insert(picks[e].begin() + 1, picks[e].begin() + 7);
    }
    EXPECT_EQ(seen, block) << "every number of the block can come out";
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(SelectNumbersTest, EqualCountsAcrossBlockEdgesKeepTheRankingOrder) {
  // With all counts equal the ranking stays in number order; each block then has exactly
  // as many numbers as the picks asked for, so every entry is the whole block.
  Database(std::vector<int>(10, 5));
  const struct {
    SelectionMode mode;
    std::vector<int> entry;
  } cases[] = {{SelectionMode::MiddleThird, {1, 2, 3}},
               {SelectionMode::BottomThird, {4, 5, 6, 7}},
               {SelectionMode::TopThird, {8, 9, 10}}};
  for (const auto& c : cases) {
    Settings(c.mode, 10, static_cast<int>(c.entry.size()), 3);
    ASSERT_EQ(Run().selectionFailed, 0);
    for (int e = 1; e <= 3; ++e) {
      EXPECT_EQ(Entry(e, static_cast<int>(c.entry.size())), c.entry);
    }
  }
}

TEST_F(SelectNumbersTest, NeverDrawnNumberStopsTheLowestBlockOnly) {
  std::vector<int> counts = DistinctCounts();
  counts[7 - 1] = 0;  // number 7 was never drawn
  Database(counts);
  Settings(SelectionMode::MiddleThird, 49, 6, 6);
  // Number 7 now ranks first, inside positions 1 to 16. The check comes before any draw, hence no
  // clock reading.
  ExpectFailure(Run(), " Not enough middle data");
  EXPECT_EQ(clockCalls, 0);
  EXPECT_EQ(Entry(1), std::vector<int>(kMaxPicks, 0));

  messages.clear();
  Settings(SelectionMode::TopThird, 49, 6, 6);
  ASSERT_EQ(Run().selectionFailed, 0);
  std::set<int> top;  // the 17 most frequent numbers: 7 took rank 1, the counts up to 43 moved up
  for (int n = 1; n <= 49; ++n) {
    // Number 7 had count 43. With it at rank 1, counts 1 to 42 each rank one higher, so position
    // 33 holds count 32. From 32 to 49 there are 18 counts, less the missing 43.
    if (counts[n - 1] >= 32) top.insert(n);
  }
  ASSERT_EQ(top.size(), 17u);
  ExpectEntries(top);
}

TEST_F(SelectNumbersTest, NeverDrawnNumbersRankFirst) {
  struct Case {
    int zeros;
    SelectionMode mode;
    const char* message;  // nullptr: the selection succeeds
  };
  // Zeros fill the ranking from position 1. The middle block starts at 17 and the highest at 33,
  // so each pair lies just below and just at the point where a zero enters the block.
  const Case cases[] = {
      {16, SelectionMode::BottomThird, nullptr},
      {17, SelectionMode::BottomThird, " Not enough bottom data"},
      {32, SelectionMode::TopThird, nullptr},
      {33, SelectionMode::TopThird, " Not enough top data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zeros);
    std::vector<int> counts = DistinctCounts();
    // Lowers all counts alike, which keeps the order of the others and leaves exactly c.zeros
    // numbers at 0.
    for (int& count : counts) count = std::max(0, count - c.zeros);
    Database(counts);
    Settings(c.mode, 49, 6, 6);
    messages.clear();
    clockCalls = 0;
    const SelectionResult result = Run();
    if (c.message == nullptr) {
      EXPECT_EQ(result.selectionFailed, 0);
      std::set<int> drawn;
      for (int n = 1; n <= 49; ++n) {
        if (counts[n - 1] > 0) drawn.insert(n);
      }
      ExpectEntries(drawn);
    } else {
      ExpectFailure(result, c.message);
      EXPECT_EQ(clockCalls, 0);
    }
  }
}

TEST_F(SelectNumbersTest, DatabaseModesNeedRecords) {
  for (SelectionMode mode :
       {SelectionMode::TopThird, SelectionMode::MiddleThird, SelectionMode::BottomThird}) {
    messages.clear();
    shared.database.highestNumber = 49;
    // A marker that would be overwritten if the ranking ran before the check for records.
    shared.database.rankedNumbers[1] = {33, 3};
    Settings(mode, 49, 6, 1);
    ExpectFailure(Run(), " No records in database");
    EXPECT_EQ(clockCalls, 0);
    EXPECT_EQ(shared.database.rankedNumbers[1].number, 33) << "nothing ranked";
  }
}

TEST_F(SelectNumbersTest, EmptyPoolOffersOnlyZero) {
  // Both counts are above 0, so the failure comes from the empty block and not from a never drawn
  // number.
  Database(std::vector<int>(2, 5));
  const struct {
    SelectionMode mode;
    int highest;
  } cases[] = {{SelectionMode::MiddleThird, 1},
               {SelectionMode::TopThird, 1},
               {SelectionMode::BottomThird, 2},
               {SelectionMode::CompleteRange, 0}};
  for (const auto& c : cases) {
    messages.clear();
    clockCalls = 0;
    Settings(c.mode, c.highest, 1, 1);
    ExpectFailure(Run(), " Not enough data");
    // Exactly 2000, with no successful draw added: every draw yields 0, and that counts as a
    // repeat from the start.
    EXPECT_EQ(clockCalls, 2000);
    EXPECT_EQ(picks[1][1], 0);
  }
}

TEST_F(SelectNumbersTest, FailingClockIsReportedAsUnknownError) {
  clock = []() -> int32_t { throw std::runtime_error("clock unavailable"); };
  // Valid data and settings are needed to get as far as the first draw, where the clock is read.
  Database(DistinctCounts());
  Settings(SelectionMode::TopThird, 49, 6, 6);
  // The exception does not leave the selection. It becomes an ordinary failure with one message,
  // and Run still finds the navigation mode cleared.
  ExpectFailure(Run(), "Unknown error in calculation.");
}

}  // namespace
}  // namespace numira
