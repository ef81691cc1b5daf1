/*
 * Turns finished statistics, pattern figures, entry checks and the audit's test results into lines
 * of plain text; no statistic is worked out here. The counts supply the expected figures,
 * chi-square and extremes, while the p-values come mostly from the audit, looked up by test id, so
 * what a line says depends on that test's state: done, pending or left out. StatisticsReport puts
 * the line builders' output together as sections that each begin with the history's own lines, and
 * EntrySection does the same for checked entries. Tables line up because a header and its rows use
 * the same column widths, so a width has to change in both places.
 */
#include "statistics/statistics_texts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/shared_routines.h"
#include "statistics/audit.h"
#include "statistics/audit_texts.h"
#include "statistics/figure_texts.h"
#include "toolkit/text/number_format.h"
#include "toolkit/text/text_layout.h"

namespace numira {

using namespace figures;

namespace {

// Paragraph adds its three-blank indent to this, so it wraps at 79.
constexpr int kPrintWidth = 76;
// PatternLines compares its finished length with this and drops its blank separator line when it
// has more.
constexpr size_t kPatternLines = 20;  // the verdict's paragraph in the printout
constexpr int kEntryColumn = 6;       // width of a match count's column
constexpr size_t kBestColumn = 31;    // where an entry's best match starts

// "1 draw is not 6 different numbers from 1 to 49", with the words for one and for many.
std::string IrregularNote(int draws, const LotteryShape& shape, std::string_view one,
                          std::string_view many) {
  // The verb belongs to the words passed in, so the same note can serve as a sentence ("draw is")
  // or as a clause inside one ("draw that is").
  return Counted(draws, one, many) + " not " + Whole(shape.picks) +
         " different numbers from 1 to " + Whole(shape.highest);
}

// The numbers with the extreme count and how often: "19, 34 times", "19 and 24, each 34 times";
// up to three by name, then how many more.
std::string ExtremeNumbers(const ExtremeNumber& e, const CountStatistics& s) {
  // With five numbers sharing the count, three are named and the rest counted: "3, 8, 12 and 2
  // others, each 34 times".
  constexpr int kNamed = 3;
  std::vector<std::string> names;
  for (const NumberFigures& f : s.numbers) {
    if (f.count == e.count && names.size() < kNamed) names.push_back(Whole(f.number));
  }
  // Falls back on the extreme's own number when no row has that count, so names[0] below always
  // exists.
  if (names.empty()) names.push_back(Whole(e.number));
  // Works from the full number of sharers, not from the rows scanned, since the scan stops
  // collecting at three names.
  const int others = e.sharing - static_cast<int>(names.size());
  if (others > 0) names.push_back(Counted(others, "other", "others"));
  std::string text = names[0];
  for (size_t i = 1; i < names.size(); ++i)
    text += (i + 1 == names.size() ? " and " : ", ") + names[i];
  // A remainder such as "2 others" is an entry in names too, so "each" appears whenever more than
  // one number is meant.
  return text + ", " + (names.size() > 1 ? "each " : "") + Counted(e.count, "time", "times");
}

// The z-score is given only when the counts have a spread; with a spread of zero there is no scale
// to measure a deviation on. The bracket opened before it is closed on both paths.
std::string ExtremeLine(const char* label, const ExtremeNumber& e, const CountStatistics& s) {
  std::string line = label + ExtremeNumbers(e, s) + " (expected " + Decimal(s.expected);
  if (s.spread > 0.0) line += ", z " + Decimal(e.z);
  return line + ")";
}

std::string ProgressText(double progress) {
  return Progress(progress) + " done";
}

// The chance that a fair history goes as far out, exact or simulated as the audit has it.
std::string Chance(const AuditTest& t, double p, double progress) {
  // Pending with no histories simulated yet means that p is not an estimate of anything, so no
  // figure is shown. This must come before p is formatted.
  if (t.state == TestState::Pending && t.simulatedHistories == 0) return "being simulated";
  std::string text = Percent(p);
  // An interim estimate is marked as such with the progress, and never gets the "(exact)" or
  // "(simulated)" label of a finished one.
  if (t.state == TestState::Pending) return text + " so far (" + ProgressText(progress) + ")";
  return text + (t.kind == LawKind::Exact ? " (exact)" : " (simulated)");
}

// A pattern test's p-value in the words of the verdict's three bands.
std::string PlainWords(double p) {
  // The limits are strict: 0.001 itself is "unusual" and 0.05 itself is "no sign of bias".
  if (p < 0.001) return "very unlikely";
  if (p < 0.05) return "unusual";
  return "no sign of bias";
}

// A pattern test's line; its p-value is the audit's, judged on both tails.
void AddTestLines(std::vector<std::string>& lines, const char* name, const PatternTest& test,
                  const AuditTest& judged) {
  // Whether there is a result at all is the pattern test's status; the audit's p-value is read
  // only for a tested pattern. Chi-square and degrees of freedom still come from the pattern test.
  std::string line = std::string(" ") + name + ": ";
  switch (test.status) {
    case PatternTestStatus::Tested:
      line += "p-value " + PValue(judged.p) + ", " + PlainWords(judged.p) + " (chi-square " +
              Decimal(test.chiSquare) + ", " + Whole(test.degreesOfFreedom) + " df)";
      break;
    case PatternTestStatus::NothingToTest:
      line += "every fair draw has the same number of them; nothing to test.";
      break;
    case PatternTestStatus::TooFewDraws:
      line += "too few draws to test (the cells must expect 5 each).";
      break;
  }
  lines.push_back(line);
}

// "   p-value 0.0552: no sign of bias"; nothing for a test the audit left out.
void AddAuditedLine(std::vector<std::string>& lines, const Audit& audit,
                    std::initializer_list<std::pair<const char*, AuditTestId>> tests) {
  // The line is collected first and added only at the end, so one test that is not done, pending
  // included, suppresses the whole line rather than leaving half of it.
  std::string text;
  double smallest = 1.0;
  for (const auto& [name, id] : tests) {
    const AuditTest& t = audit.test(id);
    if (t.state != TestState::Done) return;
    text += std::string(text.empty() ? "" : ", ") + name + PValue(t.p);
    // The words follow the smallest p-value: 0.30 for the average and 0.02 for the sd together
    // read "unusual".
    smallest = std::min(smallest, t.p);
  }
  lines.push_back("   " + text + ": " + PlainWords(smallest));
}

// The widths 6, 8 and 11 are those of TableRow. Together they take 25 columns, which leaves a gap
// before the second table that PatternLines starts at column 39.
std::string TableHeader(const char* name) {
  return RightJustify(name, 6) + RightJustify("Draws", 8) + RightJustify("Expected", 11);
}
std::string TableRow(const PatternCell& c) {
  return Whole(c.value, 6) + Whole(c.observed, 8) + Fixed(c.expected, "0.00", 11);
}

}  // namespace

// Records are counted from 1. The first and last dates are those of the first and last records
// with a date, in record order; the dates themselves are not compared, and blank ones are passed
// over.
HistoryLabel LabelOf(const LotteryDatabase& database) {
  HistoryLabel label;
  label.title = Trimmed(database.lotteryTitle);
  const int draws = ShapeOf(database).draws;
  for (int r = 1; r <= draws; ++r) {
    std::string date = Trimmed(database.records[r].drawDate);
    if (date.empty()) continue;
    // Has to copy the date before the next line moves it away: in a history with one dated draw
    // both ends are the same date.
    if (label.firstDate.empty()) label.firstDate = date;
    label.lastDate = std::move(date);
  }
  return label;
}

// Empty when no draw has a date, and a single date when both ends agree, so callers can test the
// result for emptiness.
std::string Period(const HistoryLabel& label) {
  if (label.firstDate.empty() || label.firstDate == label.lastDate) return label.firstDate;
  return label.firstDate + " to " + label.lastDate;
}

namespace {

// " 200 draws of 6 numbers from 1 to 49, 01-07-1995 to 10-31-1998".
std::string Figures(const LotteryShape& shape, const HistoryLabel& label) {
  std::string line = " " + Counted(shape.draws, "draw", "draws") + " of " + Shape(shape);
  if (const std::string period = Period(label); !period.empty()) line += ", " + period;
  return line;
}

}  // namespace

std::string ShapeLine(const LotteryShape& shape, const HistoryLabel& label) {
  // The figures and the period first; a title too long for the line is cut, and says so.
  std::string line = Figures(shape, label);
  // An empty title ends the line without the colon. Otherwise the room is measured after ": " has
  // been added, so that the separator counts against the width.
  std::string title = Trimmed(label.title);
  if (title.empty()) return line;
  line += ": ";
  const size_t room = kShapeLineWidth > line.size() ? kShapeLineWidth - line.size() : 0;
  // With room for 10, a title of 15 characters keeps 7 and gets three dots. The check on room
  // keeps the unsigned subtraction from wrapping round; with room for 3 or fewer only the dots are
  // left.
  if (title.size() > room) title = title.substr(0, room > 3 ? room - 3 : 0) + "...";
  return line + title;
}

std::vector<std::string> HistoryLines(const LotteryShape& shape, const HistoryLabel& label) {
  std::vector<std::string> lines;
  std::string title = Trimmed(label.title);
  // One column goes to the leading blank and three to the dots: 1 + (width - 4) + 3 fills the
  // width exactly.
  if (title.size() > kShapeLineWidth - 1) title = title.substr(0, kShapeLineWidth - 4) + "...";
  if (!title.empty()) lines.push_back(" " + title);
  lines.push_back(Figures(shape, label));
  return lines;
}

std::string HistoriesLikeThis(double p) {
  // From one half up, a count of "one history in 1" or "in 2" would say little, so these p-values
  // share one phrase.
  if (p >= 0.5) return "at least one history in 2 looks like this";
  // Written as a negation so that a NaN ends here as well; neither it nor a zero reaches the
  // conversion to long below.
  if (!(p >= 1e-6)) return "fewer than one history in a million looks like this";
  return "about one history in " + Whole(static_cast<long>(OneInHowMany(p))) + " looks like this";
}

// Builds the heading, the test's outcome by verdict, then the most and least drawn numbers with
// their chances. Settings that are no lottery give no lines at all. The progress only matters to
// tests still being simulated.
std::vector<std::string> FairnessLines(const CountStatistics& s, const Audit& audit,
                                       double progress) {
  std::vector<std::string> lines;
  if (s.verdict == Verdict::NoLottery) return lines;
  lines.push_back(" How often each number was drawn, against a fair draw");
  // For 200 draws of 6 from 49 the working shown is 200 x 6 / 49, about 24.49 draws for each
  // number.
  lines.push_back("   A fair draw gives each number " + Decimal(s.expected) +
                  " draws on average (" + Whole(s.shape.draws) + " x " + Whole(s.shape.picks) +
                  " / " + Whole(s.shape.highest) + ").");
  const AuditTest& equal = audit.test(AuditTestId::EqualFrequency);
  switch (s.verdict) {
    case Verdict::NothingToTest:
      lines.push_back("   Every draw holds every number: there is nothing to test.");
      break;
    case Verdict::TooFewDraws:
      lines.push_back("   Too few draws to test: it needs " + Whole(s.drawsNeeded) +
                      " draws, for each number to expect 5.");
      break;
    default:
      lines.push_back("   Chi-square, corrected for drawing without replacement: " +
                      Decimal(s.chiSquare));
      // The chi-square stands without a p-value until the audit's test is done; the degrees of
      // freedom wait with it, as they share its line.
      if (equal.state == TestState::Done) {
        lines.push_back("   Degrees of freedom: " + PadTo(Whole(s.degreesOfFreedom), 10) +
                        "p-value: " + PValue(equal.p) + ", both tails");
        lines.push_back("   (counts this uneven or more: " + PValue(equal.pUpper) +
                        "; this even or more: " + PValue(equal.pLower) + ")");
      }
      break;
  }
  lines.emplace_back();
  // When the highest and lowest counts agree there are no extremes to name, and the lines about
  // their chances are skipped too.
  if (s.most.count == s.least.count) {
    lines.push_back(" Every number was drawn " + Counted(s.most.count, "time.", "times."));
    return lines;
  }
  lines.push_back(ExtremeLine(" Most drawn:  ", s.most, s));
  lines.push_back(ExtremeLine(" Least drawn: ", s.least, s));
  const auto chance = [&](const AuditTest& t, double p) { return Chance(t, p, progress); };
  const AuditTest& most = audit.test(AuditTestId::MostDrawn);
  const AuditTest& least = audit.test(AuditTestId::LeastDrawn);
  // The most drawn number is judged by the upper tail (that often or more), the least drawn below
  // by the lower tail (that often or fewer). Swapping the tails would turn the sentences' meaning
  // round.
  if (most.state != TestState::LeftOut) {
    lines.push_back("   A fair history gives some number " +
                    Counted(static_cast<long>(most.statistic), "time", "times") +
                    " or more: " + chance(most, most.pUpper));
  }
  if (least.state != TestState::LeftOut) {
    // A count of zero gets its own wording, since "0 times or fewer" can only mean never drawn.
    lines.push_back(least.statistic == 0.0
                        ? "   A fair history leaves some number never drawn: " +
                              chance(least, least.pLower)
                        : "   A fair history gives some number " +
                              Counted(static_cast<long>(least.statistic), "time", "times") +
                              " or fewer: " + chance(least, least.pLower));
  }
  return lines;
}

// The first switch answers the verdicts where there is nothing to judge. The others reach the
// second switch, which chooses its words from the p-value and from the direction in which the
// counts are off.
std::string VerdictText(const CountStatistics& s, const Audit& audit) {
  const AuditTest& equal = audit.test(AuditTestId::EqualFrequency);
  switch (s.verdict) {
    case Verdict::NoLottery:
      return "The database's settings, " + Shape(s.shape) +
             ", are no lottery to test. Check them in the database editor.";
    case Verdict::NothingToTest:
      return "Every draw holds every number from 1 to " + Whole(s.shape.highest) +
             ", so the counts cannot differ by chance.";
    case Verdict::TooFewDraws:
      return "Too few draws to judge yet. The test needs " + Whole(s.drawsNeeded) +
             " draws; until then the counts say nothing either way.";
    default:
      break;
  }
  // Judged on both tails: counts too even for chance are as suspect as counts too uneven.
  const double p = equal.state == TestState::Done ? equal.p : s.pValue;
  // A smaller lower tail means the counts are more even than chance tends to make them: pLower
  // 0.01 against pUpper 0.99 is too even. Until the audit's test is done the direction is not
  // known from it, and the wording for uneven counts applies.
  const bool even = equal.state == TestState::Done && equal.pLower < equal.pUpper;
  // The band is taken afresh from p rather than from s.verdict, because p may be the audit's
  // two-tailed value and fall in another band.
  switch (VerdictOf(p)) {
    case Verdict::Unusual:
      if (even) {
        return "Unusually even, but " + HistoriesLikeThis(p) +
               " by chance alone: that is no proof that the draws were arranged.";
      }
      return "Unusual, but " + HistoriesLikeThis(p) +
             " by chance alone: that is no proof that any number is \"hot\".";
    case Verdict::VeryUnlikely:
      if (even) {
        return "Far more even than a fair draw makes the counts: " + HistoriesLikeThis(p) +
               ". Check where the draws come from.";
      }
      return "Very unlikely for a fair draw: " + HistoriesLikeThis(p) +
             ". Check the data (a wrong range, repeats, another game) first.";
    default:
      return "No sign of bias: " + HistoriesLikeThis(p) +
             " by chance alone. Nothing here shows a number \"hot\", nor proves the draw fair.";
  }
}

std::vector<std::string> FairnessNotes(const CountStatistics& s) {
  std::vector<std::string> lines;
  // An invalid shape has no meaningful odds to quote, so even the closing reminder is left out.
  if (!s.shape.valid) return lines;
  if (s.irregularDraws > 0) {
    lines.push_back(" Note: " + IrregularNote(s.irregularDraws, s.shape, "draw is", "draws are") +
                    " (a number twice, or");
    lines.push_back(" out of range); the expectations assume that every draw is.");
  }
  lines.push_back(" Past counts do not change the odds: if the draw is fair, every number has the");
  lines.push_back(" same chance in the next draw, " + Whole(s.shape.picks) + " in " +
                  Whole(s.shape.highest) + ", however long it has been absent.");
  return lines;
}

// The widths 7, 8, 11, 9, 19 and 18 are repeated in NumberLines, which has to keep to them for the
// columns to meet.
std::string NumbersHeader() {
  return RightJustify("Number", 7) + RightJustify("Drawn", 8) + RightJustify("Expected", 11) +
         RightJustify("z", 9) + RightJustify("Draws since last", 19) +
         RightJustify("Longest absence", 18);
}

std::vector<std::string> NumberLines(const CountStatistics& s, NumberOrder order) {
  // Sorts pointers into s.numbers, so the figures are neither copied nor reordered; the pointers
  // do not outlive this call.
  std::vector<const NumberFigures*> rows;
  for (const NumberFigures& f : s.numbers) rows.push_back(&f);
  if (order == NumberOrder::ByCount) {
    // Stable, so numbers with equal counts stay in the order of the table.
    std::stable_sort(rows.begin(), rows.end(), [](const NumberFigures* a, const NumberFigures* b) {
      return a->count > b->count;
    });
  }
  std::vector<std::string> lines;
  for (const NumberFigures* f : rows) {
    lines.push_back(Whole(f->number, 7) + Whole(f->count, 8) + Fixed(s.expected, "0.00", 11) +
                    Fixed(f->z, "0.00", 9) +
                    (f->drawn ? Whole(f->sinceLast, 19) : RightJustify("never", 19)) +
                    Whole(f->longestGap, 18));
  }
  return lines;
}

std::vector<std::string> AbsenceLines(const Audit& audit, double progress) {
  const AuditTest& t = audit.test(AuditTestId::LongestAbsence);
  // An empty result lets a caller append these lines without asking whether the test was run.
  if (t.state == TestState::LeftOut) return {};
  std::vector<std::string> lines =
      Wrapped("A fair history leaves some number out " +
                  Counted(std::lround(t.statistic), "draw", "draws") +
                  " in a row or more: " + Chance(t, t.pUpper, progress) + ".",
              78, " ", " ");
  lines.push_back(" No number is ever due: if the draw is fair, every number has the same chance.");
  return lines;
}

std::vector<std::string> PatternLines(const PatternStatistics& s, const Audit& audit) {
  std::vector<std::string> lines;
  if (!s.shape.valid) return lines;
  const int n = s.shape.highest;
  // Returns before the averages and shares below, which have no draws to rest on here.
  if (s.drawsUsed == 0) {
    lines.push_back(" No draw is " + Whole(s.shape.picks) + " different numbers from 1 to " +
                    Whole(n) + ": there are no patterns to compare.");
    return lines;
  }
  constexpr size_t kHalf = 39;
  lines.push_back(
      PadTo(" Odd numbers per draw (" + Whole(s.odd.marked) + " of " + Whole(n) + ")", kHalf) +
      " Low numbers per draw (" +
      (s.low.marked > 0 ? "1 to " + Whole(s.low.marked) : std::string("none")) + ")");
  lines.push_back(PadTo(TableHeader("Odd"), kHalf) + TableHeader("Low"));
  for (size_t j = 0; j < s.odd.cells.size(); ++j) {
    // One index serves both tables: the cells run from 0 to the numbers per draw in each, so the
    // two have the same length.
    lines.push_back(PadTo(TableRow(s.odd.cells[j]), kHalf) + TableRow(s.low.cells[j]));
  }
  AddTestLines(lines, "Odd numbers", s.odd, audit.test(AuditTestId::OddNumbers));
  AddTestLines(lines, "Low numbers", s.low, audit.test(AuditTestId::LowNumbers));
  // Kept as an index, since an iterator would not survive the lines added later. With ten numbers
  // a draw, the tables and tests take 2 + 11 + 2 = 15 lines, the blank makes 16, the sum and the
  // consecutive draws with their p-values 20, and a note on left-out draws 21; then this blank is
  // erased.
  const size_t blank = lines.size();
  lines.emplace_back();
  // Ends with the closing bracket that both users of this text open.
  const std::string fairSum = Decimal(s.sum.fairMean) + ", sd " + Decimal(s.sum.fairSd) + ")";
  // The fair spread is zero just when a draw takes all N numbers, as k (N - k) is then 0; the sum
  // is a constant and has nothing to be compared with.
  if (s.sum.fairSd == 0.0) {
    lines.push_back(" Sum of a draw: always " + Whole(std::lround(s.sum.fairMean)) +
                    ", as every draw holds every number.");
  } else if (s.sum.sdKnown) {
    lines.push_back(" Sum of a draw: average " + Decimal(s.sum.mean) + ", sd " + Decimal(s.sum.sd) +
                    " (a fair draw: " + fairSum);
  } else {
    // Without a known sd, as with a single draw, the sum is given as it is and not called an
    // average.
    lines.push_back(" Sum of a draw: " + Decimal(s.sum.mean) + " (a fair draw: average " + fairSum);
  }
  AddAuditedLine(lines, audit,
                 {{"p-values: average ", AuditTestId::SumMean}, {"sd ", AuditTestId::SumSpread}});
  // A figure that cannot differ from draw to draw is left out, with the reason.
  if (s.shape.picks == 1) {
    lines.push_back(" Consecutive numbers: left out, a draw of 1 number holds no pair.");
  } else if (s.consecutive.fairShare >= 1.0) {
    // Happens when the numbers are too many to be kept apart: 4 from 6 gives C(3, 4) = 0, so a
    // fair share of 1.
    lines.push_back(" Consecutive numbers: left out, every draw of " + Whole(s.shape.picks) +
                    " from 1 to " + Whole(s.shape.highest) + " holds two.");
  } else {
    lines.push_back(" Draws with two consecutive numbers: " + Whole(s.consecutive.draws) + " (" +
                    Percent(s.consecutive.share) +
                    "); fair draw: " + Percent(s.consecutive.fairShare));
    AddAuditedLine(lines, audit, {{"p-value ", AuditTestId::Consecutive}});
  }
  const int left = s.shape.draws - s.drawsUsed;
  if (left > 0)
    lines.push_back(" Leaves out " +
                    IrregularNote(left, s.shape, "draw that is", "draws that are") + ".");
  // The page holds 20 lines: a game of ten numbers does without the blank one.
  if (lines.size() > kPatternLines) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(blank));
  return lines;
}

