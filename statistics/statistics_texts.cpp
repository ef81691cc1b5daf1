#include "statistics/statistics_texts.h"

#include <algorithm>
#include <string_view>

#include "core/shared_routines.h"
#include "toolkit/text/number_format.h"
#include "toolkit/text/text_layout.h"

namespace numira {

namespace {

constexpr int kPrintWidth = 76;  // the verdict's paragraph in the printout
constexpr int kEntryColumn = 6;  // width of a match count's column

std::string Whole(long value) {
  return tk::formatNumber(static_cast<double>(value), "0");
}
std::string Whole(long value, int width) {
  return RightJustify(Whole(value), width);
}
std::string Fixed(double value, const char* pattern, int width) {
  return RightJustify(tk::formatNumber(value, pattern), width);
}
std::string Decimal(double value) {
  return tk::formatNumber(value, "0.00");
}
// "1 draw", "2 draws".
std::string Counted(long value, std::string_view one, std::string_view many) {
  return Whole(value) + " " + std::string(value == 1 ? one : many);
}
std::string PValue(double p) {
  return p < 0.0001 ? "below 0.0001" : tk::formatNumber(p, "0.0000");
}
std::string Percent(double share) {
  if (share > 0.0 && share < 0.001) return "under 0.1%";
  if (share < 1.0 && share > 0.999) return "over 99.9%";
  return tk::formatNumber(share * 100.0, "0.0") + "%";
}
std::string PadTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
// "6 numbers from 1 to 49".
std::string Shape(const LotteryShape& shape) {
  return Counted(shape.picks, "number", "numbers") + " from 1 to " + Whole(shape.highest);
}
// "1 draw is not 6 different numbers from 1 to 49", with the words for one and for many.
std::string IrregularNote(int draws, const LotteryShape& shape, std::string_view one,
                          std::string_view many) {
  return Counted(draws, one, many) + " not " + Whole(shape.picks) +
         " different numbers from 1 to " + Whole(shape.highest);
}

// The numbers with the extreme count: up to three by name, then how many more.
std::string ExtremeNumbers(const ExtremeNumber& e, const CountStatistics& s) {
  constexpr int kNamed = 3;
  std::string names;
  int named = 0;
  for (const NumberFigures& f : s.numbers) {
    if (f.count != e.count || named == kNamed) continue;
    names += (named == 0 ? "" : ", ") + Whole(f.number);
    ++named;
  }
  if (named == 0) names = Whole(e.number);
  if (e.sharing > named) names += " and " + Counted(e.sharing - named, "other", "others");
  return names;
}

std::string ExtremeLine(const char* label, const ExtremeNumber& e, const CountStatistics& s) {
  std::string line = label + ExtremeNumbers(e, s);
  line += ", " + Counted(e.count, "time", "times") + " (expected " + Decimal(s.expected);
  if (s.spread > 0.0) line += ", z " + Decimal(e.z);
  return line + ")";
}

// A pattern test's p-value in the words of the verdict's three bands.
std::string PlainWords(double p) {
  if (p < 0.001) return "very unlikely";
  if (p < 0.05) return "unusual";
  return "as a fair draw gives";
}

void AddTestLines(std::vector<std::string>& lines, const char* name, const PatternTest& test) {
  std::string line = std::string(" ") + name + ": ";
  switch (test.status) {
    case PatternTestStatus::Tested:
      line += "p-value " + PValue(test.pValue) + ", " + PlainWords(test.pValue) + " (chi-square " +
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

std::string TableHeader(const char* name) {
  return RightJustify(name, 6) + RightJustify("Draws", 8) + RightJustify("Expected", 11);
}
std::string TableRow(const PatternCell& c) {
  return Whole(c.value, 6) + Whole(c.observed, 8) + Fixed(c.expected, "0.00", 11);
}

}  // namespace

std::string ShapeLine(const LotteryDatabase& database) {
  // The figures first; a title too long for the line is cut, and says so.
  const LotteryShape shape = ShapeOf(database);
  std::string title = Trimmed(database.lotteryTitle);
  std::string line = " " + Counted(shape.draws, "draw", "draws") + " of " + Shape(shape);
  if (title.empty()) return line;
  line += ": ";
  const size_t room = kShapeLineWidth > line.size() ? kShapeLineWidth - line.size() : 0;
  if (title.size() > room) title = title.substr(0, room > 3 ? room - 3 : 0) + "...";
  return line + title;
}

std::vector<std::string> FairnessLines(const CountStatistics& s) {
  std::vector<std::string> lines;
  if (s.verdict == Verdict::NoLottery) return lines;
  lines.push_back(" How often each number was drawn, against a fair draw");
  lines.push_back("   A fair draw gives each number " + Decimal(s.expected) +
                  " draws on average (" + Whole(s.shape.draws) + " x " + Whole(s.shape.picks) +
                  " / " + Whole(s.shape.highest) + ").");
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
      lines.push_back("   Degrees of freedom: " + PadTo(Whole(s.degreesOfFreedom), 10) +
                      "p-value: " + PValue(s.pValue));
      lines.push_back("   (the p-value: the chance that a fair draw gives counts this uneven)");
      break;
  }
  lines.emplace_back();
  if (s.most.count == s.least.count) {
    lines.push_back(" Every number was drawn " + Counted(s.most.count, "time.", "times."));
    return lines;
  }
  lines.push_back(ExtremeLine(" Most drawn:  ", s.most, s));
  lines.push_back(ExtremeLine(" Least drawn: ", s.least, s));
  if (s.verdict == Verdict::NothingToTest) return lines;
  lines.push_back("   Chance that a fair draw gives some number " +
                  Counted(s.most.count, "time", "times") + " or more: " + Percent(s.most.chance));
  if (s.least.count == 0) {
    lines.push_back("   Chance that a fair draw leaves some number never drawn: " +
                    Percent(s.least.chance));
  } else {
    lines.push_back("   Chance that a fair draw gives some number " +
                    Counted(s.least.count, "time", "times") +
                    " or fewer: " + Percent(s.least.chance));
  }
  lines.push_back("   (approximate: it takes the " + Whole(s.shape.highest) +
                  " counts as independent)");
  return lines;
}

std::string VerdictText(const CountStatistics& s) {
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
    case Verdict::Fair:
      return "The counts are what a fair draw gives: no number is \"hot\" beyond chance.";
    case Verdict::Unusual:
      return "Unusual, but one history in twenty looks like this by chance alone: that is no "
             "proof that any number is \"hot\".";
    case Verdict::VeryUnlikely:
      return "Very unlikely for a fair draw. Check the data (a wrong range, repeated rows, draws "
             "of another game) before believing it.";
  }
  return {};
}

std::vector<std::string> FairnessNotes(const CountStatistics& s) {
  std::vector<std::string> lines;
  if (!s.shape.valid) return lines;
  if (s.irregularDraws > 0) {
    lines.push_back(" Note: " + IrregularNote(s.irregularDraws, s.shape, "draw is", "draws are") +
                    " (a number twice, or");
    lines.push_back(" out of range); the expectations assume that every draw is.");
  }
  lines.push_back(" Past counts do not change the odds: in the next draw every number has the");
  lines.push_back(" same chance, " + Whole(s.shape.picks) + " in " + Whole(s.shape.highest) + ".");
  return lines;
}

std::string NumbersHeader() {
  return RightJustify("Number", 7) + RightJustify("Drawn", 8) + RightJustify("Expected", 11) +
         RightJustify("z", 9) + RightJustify("Draws since last", 19) +
         RightJustify("Longest absence", 18);
}

std::vector<std::string> NumberLines(const CountStatistics& s, NumberOrder order) {
  std::vector<const NumberFigures*> rows;
  for (const NumberFigures& f : s.numbers) rows.push_back(&f);
  if (order == NumberOrder::ByCount) {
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

std::vector<std::string> PatternLines(const PatternStatistics& s) {
  std::vector<std::string> lines;
  if (!s.shape.valid) return lines;
  const int n = s.shape.highest;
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
    lines.push_back(PadTo(TableRow(s.odd.cells[j]), kHalf) + TableRow(s.low.cells[j]));
  }
  AddTestLines(lines, "Odd numbers", s.odd);
  AddTestLines(lines, "Low numbers", s.low);
  lines.emplace_back();
  const std::string fairSum = Decimal(s.sum.fairMean) + ", sd " + Decimal(s.sum.fairSd) + ")";
  if (s.sum.sdKnown) {
    lines.push_back(" Sum of a draw: average " + Decimal(s.sum.mean) + ", sd " + Decimal(s.sum.sd) +
                    " (a fair draw: " + fairSum);
  } else {
    lines.push_back(" Sum of a draw: " + Decimal(s.sum.mean) + " (a fair draw: average " + fairSum);
  }
  lines.push_back(" Draws with two consecutive numbers: " + Whole(s.consecutive.draws) + " (" +
                  Percent(s.consecutive.share) +
                  "); fair draw: " + Percent(s.consecutive.fairShare));
  const int left = s.shape.draws - s.drawsUsed;
  if (left > 0)
    lines.push_back(" Leaves out " +
                    IrregularNote(left, s.shape, "draw that is", "draws that are") + ".");
  return lines;
}

std::vector<std::string> EntryLines(const LotteryDatabase& database,
                                    const std::vector<EntryCheck>& checks) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < checks.size(); ++i) {
    const EntryCheck& c = checks[i];
    if (i > 0) lines.emplace_back();
    const long number = c.entryNumber > 0 ? c.entryNumber : static_cast<long>(i) + 1;
    std::string head = " Entry " + Whole(number) + ":";
    for (const int v : c.numbers) head += " " + Whole(v);
    std::string best = "No draw held any of its numbers.";
    if (c.best > 0) {
      const std::string& date = database.records[c.bestRecord].drawDate;
      best = "Best: " + Counted(c.best, "number", "numbers") + ", " +
             (date.empty() ? "draw " + Whole(c.bestRecord) : date);
    }
    lines.push_back(PadTo(head, 44) + best);
    std::string matched = " Matched  ";
    std::string draws = " Draws    ";
    std::string expected = " Expected ";
    for (size_t m = 0; m < c.matched.size(); ++m) {
      matched += Whole(static_cast<long>(m), kEntryColumn);
      draws += Whole(c.matched[m], kEntryColumn);
      // A chance too small for one decimal is still no zero.
      const double e = c.expected[m];
      expected +=
          e > 0.0 && e < 0.05 ? RightJustify("<0.1", kEntryColumn) : Fixed(e, "0.0", kEntryColumn);
    }
    lines.push_back(matched);
    lines.push_back(draws);
    lines.push_back(expected);
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

std::vector<ReportSection> StatisticsReport(const LotteryDatabase& database,
                                            const CountStatistics& counts,
                                            const PatternStatistics& patterns,
                                            const std::vector<EntryCheck>& checks) {
  std::vector<ReportSection> report;

  ReportSection fairness{"Fairness of the counts", {ShapeLine(database), ""}};
  for (std::string& line : FairnessLines(counts)) fairness.lines.push_back(std::move(line));
  fairness.lines.emplace_back();
  const std::string verdict = "Verdict: " + VerdictText(counts);
  for (const tk::TextLine& l : tk::layoutText(verdict, kPrintWidth, true)) {
    fairness.lines.push_back(
        verdict.substr(static_cast<size_t>(l.start), static_cast<size_t>(l.length)));
  }
  fairness.lines.emplace_back();
  for (std::string& line : FairnessNotes(counts)) fairness.lines.push_back(std::move(line));
  report.push_back(std::move(fairness));

  ReportSection numbers{"All numbers", {NumbersHeader()}, 1};
  for (std::string& line : NumberLines(counts, NumberOrder::ByNumber)) {
    numbers.lines.push_back(std::move(line));
  }
  report.push_back(std::move(numbers));

  report.push_back(ReportSection{"Patterns", PatternLines(patterns)});

  ReportSection entries{"Entry checker", EntryLines(database, checks)};
  if (checks.empty()) entries.lines.push_back(" No entries were checked.");
  entries.lines.emplace_back();
  entries.lines.push_back(kOddsLine);
  report.push_back(std::move(entries));
  return report;
}

}  // namespace numira
