/*
 * Pins the wording of the statistics pages and the room they may take. The tests build small
 * databases with MakeDatabase, compute counts, patterns or an audit from them, hand the results to
 * the text functions and compare the strings that come back. One test sweeps the game shapes and
 * checks only line counts, widths and stray NaN or infinity; the others use short histories whose
 * figures can be worked out on paper. Where a test needs a given p-value, EqualFrequencyJudged
 * writes it into an audit that has already been computed.
 */
#include "statistics/statistics_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "statistics/audit_texts.h"
#include "statistics_fixture.h"
#include "toolkit/text/text_layout.h"

namespace numira {
namespace {

using test::Draws;
using test::MakeDatabase;

// An audit whose equal-frequency test came out with these tails.
Audit EqualFrequencyJudged(double upper, double lower) {
  // The database is a temporary that dies at the end of this statement, so the audit has to stand
  // on its own afterwards. The 100 random draws only fill in an Audit; the figures under test are
  // overwritten below.
  Audit audit = ComputeAudit(*MakeDatabase(6, 49, test::RandomDraws(6, 49, 100)));
  AuditTest& t = audit.tests[static_cast<size_t>(AuditTestId::EqualFrequency)];
  t.state = TestState::Done;
  t.pUpper = upper;
  t.pLower = lower;
  // Two-tailed p: twice the smaller tail, so 0.00645 and 0.99355 give 0.0129. The cap matters when
  // both tails exceed one half, as 0.6 and 0.7 would otherwise give 1.2.
  t.p = std::min(1.0, 2 * std::min(upper, lower));
  return audit;
}

// What no screen may show.
bool LooksBroken(const std::string& line) {
  std::string lower = line;
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 may have.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // This matches substrings, not words, so a page text containing "information" or "finance" would
  // fail here as well.
  return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// Checks an upper bound on rows and on bytes per line; an empty list passes. EXPECT rather than
// ASSERT lets one run report every bad line.
void ExpectFits(const std::vector<std::string>& lines, size_t rows, size_t width,
                const char* what) {
  EXPECT_LE(lines.size(), rows) << what << ":\n" << tk::joinLines(lines);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), width) << what << ": '" << line << "'";
    EXPECT_FALSE(LooksBroken(line)) << what << ": '" << line << "'";
  }
}

// Every shape the program allows, with one draw, a short history, a long one and a history in
// which every number was drawn equally often: each page fits its controls and shows no NaN.
TEST(StatisticsTexts, EveryShapeFitsItsPage) {
  for (int n = 1; n <= kMaxNumber; ++n) {
    for (int k = 1; k <= std::min(n, kMaxPicks); ++k) {
      // Draw r starts at r + 1 and wraps after n: with n = 5 and k = 3, r = 3 gives 4, 5, 1. As k
      // is at most n, no number comes twice in a draw.
      Draws rotation;  // each number k times in n draws
      for (int r = 0; r < n; ++r) {
        rotation.emplace_back();
        for (int j = 0; j < k; ++j) rotation.back().push_back((r + j) % n + 1);
      }
      // The fixture dates only the first 28 draws, so the histories of 40 and 1000 draws end in
      // undated ones, and the shape line has to cope with that too.
      for (const Draws& draws : {test::RandomDraws(k, n, 1), test::RandomDraws(k, n, 40),
                                 test::RandomDraws(k, n, 1000), rotation}) {
        // Names the shape in each failure message; without it a failing line could not be traced
        // to its game in so many rounds.
        SCOPED_TRACE(std::to_string(draws.size()) + " draws of " + std::to_string(k) + " from " +
                     std::to_string(n));
        const auto db = MakeDatabase(k, n, draws, "A lottery with a title of some length");
        const CountStatistics counts = ComputeCountStatistics(*db);
        const PatternStatistics patterns = ComputePatternStatistics(*db);
        // As the pages show it while fair histories are still simulated.
        const Audit audit = ComputeAudit(*db);
        ExpectFits({ShapeLine(ShapeOf(*db), LabelOf(*db))}, 1, 78, "shape");
        ExpectFits(FairnessLines(counts, audit, 0.5), 10, 78, "fairness");
        const std::string verdict = VerdictText(counts, audit);
        // The verdict comes as one running text, so it is wrapped to 74 columns before its lines
        // are counted.
        EXPECT_LE(tk::layoutText(verdict, 74, true).size(), 2u) << verdict;
        const std::string power = PowerText(audit);
        EXPECT_LE(tk::layoutText(power, 74, true).size(), 2u) << power;
        ExpectFits(VerdictLines(counts, audit), 3, 78, "printed verdict");
        ExpectFits(FairnessNotes(counts), 4, 78, "notes");
        ExpectFits(NumberLines(counts, NumberOrder::ByCount), 60, 77, "numbers");
        ExpectFits(AbsenceLines(audit, 0.5), 3, 78, "absences");
        ExpectFits(PatternLines(patterns, audit), 20, 78, "patterns");
        ExpectFits(AuditTestLines(audit, 0.5), 15, 78, "audit");
        for (const AuditTest& t : audit.tests) ExpectFits(AuditTestDetail(t, 0.5), 3, 78, "test");
        ExpectFits(AuditVerdictLines(audit, 0.5), 3, 78, "audit verdict");
        std::vector<int> entry;
        // The entry takes the highest numbers downwards, ten at most: 49 to 40 for n = 49, but 3,
        // 2, 1 for n = 3. It may hold more numbers than a draw does.
        for (int v = n; v > 0 && entry.size() < 10; --v) entry.push_back(v);
        ExpectFits(EntryLines(*db, {CheckEntry(*db, entry)}), 5, 77, "entry");
      }
    }
  }
  // These two texts take nothing from the game, so one check outside the loops is enough.
  ExpectFits({NumbersHeader()}, 1, 77, "header");
  ExpectFits({kOddsLine}, 1, 78, "odds");
}

