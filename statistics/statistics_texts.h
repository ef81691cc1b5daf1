#pragma once
// The texts of the statistics' pages, line by line, as the form shows them and the printout
// prints them; every figure goes through the program's number formatting.
#include <string>
#include <vector>

#include "core/lottery_database.h"
#include "statistics/audit.h"
#include "statistics/count_statistics.h"
#include "statistics/entry_checker.h"
#include "statistics/pattern_statistics.h"

namespace numira {

inline constexpr const char* kOddsLine =
    " If the draw is fair, every number has the same chance: no entry is better.";

enum class NumberOrder { ByNumber, ByCount };

// What the pages say of a history besides its draws: its title and the dates of its first and
// last dated draw, as stored.
struct HistoryLabel {
  std::string title;
  std::string firstDate;
  std::string lastDate;
};
HistoryLabel LabelOf(const LotteryDatabase& database);
// "01-07-1995 to 10-31-1998"; one date for one dated draw, "" for none.
std::string Period(const HistoryLabel& label);

// " 200 draws of 6 numbers from 1 to 49, 01-07-1995 to 10-31-1998: Title", at most
// kShapeLineWidth characters.
inline constexpr size_t kShapeLineWidth = 78;
std::string ShapeLine(const LotteryShape& shape, const HistoryLabel& label);
// The same for the printout, which has room for the whole title: the title (when there is one)
// and the figures with the period, a line each.
std::vector<std::string> HistoryLines(const LotteryShape& shape, const HistoryLabel& label);

// How often a fair draw gives a result this far out, from its p-value: "about one history in 78
// looks like this" (N to two significant digits).
std::string HistoriesLikeThis(double p);

// The equal-frequency test (judged on both tails) and the most and least drawn numbers with
// the chance that a fair history goes as far, exact or simulated as the audit has it; progress
// (0 to 1) of the simulation while it runs.
std::vector<std::string> FairnessLines(const CountStatistics& counts, const Audit& audit,
                                       double progress);
// The verdict in plain words from the equal-frequency test's own p-value, one paragraph; the
// printout's lines of it, after " Verdict: ".
std::string VerdictText(const CountStatistics& counts, const Audit& audit);
std::vector<std::string> VerdictLines(const CountStatistics& counts, const Audit& audit);
// A paragraph of the printout: first before its first line, its later lines indented by three.
std::vector<std::string> Paragraph(const std::string& text, const std::string& first);
// What the figures assume and what they do not tell.
std::vector<std::string> FairnessNotes(const CountStatistics& counts);

std::string NumbersHeader();
// One line per number 1 to N; by count means the most drawn first, equal counts by number.
std::vector<std::string> NumberLines(const CountStatistics& counts, NumberOrder order);

// The yardstick of the numbers' absences: how often a fair history has one as long as the
// longest, and that no number is due.
std::vector<std::string> AbsenceLines(const Audit& audit, double progress);

std::vector<std::string> PatternLines(const PatternStatistics& patterns, const Audit& audit);

// Four lines per entry and an empty line between entries; the dates come from the database.
std::vector<std::string> EntryLines(const LotteryDatabase& database,
                                    const std::vector<EntryCheck>& checks);

struct ReportSection {
  std::string heading;
  std::vector<std::string> lines;
  // How many of the first lines (column headings) a new page repeats.
  int repeatedLines = 0;
};

// The pages of a history as one printed report, a section each; the entry checker's section of
// the form's printout.
std::vector<ReportSection> StatisticsReport(const HistoryLabel& label,
                                            const CountStatistics& counts,
                                            const PatternStatistics& patterns, const Audit& audit);
ReportSection EntrySection(const LotteryDatabase& database, const std::vector<EntryCheck>& checks);

}  // namespace numira
