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

// "    Statistics against chance: SAMPLE.LOT            Printed 12-25-2026, page 1 of 4"; a
// file name too long for the line is cut at its start, where its folders are.
std::string PageHeading(const PrintoutHeading& heading, size_t page, size_t pages) {
  std::string right = "page " + tk::formatNumber(static_cast<double>(page), "0") + " of " +
                      tk::formatNumber(static_cast<double>(pages), "0");
  if (!heading.printDate.empty()) right = "Printed " + heading.printDate + ", " + right;
  std::string left = std::string(kMargin) + "Statistics against chance";
  if (!heading.fileName.empty()) {
    const size_t room = kPageWidth - left.size() - 2 - right.size() - 2;
    std::string name = heading.fileName;
    if (name.size() > room) name = "..." + name.substr(name.size() - (room - 3));
    left += ": " + name;
  }
  return left + std::string(kPageWidth - left.size() - right.size(), ' ') + right;
}

}  // namespace

std::vector<std::vector<std::string>> PrintoutPages(const std::vector<ReportSection>& report,
                                                    const PrintoutHeading& heading,
                                                    int linesPerPage) {
  // The page heading line is filled in once the pages are counted.
  constexpr size_t kHeadingLine = 1;
  std::vector<std::vector<std::string>> pages;
  const auto newPage = [&] {
    pages.push_back({"", "", ""});
    return &pages.back();
  };
  for (const ReportSection& section : report) {
    std::vector<std::string>* page = newPage();
    page->push_back(kMargin + section.heading);
    page->push_back(kMargin + std::string(section.heading.size(), '_'));
    page->emplace_back();
    const auto repeated = static_cast<size_t>(section.repeatedLines);
    for (size_t i = 0; i < section.lines.size(); ++i) {
      if (linesPerPage > 0 && page->size() >= static_cast<size_t>(linesPerPage)) {
        page = newPage();
        // The column headings again above the rest of the table.
        for (size_t h = 0; h < repeated && i >= repeated; ++h) {
          page->push_back(WithoutTrailingBlanks(section.lines[h]));
        }
      }
      page->push_back(WithoutTrailingBlanks(section.lines[i]));
    }
  }
  for (size_t p = 0; p < pages.size(); ++p) {
    pages[p][kHeadingLine] = PageHeading(heading, p + 1, pages.size());
  }
  return pages;
}

}  // namespace numira