TEST(StatisticsTexts, SaysWhatIsShownInPlainWords) {
  const auto db = MakeDatabase(
      1, 3, {{1}, {1}, {2}, {1}, {3}, {1}, {1}, {2}, {3}, {1}, {2}, {1}, {3}, {1}, {2}},
      "  Three balls ");
  // In these 15 draws number 1 comes 8 times, 2 comes 4 times and 3 comes 3 times; the figures
  // below follow from these counts.
  const CountStatistics s = ComputeCountStatistics(*db);
  EXPECT_EQ(ShapeLine(ShapeOf(*db), LabelOf(*db)),
            " 15 draws of 1 number from 1 to 3, 01-01-1995 to 01-15-1995: Three balls");
  const Audit audit = ComputeAudit(*db);
  const std::vector<std::string> lines = FairnessLines(s, audit, 1.0);
  // The extremes' chances of a one-number game are exact (multinomial, worked out apart).
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], "   A fair draw gives each number 5.00 draws on average (15 x 1 / 3).");
  // (9 + 1 + 4) / 5 = 2.80. With one number per draw there is nothing to correct for.
  EXPECT_EQ(lines[2], "   Chi-square, corrected for drawing without replacement: 2.80");
  // With 2 degrees of freedom the upper tail is exp(-2.80 / 2) = 0.2466, and doubling it gives
  // 0.4932.
  EXPECT_EQ(lines[3], "   Degrees of freedom: 2         p-value: 0.4932, both tails");
  EXPECT_EQ(lines[4], "   (counts this uneven or more: 0.2466; this even or more: 0.7534)");
  // The standard deviation is the square root of 15 x 1/3 x 2/3, about 1.83, so z is 3 / 1.83 =
  // 1.64 here and -2 / 1.83 = -1.10 for number 3.
  EXPECT_EQ(lines[6], " Most drawn:  1, 8 times (expected 5.00, z 1.64)");
  EXPECT_EQ(lines[7], " Least drawn: 3, 3 times (expected 5.00, z -1.10)");
  // One given number reaches 8 of 15 with chance 0.0882. Two numbers cannot both do so, as that
  // takes 16 draws, so the chances simply add up: 3 x 0.0882 = 26.5%.
  EXPECT_EQ(lines[8], "   A fair history gives some number 8 times or more: 26.5% (exact)");
  EXPECT_EQ(lines[9], "   A fair history gives some number 3 times or fewer: 58.9% (exact)");
  EXPECT_EQ(VerdictText(s, audit),
            "No sign of bias: about one history in 2 looks like this by chance alone. Nothing "
            "here shows a number \"hot\", nor proves the draw fair.");
  EXPECT_EQ(FairnessNotes(s).back(),
            " same chance in the next draw, 1 in 3, however long it has been absent.");

  const std::vector<std::string> numbers = NumberLines(s, NumberOrder::ByNumber);
  // Number 1 last came in draw 14 of 15, and its longest run of misses is draws 8 and 9, hence the
  // closing 1 and 2.
  EXPECT_EQ(numbers[0], "      1       8       5.00     1.64                  1                 2");
  EXPECT_EQ(NumberLines(s, NumberOrder::ByCount)[2].substr(0, 7), "      3");

  // Few draws, all numbers equal, an irregular draw.
  const auto few = MakeDatabase(2, 4, {{1, 2}, {3, 4}, {2, 2}});
  const CountStatistics f = ComputeCountStatistics(*few);
  // Each number expects draws x 2 / 4, which reaches 5 at 10 draws; there are only 3.
  EXPECT_EQ(FairnessLines(f, ComputeAudit(*few), 1.0)[2],
            "   Too few draws to test: it needs 10 draws, for each number to expect 5.");
  EXPECT_EQ(FairnessNotes(f)[0],
            " Note: 1 draw is not 2 different numbers from 1 to 4 (a number twice, or");
  // A number never drawn, and a title too long for the line.
  const auto never = MakeDatabase(
      1, 3, {{1}, {1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}},
      std::string(70, 'T'));
  const std::vector<std::string> neverLines =
      FairnessLines(ComputeCountStatistics(*never), ComputeAudit(*never), 1.0);
  EXPECT_EQ(neverLines[7], " Least drawn: 3, 0 times (expected 5.00, z -2.74)");
  // Zero times gets its own wording. The chance is close to 3 x (2/3)^15 = 0.7%; the histories
  // that miss two numbers at once hardly change it.
  EXPECT_EQ(neverLines[9], "   A fair history leaves some number never drawn: 0.7% (exact)");
  const std::string shape = ShapeLine(ShapeOf(*never), LabelOf(*never));
  // The title is cut so that the line, dots included, fills the width exactly.
  EXPECT_EQ(shape.size(), kShapeLineWidth);
  EXPECT_EQ(shape.substr(shape.size() - 6), "TTT...");
  const auto equal = MakeDatabase(1, 2, {{1}, {2}});
  // When all counts are equal there are no extremes to name, so one sentence closes the list
  // instead.
  EXPECT_EQ(FairnessLines(ComputeCountStatistics(*equal), ComputeAudit(*equal), 1.0).back(),
            " Every number was drawn 1 time.");
}

