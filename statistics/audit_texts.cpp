/*
 * Puts a computed Audit into words: a table with a row per test, the detail of one test, the
 * verdict, the power sentence, and a printout section that joins table, verdict and power. Nothing
 * here changes the audit, so UpdateVerdict must have run before. A test's state decides which of
 * its fields reach the text, and progress shows only where something is still Pending.
 */
#include "statistics/audit_texts.h"

#include <algorithm>
#include <cmath>

#include "core/shared_routines.h"
#include "statistics/figure_texts.h"
#include "toolkit/text/number_format.h"
#include "toolkit/text/text_layout.h"

namespace numira {

using namespace figures;

namespace {

// The name column and the five after it, 32 + 10 + 10 + 6 + 10 + 9, add up to the 77 of
// kLineWidth; AuditHeader and AuditTestLines must keep the same widths.
constexpr size_t kNameWidth = 32;
constexpr int kLineWidth = 77;

// The tests whose statistic is a count of draws or numbers.
bool CountsSomething(AuditTestId id) {
  return id == AuditTestId::MostDrawn || id == AuditTestId::LeastDrawn ||
         id == AuditTestId::LongestAbsence || id == AuditTestId::Repeats ||
         id == AuditTestId::Consecutive;
}

std::string Observed(const AuditTest& t) {
  return CountsSomething(t.id) ? Whole(std::lround(t.statistic)) : Decimal(t.statistic);
}

// How a tail is named in the list's column and in the words beneath it.
struct TailText {
  const char* column;
  const char* words;
};
TailText TextOf(Tail tail) {
  switch (tail) {
    case Tail::Upper:
      return {"high", "the high tail"};
    case Tail::Lower:
      return {"low", "the low tail"};
    case Tail::Both:
      break;
  }
  return {"both", "both tails"};
}

std::string ShortP(double p) {
  // Four decimals would turn 0.00004 into 0.0000, which reads as impossible; 0.0001 itself is
  // still printed as a figure.
  return p < 0.0001 ? "<0.0001" : tk::formatNumber(p, "0.0000");
}

std::vector<std::string> Wrapped(const std::string& text, int width, const std::string& indent) {
  // The qualified name is needed: a plain Wrapped would find this very function, which hides the
  // one in figures.
  return figures::Wrapped(text, static_cast<size_t>(width), indent, indent);
}

}  // namespace

std::string AuditHeader() {
  return PadTo(" Test", kNameWidth) + RightJustify("Observed", 10) + RightJustify("Fair", 10) +
         RightJustify("Tail", 6) + RightJustify("p-value", 10) + RightJustify("Holm p", 9);
}

std::vector<std::string> AuditTestLines(const Audit& audit, double progress) {
  std::vector<std::string> lines;
  for (const AuditTest& t : audit.tests) {
    std::string line = PadTo(" " + t.name, kNameWidth);
    switch (t.state) {
      case TestState::LeftOut:
        line += RightJustify("left out", 20);
        break;
      case TestState::Pending:
        // The observed value is known before any simulation, but the mean and the p-value are not
        // settled: Fair stays blank and the progress takes the p-value's column.
        line += RightJustify(Observed(t), 10) + RightJustify("", 10) +
                RightJustify(TextOf(t.tail).column, 6) + RightJustify(Progress(progress), 10);
        break;
      case TestState::Done:
        line += RightJustify(Observed(t), 10) + Fixed(t.expected, "0.00", 10) +
                RightJustify(TextOf(t.tail).column, 6) + RightJustify(ShortP(t.p), 10) +
                RightJustify(ShortP(t.holmP), 9);
        break;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> AuditTestDetail(const AuditTest& t, double progress) {
  std::string text;
  switch (t.state) {
    case TestState::LeftOut:
      text = "Left out: " + t.leftOutBecause + ".";
      return Wrapped(text, kLineWidth, " ");
    case TestState::Pending:
      text = "Law: simulated fair histories, " + Progress(progress) + " done.";
      return Wrapped(text, kLineWidth, " ");
    case TestState::Done:
      break;
  }
  text = "Law: " + t.law + ". p-value " + PValue(t.p) + ", " + TextOf(t.tail).words + ": " +
         HistoriesLikeThis(t.p) + ".";
  return Wrapped(text, kLineWidth, " ");
}

std::string AuditVerdictText(const Audit& audit, double progress) {
  const AuditVerdict& v = audit.verdict;
  // Nothing judged and nothing Pending means that the equal-frequency test was left out too, so
  // its reason can be quoted.
  if (v.testsJudged == 0 && !v.pending) {
    return "No test could be run: " + audit.test(AuditTestId::EqualFrequency).leftOutBecause + ".";
  }
  const std::string tests = Counted(v.testsJudged, "test", "tests");
  std::string text;
  if (v.rejected) {
    const AuditTest& t = audit.test(v.decidingTest);
    text = "A sign of bias over " + tests + " (Holm, 5% level): " + t.name + ", adjusted p-value " +
           PValue(v.smallestHolmP) + "; " + HistoriesLikeThis(v.smallestHolmP) +
           ". Check the data.";
  } else {
    text = "No sign of bias over " + tests + " (Holm, 5% level); the smallest adjusted " +
           "p-value is " + PValue(v.smallestHolmP) + ".";
  }
  // Added to either verdict: a test that becomes Done enlarges Holm's family, which can raise the
  // other adjusted p-values and undo a rejection.
  if (v.pending) {
    text += " Still simulating (" + Progress(progress) + ").";
  }
  return text;
}

std::vector<std::string> AuditVerdictLines(const Audit& audit, double progress) {
  return Wrapped(AuditVerdictText(audit, progress), kLineWidth, " ");
}

// A chance of 0.72 gives 7 times in 10; 0.17 gives 1 / 0.17 = 5.9, so 1 time in 6. The check
// against 0.01 must stay ahead of the division, which a chance of 0 then never reaches.
std::string HowOften(double chance) {
  if (chance >= 0.95) return "almost always";
  if (chance >= 0.5) return "about " + Whole(std::lround(chance * 10.0)) + " times in 10";
  if (chance < 0.01) return "less than 1 time in 100";
  return "about 1 time in " + Whole(std::lround(1.0 / chance));
}

std::string PowerText(const Audit& audit) {
  if (audit.test(AuditTestId::EqualFrequency).state == TestState::LeftOut) return "";
  std::string text;
  for (const DetectionPower& d : audit.power) {
    const std::string more = Whole(std::lround(d.increase * 100.0)) + "% more likely";
    // The first entry makes the sentence and later ones follow in brackets, so the order of
    // audit.power shows in the text.
    if (text.empty()) {
      text = "With these " + Counted(audit.drawsUsed, "draw", "draws") + " a number " + more +
             " than the others is found " + HowOften(d.power);
    } else {
      text += " (" + more + ": " + HowOften(d.power) + ")";
    }
  }
  return text.empty() ? text : text + ".";
}

// Call it once no test is Pending: progress is passed as 1.0, and the words under a row treat
// whatever is not Done as left out.
ReportSection AuditSection(const HistoryLabel& label, const Audit& audit) {
  ReportSection section{"Audit", HistoryLines(audit.shape, label)};
  section.lines.emplace_back();
  section.lines.push_back(AuditHeader());
  const std::vector<std::string> rows = AuditTestLines(audit, 1.0);
  // Row i belongs to test i only because AuditTestLines writes one line per test in the same
  // order.
  for (size_t i = 0; i < rows.size(); ++i) {
    section.lines.push_back(rows[i]);
    // The row has the p-value and its tail: the law and the words beneath it.
    const AuditTest& t = audit.tests[i];
    const std::string words = t.state == TestState::Done
                                  ? t.law + "; " + HistoriesLikeThis(t.p) + "."
                                  : "Left out: " + t.leftOutBecause + ".";
    for (std::string& line : Wrapped(words, kLineWidth, "   ")) {
      section.lines.push_back(std::move(line));
    }
  }
  section.lines.emplace_back();
  for (std::string& line : Paragraph(AuditVerdictText(audit, 1.0), " Verdict: ")) {
    section.lines.push_back(std::move(line));
  }
  if (const std::string power = PowerText(audit); !power.empty()) {
    for (std::string& line : Paragraph(power, " ")) section.lines.push_back(std::move(line));
  }
  return section;
}

}  // namespace numira
