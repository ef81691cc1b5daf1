#pragma once
// The statistics' report laid out as printed pages: a heading line on every page (what is
// printed, the file, the print date, the page number), each section from a new page, long tables
// over several pages with their column headings again. The printer and `numira stats` print it.
#include <string>
#include <vector>

#include "statistics/statistics_texts.h"

namespace numira {

// The page length the program prints with.
inline constexpr int kPrintedLinesPerPage = 59;

struct PrintoutHeading {
  std::string fileName;   // "" when the database was never loaded or saved
  std::string printDate;  // as the program shows dates
};

// The lines of each page, none with blanks at its end. linesPerPage 0 or less: no page breaks
// within a section.
std::vector<std::vector<std::string>> PrintoutPages(const std::vector<ReportSection>& report,
                                                    const PrintoutHeading& heading,
                                                    int linesPerPage);

}  // namespace numira