TEST(StatisticsTexts, SaysHowOftenAFairHistoryLooksLikeThis) {
  // The words give 1 / p, rounded to two significant digits once it is large: 1 / 0.00007 = 14,286
  // becomes 14,000. From p = 0.5 upwards it reads "at least one in 2", and below one in a million
  // the wording stops counting, which also covers p = 0.
  const struct {
    double p;
    const char* words;
  } cases[] = {
      {1.0, "at least one history in 2 looks like this"},
      {0.5, "at least one history in 2 looks like this"},
      {0.2971, "about one history in 3 looks like this"},
      {0.05, "about one history in 20 looks like this"},
      {0.0129, "about one history in 78 looks like this"},
      {0.00077, "about one history in 1,300 looks like this"},
      {0.00007, "about one history in 14,000 looks like this"},
      {1.2e-6, "about one history in 830,000 looks like this"},
      {1e-7, "fewer than one history in a million looks like this"},
      {0.0, "fewer than one history in a million looks like this"},
  };
  for (const auto& c : cases) EXPECT_EQ(HistoriesLikeThis(c.p), c.words) << c.p;

  // The verdict's words come from its own p-value, on both tails, not from the band it is in.
  CountStatistics s;
  s.shape = {1000, 6, 49, true};
  // The band stays Fair for all the rows below, though their words run from "No sign of bias" to
  // "Very unlikely"; a text that followed the band would fail.
  s.verdict = Verdict::Fair;
  const struct {
    // The chance of counts this uneven or more; a small value here means bias.
    double upper;
    // The chance of counts this even or more; a small value means the counts are suspiciously
    // level. Each row's history figure comes from twice the smaller tail: 0.0002 gives 1 / 0.0004
    // = 2,500.
    double lower;
    const char* verdict;
  } verdicts[] = {
      {0.00645, 0.99355, "Unusual, but about one history in 78 looks like this by chance alone"},
      {0.001, 0.999, "Unusual, but about one history in 500 looks like this"},
      {0.0002, 0.9998, "Very unlikely for a fair draw: about one history in 2,500 looks"},
      {0.9998, 0.0002,
       "Far more even than a fair draw makes the counts: about one history in 2,500"},
      {0.99, 0.01, "Unusually even, but about one history in 50 looks like this"},
      {0.1, 0.9, "No sign of bias: about one history in 5 looks like this"},
  };
  for (const auto& c : verdicts) {
    // Only the opening words are compared, cut to the length of the expected text, so what follows
    // them may vary.
    EXPECT_EQ(VerdictText(s, EqualFrequencyJudged(c.upper, c.lower))
                  .substr(0, std::string(c.verdict).size()),
              c.verdict);
  }
}

