#include "statistics/statistics_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "statistics_fixture.h"
#include "toolkit/text/text_layout.h"

namespace numira {
namespace {

using test::Draws;
using test::MakeDatabase;

// What no screen may show.
bool LooksBroken(const std::string& line) {
  std::string lower = line;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

void ExpectFits(const std::vector<std::string>& lines, size_t rows, size_t width,
                const char* what) {
  EXPECT_LE(lines.size(), rows) << what;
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
      Draws rotation;  // each number k times in n draws
      for (int r = 0; r < n; ++r) {
        rotation.emplace_back();
        for (int j = 0; j < k; ++j) rotation.back().push_back((r + j) % n + 1);
      }
      for (const Draws& draws : {test::RandomDraws(k, n, 1), test::RandomDraws(k, n, 40),
                                 test::RandomDraws(k, n, 1000), rotation}) {
        SCOPED_TRACE(std::to_string(draws.size()) + " draws of " + std::to_string(k) + " from " +
                     std::to_string(n));
        const auto db = MakeDatabase(k, n, draws, "A lottery with a title of some length");
        const CountStatistics counts = ComputeCountStatistics(*db);
        const PatternStatistics patterns = ComputePatternStatistics(*db);
        ExpectFits({ShapeLine(*db)}, 1, 78, "shape");
        ExpectFits(FairnessLines(counts), 11, 78, "fairness");
        const std::string verdict = VerdictText(counts);
        EXPECT_LE(tk::layoutText(verdict, 74, true).size(), 2u) << verdict;
        ExpectFits(FairnessNotes(counts), 4, 78, "notes");
        ExpectFits(NumberLines(counts, NumberOrder::ByCount), 60, 77, "numbers");
        ExpectFits(PatternLines(patterns), 20, 78, "patterns");
        std::vector<int> entry;
        for (int v = n; v > 0 && entry.size() < 10; --v) entry.push_back(v);
        ExpectFits(EntryLines(*db, {CheckEntry(*db, entry)}), 4, 77, "entry");
      }
    }
  }
  ExpectFits({NumbersHeader()}, 1, 77, "header");
  ExpectFits({kOddsLine}, 1, 78, "odds");
}

TEST(StatisticsTexts, SaysWhatIsShownInPlainWords) {
  const auto db = MakeDatabase(
      1, 3, {{1}, {1}, {2}, {1}, {3}, {1}, {1}, {2}, {3}, {1}, {2}, {1}, {3}, {1}, {2}},
      "  Three balls ");
  const CountStatistics s = ComputeCountStatistics(*db);
  EXPECT_EQ(ShapeLine(*db), " 15 draws of 1 number from 1 to 3: Three balls");
  const std::vector<std::string> lines = FairnessLines(s);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[1], "   A fair draw gives each number 5.00 draws on average (15 x 1 / 3).");
  EXPECT_EQ(lines[2], "   Chi-square, corrected for drawing without replacement: 2.80");
  EXPECT_EQ(lines[3], "   Degrees of freedom: 2         p-value: 0.2466");
  EXPECT_EQ(lines[6], " Most drawn:  1, 8 times (expected 5.00, z 1.64)");
  EXPECT_EQ(lines[7], " Least drawn: 3, 3 times (expected 5.00, z -1.10)");
  EXPECT_EQ(lines[8], "   Chance that a fair draw gives some number 8 times or more: 24.2%");
  EXPECT_EQ(lines[10], "   (approximate: it takes the 3 counts as independent)");
  EXPECT_EQ(VerdictText(s),
            "The counts are what a fair draw gives: no number is \"hot\" beyond chance.");

  const std::vector<std::string> numbers = NumberLines(s, NumberOrder::ByNumber);
  EXPECT_EQ(numbers[0], "      1       8       5.00     1.64                  1                 2");
  EXPECT_EQ(NumberLines(s, NumberOrder::ByCount)[2].substr(0, 7), "      3");

  // Few draws, all numbers equal, an irregular draw.
  const auto few = MakeDatabase(2, 4, {{1, 2}, {3, 4}, {2, 2}});
  const CountStatistics f = ComputeCountStatistics(*few);
  EXPECT_EQ(FairnessLines(f)[2],
            "   Too few draws to test: it needs 10 draws, for each number to expect 5.");
  EXPECT_EQ(FairnessNotes(f)[0],
            " Note: 1 draw is not 2 different numbers from 1 to 4 (a number twice, or");
  // A number never drawn, and a title too long for the line.
  const auto never = MakeDatabase(
      1, 3, {{1}, {1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}},
      std::string(70, 'T'));
  const std::vector<std::string> neverLines = FairnessLines(ComputeCountStatistics(*never));
  EXPECT_EQ(neverLines[7], " Least drawn: 3, 0 times (expected 5.00, z -2.74)");
  EXPECT_EQ(neverLines[9].substr(0, 59),
            "   Chance that a fair draw leaves some number never drawn: ");
  const std::string shape = ShapeLine(*never);
  EXPECT_EQ(shape.size(), kShapeLineWidth);
  EXPECT_EQ(shape.substr(shape.size() - 6), "TTT...");
  const auto equal = MakeDatabase(1, 2, {{1}, {2}});
  EXPECT_EQ(FairnessLines(ComputeCountStatistics(*equal)).back(),
            " Every number was drawn 1 time.");
}

TEST(StatisticsTexts, PrintsEveryPageAsSections) {
  const auto db = MakeDatabase(3, 9, {{1, 2, 3}, {1, 5, 6}, {4, 5, 6}});
  const std::vector<ReportSection> report =
      StatisticsReport(*db, ComputeCountStatistics(*db), ComputePatternStatistics(*db),
                       {CheckEntry(*db, {1, 2, 3})});
  ASSERT_EQ(report.size(), 4u);
  EXPECT_EQ(report[0].heading, "Fairness of the counts");
  EXPECT_EQ(report[0].lines[0], ShapeLine(*db));
  EXPECT_NE(
      std::find(report[0].lines.begin(), report[0].lines.end(),
                "Verdict: Too few draws to judge yet. The test needs 15 draws; until then the"),
      report[0].lines.end());
  EXPECT_EQ(report[1].heading, "All numbers");
  EXPECT_EQ(report[1].lines.size(), 10u);
  EXPECT_EQ(report[2].heading, "Patterns");
  EXPECT_EQ(report[3].heading, "Entry checker");
  EXPECT_EQ(report[3].lines[0].substr(0, 20), " Entry 1: 1 2 3     ");
  EXPECT_EQ(report[3].lines.back(), kOddsLine);
}

}  // namespace
}  // namespace numira
