#pragma once
// The audit's texts, as the Audit page shows them and the printout prints them: a line per
// test, the law and the words of one test, Holm's verdict over all of them, and the power line
// that says what a verdict of no bias is worth.
#include <string>
#include <vector>

#include "statistics/audit.h"
#include "statistics/statistics_texts.h"

namespace numira {

std::string AuditHeader();
// One line per test, in the audit's order; progress (0 to 1) for the tests still simulated.
std::vector<std::string> AuditTestLines(const Audit& audit, double progress);
// The test's law, and its p-value in words; each line at most 78 characters.
std::vector<std::string> AuditTestDetail(const AuditTest& test, double progress);
// Holm's verdict over every test judged, in plain words, one paragraph.
std::string AuditVerdictText(const Audit& audit, double progress);
// The same, wrapped for the Audit page: at most 3 lines of 78 characters.
std::vector<std::string> AuditVerdictLines(const Audit& audit, double progress);
// "With these 1,000 draws a number 20% more likely than the others is found about 1 time in 6
// (30% more likely: about 1 time in 3)."; "" when the equal-frequency test was left out.
std::string PowerText(const Audit& audit);
// "about 1 time in 6", "about 7 times in 10", "almost always".
std::string HowOften(double chance);

// The audit as a section of the printout: every test with its figures, law and words, then the
// verdict and the power line.
ReportSection AuditSection(const HistoryLabel& label, const Audit& audit);

}  // namespace numira
