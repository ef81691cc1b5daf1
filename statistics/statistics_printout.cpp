#include "statistics/statistics_printout.h"

#include "toolkit/text/number_format.h"

namespace numira {

namespace {

constexpr size_t kPageWidth = 80;
constexpr const char* kMargin = "    ";  // headings start at column 5, as in every printout

std::string WithoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// "    Statistics against chance                        Printed 12-25-2026, page 1 of 4" and
// "    File: SAMPLE.LOT"; a file name too long for its line is cut at its start, where its
// folders are.
std::vector<std::string> PageTop(const PrintoutHeading& heading, size_t page, size_t pages) {
  std::string right = "page " + tk::formatNumber(static_cast<double>(page), "0") + " of " +
                      tk::formatNumber(static_cast<double>(pages), "0");
  if (!heading.printDate.empty()) right = "Printed " + heading.printDate + ", " + right;
  const std::string left = std::string(kMargin) + "Statistics against chance";
  const size_t gap =
      kPageWidth > left.size() + right.size() ? kPageWidth - left.size() - right.size() : 1;
  std::vector<std::string> lines = {left + std::string(gap, ' ') + right};
  if (!heading.fileName.empty()) {
    std::string file = std::string(kMargin) + "File: ";
    const size_t room = kPageWidth - file.size();
    const std::string& name = heading.fileName;
    file += name.size() > room ? "..." + name.substr(name.size() - (room - 3)) : name;
    lines.push_back(file);
  }
  lines.emplace_back();
  return lines;
}

}  // namespace

std::vector<std::vector<std::string>> PrintoutPages(const std::vector<ReportSection>& report,
                                                    const PrintoutHeading& heading,
                                                    int linesPerPage) {
  // The page tops are put in once the pages are counted; the room they take is known before.
  const size_t topLines = PageTop(heading, 1, 1).size();
  std::vector<std::vector<std::string>> pages;
  for (const ReportSection& section : report) {
    pages.emplace_back();
    pages.back().push_back(kMargin + section.heading);
    pages.back().push_back(kMargin + std::string(section.heading.size(), '_'));
    pages.back().emplace_back();
    const auto repeated = static_cast<size_t>(section.repeatedLines);
    for (size_t i = 0; i < section.lines.size(); ++i) {
      if (linesPerPage > 0 && topLines + pages.back().size() >= static_cast<size_t>(linesPerPage)) {
        pages.emplace_back();
        // The column headings again above the rest of the table; no page starts with a gap.
        for (size_t h = 0; h < repeated && i >= repeated; ++h) {
          pages.back().push_back(WithoutTrailingBlanks(section.lines[h]));
        }
        if (pages.back().empty() && section.lines[i].empty()) continue;
      }
      pages.back().push_back(WithoutTrailingBlanks(section.lines[i]));
    }
  }
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string> top = PageTop(heading, p + 1, pages.size());
    pages[p].insert(pages[p].begin(), top.begin(), top.end());
  }
  return pages;
}

}  // namespace numira