// Up to three tied numbers are listed in full. With more, three are named and the rest counted: in
// the last case 3 to 8 were never drawn, which gives "3, 4, 5 and 3 others". A count of one or
// zero changes the words too.
TEST(StatisticsTexts, NamesTheExtremeNumbersWithoutAmbiguity) {
  const struct {
    int highest;
    test::Draws draws;
    const char* most;
    const char* least;
  } cases[] = {
      {3, {{1}, {1}, {2}, {3}}, " Most drawn:  1, 2 times", " Least drawn: 2 and 3, each 1 time"},
      {5,
       {{1}, {2}, {2}, {3}, {3}, {4}, {4}, {5}},
       " Most drawn:  2, 3 and 4, each 2 times",
       " Least drawn: 1 and 5, each 1 time"},
      {6,
       {{1}, {2}, {3}, {4}, {5}, {5}, {6}, {6}},
       " Most drawn:  5 and 6, each 2 times",
       " Least drawn: 1, 2, 3 and 1 other, each 1 time"},
      {8,
       {{1}, {1}, {1}, {2}},
       " Most drawn:  1, 3 times",
       " Least drawn: 3, 4, 5 and 3 others, each 0"},
  };
  for (const auto& c : cases) {
    const auto db = MakeDatabase(1, c.highest, c.draws);
    const std::vector<std::string> lines =
        FairnessLines(ComputeCountStatistics(*db), ComputeAudit(*db), 1.0);
    // Finds a line by its beginning, so a case does not depend on the line's position. A line
    // shorter than the text compares unequal.
    const auto starts = [&](const char* text) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.compare(0, std::string(text).size(), text) == 0;
      });
    };
    EXPECT_TRUE(starts(c.most)) << c.most << "\n" << tk::joinLines(lines);
    EXPECT_TRUE(starts(c.least)) << c.least << "\n" << tk::joinLines(lines);
  }
}

TEST(StatisticsTexts, LeavesOutWhatMeansNothingForTheGame) {
  const auto one = MakeDatabase(1, 10, test::RandomDraws(1, 10, 60));
  const std::vector<std::string> single =
      PatternLines(ComputePatternStatistics(*one), ComputeAudit(*one));
  EXPECT_NE(std::find(single.begin(), single.end(),
                      " Consecutive numbers: left out, a draw of 1 number holds no pair."),
            single.end());
  // Six of ten always hold two consecutive numbers; every number in every draw fixes the sum.
  const auto crowded = MakeDatabase(6, 10, test::RandomDraws(6, 10, 60));
  // At most five numbers from 1 to 10 can avoid being neighbours, such as 1, 3, 5, 7, 9, so a
  // sixth always makes a pair.
  const std::vector<std::string> six =
      PatternLines(ComputePatternStatistics(*crowded), ComputeAudit(*crowded));
  EXPECT_NE(std::find(six.begin(), six.end(),
                      " Consecutive numbers: left out, every draw of 6 from 1 to 10 holds two."),
            six.end());
  const auto all = MakeDatabase(5, 5, test::RandomDraws(5, 5, 10));
  const std::vector<std::string> full =
      PatternLines(ComputePatternStatistics(*all), ComputeAudit(*all));
  EXPECT_NE(std::find(full.begin(), full.end(),
                      " Sum of a draw: always 15, as every draw holds every number."),
            full.end());
  // Leaving a pattern out must also drop its figures, not just add the explaining line.
  for (const auto* lines : {&single, &six, &full}) {
    for (const std::string& line : *lines)
      EXPECT_EQ(line.find("Draws with two"), std::string::npos);
  }
}

