#pragma once
// The texts of the statistics' pages, line by line, as the form shows them and the printout
// prints them; every figure goes through the program's number formatting.
#include <string>
#include <vector>

#include "core/lottery_database.h"
#include "statistics/count_statistics.h"
#include "statistics/entry_checker.h"
#include "statistics/pattern_statistics.h"

namespace numira {

inline constexpr const char* kOddsLine =
    " Past draws do not change the odds of the next one: no entry is better.";

enum class NumberOrder { ByNumber, ByCount };

// " 200 draws of 6 numbers from 1 to 49: Title", at most kShapeLineWidth characters.
inline constexpr size_t kShapeLineWidth = 78;
std::string ShapeLine(const LotteryDatabase& database);

// The equal-frequency test and the most and least drawn numbers.
std::vector<std::string> FairnessLines(const CountStatistics& counts);
// The verdict in plain words, one paragraph (the printout puts "Verdict: " before it).
std::string VerdictText(const CountStatistics& counts);
// What the figures assume and what they do not tell.
std::vector<std::string> FairnessNotes(const CountStatistics& counts);

std::string NumbersHeader();
// One line per number 1 to N; by count means the most drawn first, equal counts by number.
std::vector<std::string> NumberLines(const CountStatistics& counts, NumberOrder order);

std::vector<std::string> PatternLines(const PatternStatistics& patterns);

// Four lines per entry and an empty line between entries; the dates come from the database.
std::vector<std::string> EntryLines(const LotteryDatabase& database,
                                    const std::vector<EntryCheck>& checks);

// The lines joined with CR LF, as multi-line controls take them.
std::string JoinLines(const std::vector<std::string>& lines);

struct ReportSection {
  std::string heading;
  std::vector<std::string> lines;
  // How many of the first lines (column headings) a new page repeats.
  int repeatedLines = 0;
};

// Every page as one printed report, a section each.
std::vector<ReportSection> StatisticsReport(const LotteryDatabase& database,
                                            const CountStatistics& counts,
                                            const PatternStatistics& patterns,
                                            const std::vector<EntryCheck>& checks);

}  // namespace numira
