#include "csv/csv_report.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "csv/csv_files.h"
#include "csv/csv_report_text.h"
#include "toolkit/text/text_layout.h"

namespace numira {
namespace {

constexpr size_t kReportSkipped = 20;
constexpr size_t kSummarySkipped = 3;
constexpr size_t kListedColumns = 4;
constexpr size_t kListedGaps = 5;
constexpr size_t kListedPreamble = 2;

std::string DelimiterName(char delimiter) {
  switch (delimiter) {
    case ';':
      return "semicolon";
    case '\t':
      return "tab";
    case '|':
      return "\"|\"";
    default:
      return "comma";
  }
}

std::string OrderName(tk::DateOrder order) {
  switch (order) {
    case tk::DateOrder::DayMonthYear:
      return "day first";
    case tk::DateOrder::MonthDayYear:
      return "month first";
    case tk::DateOrder::YearMonthDay:
      return "year first";
  }
  return "";
}

std::string DatesText(const CsvLayout& layout) {
  if (layout.dateParts[0] >= 0) {
    const auto& [year, month, day] = layout.dateParts;
    std::array<std::pair<int, const char*>, 3> parts = {
        {{day, "day"}, {month, "month"}, {year, "year"}}};
    std::sort(parts.begin(), parts.end());
    return "dates: " + layout.columnName(parts[0].first) + ", " +
           layout.columnName(parts[1].first) + " and " + layout.columnName(parts[2].first) + " (" +
           parts[0].second + ", " + parts[1].second + " and " + parts[2].second + ")";
  }
  std::string text = "dates: " + layout.columnName(layout.dateColumn);
  switch (layout.dateOrder.basis) {
    case DateOrderBasis::NotNeeded:
      if (layout.yearFirstDates) text += ", year first";
      if (layout.monthNameDates)
        text += layout.yearFirstDates ? " and month names" : ", month names";
      break;
    case DateOrderBasis::Rows:
      text += ", " + OrderName(layout.dateOrder.order);
      break;
    case DateOrderBasis::SystemOrder:
      text +=
          ", " + OrderName(layout.dateOrder.order) + " (no date tells; the system's date order)";
      break;
    case DateOrderBasis::Option:
      text += ", " + OrderName(layout.dateOrder.order) + " (--date-order)";
      break;
    case DateOrderBasis::Mixed:
    case DateOrderBasis::Undecided:
      break;
  }
  return text;
}

std::string LayoutLine(const CsvLayout& layout) {
  std::string text = DatesText(layout) + "; numbers: ";
  const int first = layout.numbersColumn + 1;
  const int last = first + layout.numberColumns - 1;
  if (layout.numberList) {
    text += layout.columnName(layout.numbersColumn) + ", " + std::to_string(layout.picks) +
            " in one field";
  } else if (layout.numberColumns == 1) {
    text += "column " + std::to_string(first);
  } else {
    text += "columns " + NumberRange(first, last);
  }
  if (layout.picksCut > 0) {
    text += " (--picks " + std::to_string(layout.picks) + "; " +
            (layout.picksCut == 1 ? "column " : "columns ") +
            NumberRange(last + 1, last + layout.picksCut) + " after them ignored)";
  }
  if (layout.drawNumberColumn >= 0) {
    text += "; draw numbers: " + layout.columnName(layout.drawNumberColumn);
  }
  if (!layout.ignored.empty()) {
    text += "; ignored: ";
    const size_t listed = std::min(layout.ignored.size(), kListedColumns);
    for (size_t i = 0; i < listed; ++i) {
      if (i > 0) text += ", ";
      text += layout.columnName(layout.ignored[i]);
    }
    if (layout.ignored.size() > listed) {
      text += " and " + std::to_string(layout.ignored.size() - listed) + " more";
    }
  }
  return text;
}

std::string FileLine(const CsvLayout& layout) {
  return "read as " + DelimiterName(layout.delimiter) + "-separated, " +
         (layout.header ? "with a header row" : "no header row");
}

// "left out above the table: line 1 'Lotto 6aus49'"; "" when the table starts the file.
std::string PreambleLine(const CsvLayout& layout) {
  if (layout.preamble.empty()) return "";
  std::string text = "left out above the table: ";
  const size_t listed = std::min(layout.preamble.size(), kListedPreamble);
  for (size_t i = 0; i < listed; ++i) {
    if (i > 0) text += ", ";
    text +=
        "line " + std::to_string(layout.preamble[i].line) + " '" + layout.preamble[i].text + "'";
  }
  if (layout.preamble.size() > listed) {
    text += " and " + GroupedCount(static_cast<int64_t>(layout.preamble.size() - listed),
                                   "more line", "more lines");
  }
  return text;
}

std::string CountsLine(const CsvImport& import) {
  std::string text = GroupedCount(import.rowsRead, "row", "rows") +
                     " read: " + GroupedCount(import.drawsRead, "draw", "draws");
  if (import.repeatsDropped > 0) {
    text += ", " + GroupedCount(import.repeatsDropped, "repeat", "repeats") + " dropped";
  }
  text += ", " + GroupedCount(static_cast<int64_t>(import.skipped.size()), "line", "lines") +
          " skipped";
  return text;
}

std::string DateText(const CsvImport& import, int32_t date) {
  return tk::formatDate(date, import.datePattern);
}

std::vector<std::string> Notes(const CsvImport& import) {
  std::vector<std::string> notes;
  if (const auto& change = import.gameChange) {
    std::string text = "the game changed on " + DateText(import, change->date) + " from " +
                       NumberRange(1, change->oldHighest) + " to " +
                       NumberRange(1, change->newHighest) + "; ";
    if (change->keptAll) {
      text += import.layout.ownExport ? "kept every draw (the program's own export)"
                                      : "kept every draw (--all)";
    } else {
      const int64_t since = import.drawsBeforeCap > 0 ? import.drawsBeforeCap
                                                      : static_cast<int64_t>(import.draws.size());
      text +=
          "kept the " + GroupedCount(since, "draw", "draws") + " since (--all keeps every draw)";
    }
    notes.push_back(text);
  }
  if (import.drawsBeforeCap > 0 && !import.draws.empty()) {
    notes.push_back("kept the latest " + GroupedNumber(static_cast<int64_t>(import.draws.size())) +
                    " of " + GroupedNumber(import.drawsBeforeCap) + " draws, from " +
                    DateText(import, import.draws.front().date));
  }
  if (!import.missingDrawNumbers.empty()) {
    const auto& gaps = import.missingDrawNumbers;
    const size_t listed = std::min(gaps.size(), kListedGaps);
    const bool one = gaps.size() == 1 && gaps[0].first == gaps[0].last;
    std::string text = one ? "draw " : "draws ";
    for (size_t i = 0; i < listed; ++i) {
      if (i > 0) text += i + 1 == listed && listed == gaps.size() ? " and " : ", ";
      text += NumberRange(gaps[i].first, gaps[i].last);
      if (gaps[i].year != 0) text += " of " + std::to_string(gaps[i].year);
    }
    if (gaps.size() > listed) {
      text += " and " +
              GroupedCount(static_cast<int64_t>(gaps.size() - listed), "more gap", "more gaps");
    }
    text += " missing";
    notes.push_back(text);
  }
  for (const std::string& assumption : import.layout.assumptions) {
    notes.push_back("assumed: " + assumption);
  }
  if (!import.repeatedDrawNumbers.empty()) {
    const auto& repeated = import.repeatedDrawNumbers;
    const size_t listed = std::min(repeated.size(), kListedGaps);
    std::string text = repeated.size() == 1 ? "draw number " : "draw numbers ";
    for (size_t i = 0; i < listed; ++i) {
      if (i > 0) text += ", ";
      text += std::to_string(repeated[i]);
    }
    if (repeated.size() > listed)
      text += " and " + GroupedNumber(static_cast<int64_t>(repeated.size() - listed)) + " more";
    text += repeated.size() == 1 ? " is held by two draws" : " are each held by two or more draws";
    notes.push_back(text);
  }
  return notes;
}

std::string KeptLine(const CsvImport& import) {
  std::string text = "kept " +
                     GroupedCount(static_cast<int64_t>(import.draws.size()), "draw", "draws") +
                     " of " + GroupedCount(import.picksPerDraw, "number", "numbers") +
                     " from 1 to " + std::to_string(import.highestNumber);
  if (!import.draws.empty()) {
    text += ", " + DateText(import, import.draws.front().date) + " to " +
            DateText(import, import.draws.back().date);
  }
  return text;
}

std::string SkippedLine(const CsvSkippedLine& skipped) {
  return "line " + std::to_string(skipped.line) + ": " + skipped.reason;
}

void AppendSkipped(std::string& out, const CsvImport& import) {
  const size_t listed = std::min(import.skipped.size(), kReportSkipped);
  for (size_t i = 0; i < listed; ++i) out += SkippedLine(import.skipped[i]) + "\n";
  if (import.skipped.size() > listed) {
    out += "and " +
           GroupedCount(static_cast<int64_t>(import.skipped.size() - listed), "more line",
                        "more lines") +
           " skipped\n";
  }
}

}  // namespace

std::string ImportReport(const CsvImport& import) {
  if (import.problem) return ProblemText(*import.problem) + "\n";
  std::string out = FileLine(import.layout) + "\n";
  if (const std::string preamble = PreambleLine(import.layout); !preamble.empty()) {
    out += preamble + "\n";
  }
  out += LayoutLine(import.layout) + "\n" + CountsLine(import) + "\n";
  for (const std::string& note : Notes(import)) out += note + "\n";
  out += KeptLine(import) + ", title \"" + ReportableText(TitleText(import.title), 60) + "\"\n";
  AppendSkipped(out, import);
  return out;
}

std::string ImportSummary(const CsvImport& import, int width, int rows) {
  if (import.problem) return ProblemText(*import.problem);
  std::string out;
  if (const std::string preamble = PreambleLine(import.layout); !preamble.empty()) {
    out += preamble + "\n";
  }
  out += LayoutLine(import.layout) + "\n" + CountsLine(import) + "\n";
  for (const std::string& note : Notes(import)) out += note + "\n";
  out += KeptLine(import);
  // The first few skipped lines, as many as the rows left hold, with a row for the rest.
  const auto rowsOf = [width](const std::string& text) {
    return static_cast<int>(tk::layoutText(text, width, true).size());
  };
  int used = rowsOf(out);
  const size_t skipped = import.skipped.size();
  size_t listed = 0;
  while (listed < std::min(skipped, kSummarySkipped)) {
    const std::string line = SkippedLine(import.skipped[listed]);
    const int reserve = listed + 1 < skipped ? 1 : 0;
    if (used + rowsOf(line) + reserve > rows) break;
    out += "\n" + line;
    used += rowsOf(line);
    ++listed;
  }
  if (listed < skipped) {
    out += "\nand " +
           GroupedCount(static_cast<int64_t>(skipped - listed), "more line", "more lines") +
           " skipped (numira import lists them)";
  }
  return out;
}

std::string ProblemText(const CsvProblem& problem) {
  if (problem.option.empty()) return problem.message;
  return problem.message + "; say which with " + problem.option;
}

}  // namespace numira