TEST(StatisticsTexts, TellsTheBestMatchHowOftenAndWhenLast) {
  const auto db = MakeDatabase(3, 9, {{1, 2, 3}, {1, 5, 6}, {4, 5, 6}, {1, 2, 9}, {1, 2, 8}});
  // The draws hold 2, 1, 0, 2 and 2 of the entry's numbers: best 2, three times, last in draw 5.
  const std::vector<std::string> twice = EntryLines(*db, {CheckEntry(*db, {1, 2, 7})});
  EXPECT_EQ(twice[0], " Entry 1: 1 2 7                Best: 2 numbers, 3 times, last 01-05-1995");
  const std::vector<std::string> once = EntryLines(*db, {CheckEntry(*db, {4, 5, 6})});
  // Column 31 is where the best match starts when the entry fits before it. A single hit drops the
  // word "last".
  EXPECT_EQ(once[0].substr(31), "Best: 3 numbers, 1 time, 01-03-1995");
  // Too long an entry for the column: the best match goes on the next line.
  const auto big = MakeDatabase(10, 60, test::RandomDraws(10, 60, 40));
  const std::vector<std::string> lines =
      EntryLines(*big, {CheckEntry(*big, {51, 52, 53, 54, 55, 56, 57, 58, 59, 60})});
  EXPECT_EQ(lines[0], " Entry 1: 51 52 53 54 55 56 57 58 59 60");
  // The ten numbers end at column 39, past column 31, so the best match moves down but keeps its
  // column.
  EXPECT_EQ(lines[1].substr(0, 37), std::string(31, ' ') + "Best: ");
  EXPECT_EQ(lines[2].substr(0, 9), " Matched ");
}

TEST(StatisticsTexts, PrintsEveryPageAsSections) {
  const auto db = MakeDatabase(3, 9, {{1, 2, 3}, {1, 5, 6}, {4, 5, 6}});
  const std::vector<ReportSection> report = StatisticsReport(
      LabelOf(*db), ComputeCountStatistics(*db), ComputePatternStatistics(*db), ComputeAudit(*db));
  // ASSERT, because the indexing below would run past the end of a shorter report.
  ASSERT_EQ(report.size(), 4u);
  EXPECT_EQ(report[0].heading, "Fairness of the counts");
  EXPECT_EQ(report[3].heading, "Audit");
  for (const ReportSection& section : report) {
    EXPECT_EQ(section.lines[0], " Test lotto");
    EXPECT_EQ(section.lines[1], " 3 draws of 3 numbers from 1 to 9, 01-01-1995 to 01-03-1995");
  }
  const std::vector<std::string> verdict = {
      " Verdict: Too few draws to judge yet. The test needs 15 draws; until then",
      "   the counts say nothing either way."};
  // The verdict must appear as two adjacent lines, wherever they stand in the section. The 15
  // draws come from 5 x 9 / 3.
  const auto at =
      std::search(report[0].lines.begin(), report[0].lines.end(), verdict.begin(), verdict.end());
  EXPECT_NE(at, report[0].lines.end()) << tk::joinLines(report[0].lines);
  EXPECT_EQ(report[1].heading, "All numbers");
  // Four lines up to the column header at index 3, then one for each of the 9 numbers.
  EXPECT_EQ(report[1].lines.size(), 13u);
  EXPECT_EQ(report[1].lines[3], NumbersHeader());
  EXPECT_EQ(report[1].repeatedLines, 4);
  EXPECT_EQ(report[2].heading, "Patterns");
  const ReportSection entries = EntrySection(*db, {CheckEntry(*db, {1, 2, 3})});
  EXPECT_EQ(entries.heading, "Entry checker");
  EXPECT_EQ(entries.lines[3].substr(0, 20), " Entry 1: 1 2 3     ");
  EXPECT_EQ(entries.lines.back(), kOddsLine);
  // With nothing to list, a sentence takes the place of the first entry, at the same index.
  EXPECT_EQ(EntrySection(*db, {}).lines[3], " No entries were checked.");
  // Undated draws and no title: the figures alone.
  const auto bare = MakeDatabase(1, 2, {{1}}, "");
  // FillDatabase dates the first draw, so a single date stands where a range would, and the empty
  // title adds no line of its own.
  EXPECT_EQ(HistoryLines(ShapeOf(*bare), LabelOf(*bare)),
            std::vector<std::string>{" 1 draw of 1 number from 1 to 2, 01-01-1995"});
}

}  // namespace
}  // namespace numira