std::vector<std::string> EntryLines(const LotteryDatabase& database,
                                    const std::vector<EntryCheck>& checks) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < checks.size(); ++i) {
    const EntryCheck& c = checks[i];
    if (i > 0) lines.emplace_back();
    // An entry without a number of its own is called by its place in the list, counted from 1.
    const long number = c.entryNumber > 0 ? c.entryNumber : static_cast<long>(i) + 1;
    std::string head = " Entry " + Whole(number) + ":";
    for (const int v : c.numbers) head += " " + Whole(v);
    std::string best = "No draw held any of its numbers.";
    // The best record and its date are looked up only when something matched.
    if (c.best > 0) {
      const std::string date = Trimmed(database.records[c.bestRecord].drawDate);
      // matched is indexed by the number of matches, so this is the count of draws that reached
      // the best one.
      const int times = c.matched[static_cast<size_t>(c.best)];
      best = "Best: " + Counted(c.best, "number", "numbers") + ", " +
             Counted(times, "time", "times") + (times > 1 ? ", last " : ", ") +
             (date.empty() ? "draw " + Whole(c.bestRecord) : date);
    }
    // The best match in a column of its own; beside a long entry there is no room for it.
    if (head.size() + 2 > kBestColumn) {
      // More than 29 characters leave no two-blank gap before column 31. Six two-digit numbers
      // after " Entry 1:" make 27 and fit; a seventh makes 30, so the entry gets its own line and
      // the best match goes below, still in its column.
      lines.push_back(head);
      head.clear();
    }
    lines.push_back(PadTo(head, kBestColumn) + best);
    std::string matched = " Matched  ";
    std::string draws = " Draws    ";
    std::string expected = " Expected ";
    // The position m is itself the number of matches, and expected is read at the same positions,
    // so it must be as long as matched.
    for (size_t m = 0; m < c.matched.size(); ++m) {
      matched += Whole(static_cast<long>(m), kEntryColumn);
      draws += Whole(c.matched[m], kEntryColumn);
      // A chance too small for one decimal is still no zero.
      const double e = c.expected[m];
      // An expected 0.03 shows as "<0.1", while an exact 0 still prints as 0.0.
      expected +=
          e > 0.0 && e < 0.05 ? RightJustify("<0.1", kEntryColumn) : Fixed(e, "0.0", kEntryColumn);
    }
    lines.push_back(matched);
    lines.push_back(draws);
    lines.push_back(expected);
  }
  return lines;
}

