#include "csv/import_choices.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/shared_routines.h"
#include "csv/csv_files.h"
#include "csv/csv_report_text.h"
#include "toolkit/text/cp437.h"

namespace numira {
namespace {

constexpr int kRoleWidth = 14;
constexpr size_t kMaxDigits = 6;

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// A box of a whole number: nullopt when blank; false when the text is no whole number.
bool ReadWhole(const std::string& text, std::optional<int>& value) {
  const std::string t = Trimmed(text);
  value.reset();
  if (t.empty()) return true;
  if (t.size() > kMaxDigits ||
      !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  value = std::stoi(t);
  return true;
}

std::string Fitted(std::string text, int width) {
  text.resize(static_cast<size_t>(std::max(0, width)), ' ');
  return text;
}

std::string RoleOf(const CsvImport& import, int column) {
  const CsvLayout& l = import.layout;
  // A date in parts: dateParts holds the columns of the year, the month and the day.
  constexpr std::array<const char*, 3> kDateParts = {"date: year", "date: month", "date: day"};
  for (size_t part = 0; part < kDateParts.size(); ++part) {
    if (column == l.dateParts[part]) return kDateParts[part];
  }
  if (column == l.dateColumn) return "date";
  if (l.numbersColumn >= 0 && column >= l.numbersColumn) {
    const int at = column - l.numbersColumn;
    if (l.numberList && at == 0) return "all numbers";
    if (!l.numberList && at < l.numberColumns) return "number " + std::to_string(at + 1);
    if (!l.numberList && at < l.numberColumns + l.picksCut) return "cut by --picks";
  }
  if (column == l.drawNumberColumn) return "draw number";
  if (std::find(l.ignored.begin(), l.ignored.end(), column) != l.ignored.end()) return "ignored";
  return import.problem ? "undecided" : "empty";
}

int ColumnCount(const CsvLayout& l) {
  int count = l.header ? static_cast<int>(l.names.size()) : 0;
  count = std::max({count, l.dateColumn + 1, l.drawNumberColumn + 1, l.dateParts[0] + 1,
                    l.dateParts[1] + 1, l.dateParts[2] + 1});
  if (l.numbersColumn >= 0) {
    count = std::max(count, l.numbersColumn + std::max(1, l.numberColumns) + l.picksCut);
  }
  for (const int c : l.ignored) count = std::max(count, c + 1);
  return count;
}

}  // namespace

ImportChoices ChoicesFor(const CsvImportOptions& options) {
  ImportChoices c;
  const auto number = [](const std::optional<int>& v) { return v ? std::to_string(*v) : ""; };
  c.picks = number(options.picks);
  c.highest = number(options.highest);
  c.dateColumn = number(options.dateColumn);
  if (options.numbers) {
    c.numbers = std::to_string(options.numbers->first);
    if (options.numbers->last != options.numbers->first) {
      c.numbers += "-" + std::to_string(options.numbers->last);
    }
  }
  c.dateOrder = options.dateOrder;
  c.title = options.title.value_or(options.fileTitle);
  c.keepAll = options.keepAll;
  return c;
}

ChosenOptions OptionsFromChoices(const ImportChoices& choices, const CsvImportOptions& base) {
  ChosenOptions chosen{base, std::nullopt, ImportOption::None};
  CsvImportOptions& o = chosen.options;
  const auto refuse = [&chosen](ImportOption option, std::string message, const char* settles) {
    if (chosen.problem) return;
    chosen.problem = CsvProblem{std::move(message), settles};
    chosen.option = option;
  };
  const auto whole = [&](const std::string& text, std::optional<int>& value, ImportOption option,
                         const char* name, const char* settles) {
    if (!ReadWhole(text, value)) {
      refuse(option,
             std::string(name) + ": " + tk::cp437ToUtf8(Trimmed(text)) + " is not a whole number",
             settles);
    }
  };
  whole(choices.picks, o.picks, ImportOption::Picks, "--picks", "--picks K");
  whole(choices.highest, o.highest, ImportOption::Highest, "--highest", "--highest N");
  o.numbers.reset();
  if (const std::string numbers = Trimmed(choices.numbers); !numbers.empty()) {
    CsvNumberColumns columns;
    if (const std::string problem = ReadNumberColumns(numbers, columns); !problem.empty()) {
      refuse(ImportOption::Numbers, tk::cp437ToUtf8(problem), "--numbers FIRST-LAST");
    } else {
      o.numbers = columns;
    }
  }
  whole(choices.dateColumn, o.dateColumn, ImportOption::DateColumn, "--date-column",
        "--date-column C");
  o.dateOrder = choices.dateOrder;
  o.title = choices.title;
  o.keepAll = choices.keepAll;
  return chosen;
}

ImportOption SettlingOption(const CsvProblem& problem) {
  switch (problem.settles) {
    case CsvSetting::None:
      return ImportOption::None;
    case CsvSetting::Picks:
      return ImportOption::Picks;
    case CsvSetting::Highest:
      return ImportOption::Highest;
    case CsvSetting::Numbers:
      return ImportOption::Numbers;
    case CsvSetting::DateColumn:
      return ImportOption::DateColumn;
    case CsvSetting::DateOrder:
      return ImportOption::DateOrder;
    case CsvSetting::KeepAll:
      return ImportOption::KeepAll;
  }
  return ImportOption::None;
}

std::vector<std::string> ColumnLines(const CsvImport& import, int width) {
  const CsvLayout& l = import.layout;
  const int nameWidth = std::max(1, width - 5 - kRoleWidth);
  std::vector<std::string> lines;
  for (int c = 0; c < ColumnCount(l); ++c) {
    const std::string name =
        l.header && c < static_cast<int>(l.names.size()) ? ScreenText(l.names[c]) : "";
    lines.push_back(Fitted(RightJustify(std::to_string(c + 1), 3) + " " + Fitted(name, nameWidth) +
                               " " + RoleOf(import, c),
                           width));
  }
  return lines;
}

std::vector<std::string> StoredDrawLines(const CsvImport& import, int rows) {
  const int count = static_cast<int>(import.draws.size());
  const auto line = [&import](int r) {
    const DrawRecord record = StoredRecord(import, static_cast<size_t>(r - 1));
    std::string text = RightJustify(std::to_string(r), 5) + "  " + record.drawDate + " ";
    for (int p = 1; p <= import.picksPerDraw; ++p) {
      text += RightJustify(std::to_string(record.numbers[static_cast<size_t>(p)]), 3);
    }
    return text;
  };
  std::vector<std::string> lines;
  if (count <= rows) {
    for (int r = 1; r <= count; ++r) lines.push_back(line(r));
    return lines;
  }
  const int head = (rows - 1) / 2;
  const int tail = rows - 1 - head;
  for (int r = 1; r <= head; ++r) lines.push_back(line(r));
  lines.push_back("  ...");
  for (int r = count - tail + 1; r <= count; ++r) lines.push_back(line(r));
  return lines;
}

std::string CountsLine(const CsvImport& import) {
  if (import.problem && import.rowsRead == 0)
    return " Rows not read yet: the layout is not settled";
  // A failed import keeps nothing, whatever it read.
  const int64_t kept = import.problem ? 0 : static_cast<int64_t>(import.draws.size());
  std::string text = " Read: " + GroupedCount(import.rowsRead, "row", "rows") +
                     "   Kept: " + GroupedCount(kept, "draw", "draws") + "   Skipped: " +
                     GroupedCount(static_cast<int64_t>(import.skipped.size()), "line", "lines");
  if (import.repeatsDropped > 0) {
    text += "   Repeats dropped: " + GroupedNumber(import.repeatsDropped);
  }
  return text;
}

}  // namespace numira