std::vector<std::string> Paragraph(const std::string& text, const std::string& first) {
  // Indented as the figures are, the paragraph's later lines as the figures' own lines.
  return Wrapped(text, kPrintWidth + 3, first, "   ");
}

std::vector<std::string> VerdictLines(const CountStatistics& counts, const Audit& audit) {
  return Paragraph(VerdictText(counts, audit), " Verdict: ");
}

std::vector<ReportSection> StatisticsReport(const HistoryLabel& label,
                                            const CountStatistics& counts,
                                            const PatternStatistics& patterns, const Audit& audit) {
  std::vector<ReportSection> report;
  std::vector<std::string> top = HistoryLines(counts.shape, label);
  top.emplace_back();

  // top is copied, not moved, because the sections for the numbers and the patterns start with it
  // as well.
  ReportSection fairness{"Fairness of the counts", top};
  // A progress of 1.0 means finished; it would show only beside a test still marked as pending.
  for (std::string& line : FairnessLines(counts, audit, 1.0)) {
    fairness.lines.push_back(std::move(line));
  }
  fairness.lines.emplace_back();
  for (std::string& line : VerdictLines(counts, audit)) fairness.lines.push_back(std::move(line));
  // The remark on the test's power is left out when there are too few draws, where the verdict
  // already says that nothing can be judged yet.
  if (const std::string power = PowerText(audit);
      !power.empty() && counts.verdict != Verdict::TooFewDraws) {
    for (std::string& line : Paragraph(power, " ")) fairness.lines.push_back(std::move(line));
  }
  fairness.lines.emplace_back();
  for (std::string& line : FairnessNotes(counts)) fairness.lines.push_back(std::move(line));
  report.push_back(std::move(fairness));

  // Every section names the history, so that a page read alone says what it is about.
  ReportSection numbers{"All numbers", top};
  numbers.lines.push_back(NumbersHeader());
  // Set after the header and before the first row, so it counts the history's lines, the blank and
  // the column headings. PrintoutPages repeats that many lines on each further page of the table;
  // setting it later would repeat rows.
  numbers.repeatedLines = static_cast<int>(numbers.lines.size());
  for (std::string& line : NumberLines(counts, NumberOrder::ByNumber)) {
    numbers.lines.push_back(std::move(line));
  }
  report.push_back(std::move(numbers));

  ReportSection pattern{"Patterns", top};
  for (std::string& line : PatternLines(patterns, audit)) pattern.lines.push_back(std::move(line));
  report.push_back(std::move(pattern));

  report.push_back(AuditSection(label, audit));
  return report;
}

// Works out the shape and label from the database itself, so it needs none of the computed
// statistics and can stand apart from StatisticsReport.
ReportSection EntrySection(const LotteryDatabase& database, const std::vector<EntryCheck>& checks) {
  ReportSection entries{"Entry checker", HistoryLines(ShapeOf(database), LabelOf(database))};
  entries.lines.emplace_back();
  for (std::string& line : EntryLines(database, checks)) entries.lines.push_back(std::move(line));
  // EntryLines gives nothing for an empty list, so this line takes its place between the history
  // and the odds.
  if (checks.empty()) entries.lines.push_back(" No entries were checked.");
  entries.lines.emplace_back();
  entries.lines.push_back(kOddsLine);
  return entries;
}

}  // namespace numira
