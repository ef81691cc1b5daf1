#include "csv/csv_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "core/lottery_database.h"
#include "csv/csv_numbers.h"
#include "csv/csv_report_text.h"

namespace numira {
namespace {

enum class FieldType : uint8_t { Empty, Whole, Date, List, Text };

FieldType TypeOf(std::string_view field, std::vector<int64_t>& scratch) {
  if (field.empty()) return FieldType::Empty;
  if (ReadWholeNumber(field)) return FieldType::Whole;
  if (ShapeOfDate(field).style != DateStyle::None) return FieldType::Date;
  if (ReadNumberList(field, scratch)) return FieldType::List;
  return FieldType::Text;
}

// Headers and the lines above the table are told from the first rows.
constexpr int kHeaderSampleRows = 50;

// A row's fields up to the last one that is not empty: a spreadsheet pads every line of a sheet
// to the same number of fields, a title line too.
int RowWidth(const CsvTable& table, int row) {
  int width = table.fieldCount(row);
  while (width > 0 && table.field(row, width - 1).empty()) --width;
  return width;
}

bool HoldsDate(const CsvTable& table, int row) {
  for (int col = 0; col < table.fieldCount(row); ++col) {
    if (ShapeOfDate(table.field(row, col)).style != DateStyle::None) return true;
  }
  return false;
}

// The first row of the table: the rows above it (a title, a note before the header) are at
// most half as wide as most of the first rows are (a header that lacks a name or two is no
// title), and hold no date.
int FindTableStart(const CsvTable& table) {
  const int sample = std::min(table.rowCount(), kHeaderSampleRows);
  std::map<int, int> rowsOfWidth;
  for (int row = 0; row < sample; ++row) ++rowsOfWidth[RowWidth(table, row)];
  int width = 0;
  int most = 0;
  for (const auto& [w, n] : rowsOfWidth) {
    if (n >= most) {
      width = w;
      most = n;
    }
  }
  int start = 0;
  while (start < sample && 2 * RowWidth(table, start) <= width && !HoldsDate(table, start)) {
    ++start;
  }
  return start < sample ? start : 0;
}

// A row as a report shows it: its fields with the delimiter between them.
std::string RowText(const CsvTable& table, int row, char delimiter) {
  std::string text;
  for (int col = 0; col < RowWidth(table, row); ++col) {
    if (col > 0) text.push_back(delimiter);
    text += table.field(row, col);
  }
  return ReportableText(text, 40);
}

// A first row is a header when, in a column whose other rows hold numbers, dates or lists of
// numbers, it holds text.
bool FirstRowIsHeader(const CsvTable& table, int first) {
  std::vector<int64_t> scratch;
  const int rows = std::min(table.rowCount(), first + kHeaderSampleRows + 1);
  if (rows == first + 1) {
    for (int col = 0; col < table.fieldCount(first); ++col) {
      if (TypeOf(table.field(first, col), scratch) == FieldType::Date) return false;
    }
    return true;
  }
  for (int col = 0; col < table.fieldCount(first); ++col) {
    if (TypeOf(table.field(first, col), scratch) != FieldType::Text) continue;
    std::array<int, 5> seen{};
    for (int row = first + 1; row < rows; ++row) {
      ++seen[static_cast<size_t>(TypeOf(table.field(row, col), scratch))];
    }
    seen[static_cast<size_t>(FieldType::Empty)] = 0;
    const auto most = std::max_element(seen.begin(), seen.end());
    if (*most > 0 && most - seen.begin() != static_cast<int>(FieldType::Text)) return true;
  }
  return false;
}

// What a whole column holds, over the rows after the header.
struct ColumnStats {
  int filled = 0;
  int dates = 0;
  int numbers = 0;  // whole numbers from 1 to 99
  int highest = 0;  // the highest of them
  int wholes = 0;   // any whole numbers
  int lists = 0;    // lists of two or more numbers
  std::map<size_t, int> listLengths;
  DateOrderEvidence dateOrder;
  bool yearFirstDates = false;
  bool monthNameDates = false;
  bool varies = false;
  std::string_view firstValue;
  int rising = 0;  // steps of +1 and -1 between whole numbers of consecutive rows
  int falling = 0;
  int up = 0;  // steps of any size up and down
  int down = 0;
  int steps = 0;
};

std::vector<ColumnStats> GatherStats(const CsvTable& table, int firstRow) {
  std::vector<ColumnStats> stats(static_cast<size_t>(table.columnCount()));
  std::vector<int64_t> list;
  // The whole number each column held last, and in which row: steps are between neighbours.
  struct Last {
    int row = -2;
    int64_t value = 0;
  };
  std::vector<Last> last(stats.size());
  ColumnStats* const columns = stats.data();
  Last* const lasts = last.data();
  const int rows = table.rowCount();
  for (int row = firstRow; row < rows; ++row) {
    const CsvTable::Row fields = table.row(row);
    const int count = fields.size();
    for (int col = 0; col < count; ++col) {
      const std::string_view field = fields.field(col);
      if (field.empty()) continue;
      ColumnStats& s = columns[col];
      if (s.filled++ == 0) {
        s.firstValue = field;
      } else if (!s.varies && field != s.firstValue) {
        s.varies = true;
      }
      if (const std::optional<int64_t> whole = fields.wholeNumber(col)) {
        const int64_t value = *whole;
        ++s.wholes;
        if (value >= 1 && value <= 99) {
          ++s.numbers;
          s.highest = std::max(s.highest, static_cast<int>(value));
        }
        Last& before = lasts[col];
        if (before.row == row - 1) {
          ++s.steps;
          s.rising += value == before.value + 1 ? 1 : 0;
          s.falling += value == before.value - 1 ? 1 : 0;
          s.up += value > before.value ? 1 : 0;
          s.down += value < before.value ? 1 : 0;
        }
        before = Last{row, value};
      } else if (const DateShape shape = ShapeOfDate(field); shape.style != DateStyle::None) {
        ++s.dates;
        s.dateOrder.add(shape);
        if (shape.style == DateStyle::YearFirst) s.yearFirstDates = true;
        if (shape.style == DateStyle::MonthName) s.monthNameDates = true;
      } else if (ReadNumberList(field, list)) {
        ++s.lists;
        ++s.listLengths[list.size()];
      }
    }
  }
  return stats;
}

// At least nine in ten: a column keeps its meaning through the bad rows the import tolerates.
bool NineInTen(int part, int whole) {
  return whole > 0 && 10 * part >= 9 * whole;
}

// Draw numbers rise (or fall) by one from row to row, but for the draws missing, repeated or out
// of order here and there.
bool IsDrawNumberColumn(const ColumnStats& s, int rows) {
  if (rows < 3 || !NineInTen(s.wholes, rows) || s.steps == 0) return false;
  return (2 * s.rising >= s.steps && 10 * s.down <= s.steps) ||
         (2 * s.falling >= s.steps && 10 * s.up <= s.steps);
}

// The lower-case letters of a header name: "Draw Date" gives "drawdate".
std::string LettersOf(std::string_view name) {
  std::string letters;
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z') letters.push_back(static_cast<char>(c - 'A' + 'a'));
    if (c >= 'a' && c <= 'z') letters.push_back(c);
  }
  return letters;
}

// Header names of bonus and extra numbers, lower case, letters only.
constexpr std::array<std::string_view, 17> kBonusNames = {
    "bonus",     "extra",     "additional",  "addl",       "supplementary", "supp",
    "powerball", "megaball",  "thunderball", "star",       "lucky",         "zusatz",
    "superzahl", "powerplay", "megaplier",   "multiplier", "special"};

bool IsBonusName(std::string_view name) {
  const std::string letters = LettersOf(name);
  return std::any_of(kBonusNames.begin(), kBonusNames.end(), [&letters](std::string_view bonus) {
    return letters.find(bonus) != std::string::npos;
  });
}

// "n1", "N12": the names the export gives the number columns, taken at their word.
bool IsNumberName(std::string_view name) {
  if (name.size() < 2 || (name[0] != 'n' && name[0] != 'N')) return false;
  return std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "Date", "Draw Date", "Datum", "Ziehungsdatum": a name that says the column holds the dates of
// the draws, not those of something else ("Claim By", "Closing Date").
bool IsDrawDateName(std::string_view name) {
  const std::string letters = LettersOf(name);
  const auto has = [&letters](std::string_view word) {
    return letters.find(word) != std::string::npos;
  };
  if (letters == "date" || letters == "datum" || letters == "drawn") return true;
  return (has("draw") || has("ziehung")) &&
         (has("date") || has("datum") || has("day") || has("tag"));
}

// A header name made of a stem and an index: "N1", "Ball 6", "Zahl 3", "Number 10". The stem
// is its letters; index 0 when the name is not of that form.
struct IndexedName {
  std::string stem;
  int index = 0;
};

IndexedName SplitIndexedName(std::string_view name) {
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  if (digits == name.size() || name.size() - digits > 2) return {};
  IndexedName split{LettersOf(name.substr(0, digits)), 0};
  if (split.stem.empty()) return {};
  for (const char c : name.substr(digits)) split.index = split.index * 10 + (c - '0');
  return split;
}

struct ColumnRun {
  int first = 0;
  int count = 0;
};

// The header's main numbers: the first run of names of one stem with the indices 1, 2, 3, ...
// ("N1".."N6", "Ball 1".."Ball 6") that names no bonus and whose columns hold numbers. A single
// name of the export's form ("n1") is a run as well.
std::optional<ColumnRun> FindHeaderNumberRun(const CsvTable& table, const CsvLayout& layout,
                                             const std::vector<ColumnStats>& stats, int rows) {
  const int header = layout.tableRow;
  const int columns = table.fieldCount(header);
  for (int col = 0; col < columns;) {
    const std::string_view name = table.field(header, col);
    const IndexedName first = SplitIndexedName(name);
    if (first.index != 1 || IsBonusName(name)) {
      ++col;
      continue;
    }
    int count = 1;
    while (col + count < columns) {
      const IndexedName next = SplitIndexedName(table.field(header, col + count));
      if (next.index != count + 1 || next.stem != first.stem) break;
      ++count;
    }
    bool numbers = true;
    for (int c = col; c < col + count; ++c) {
      numbers = numbers && c != layout.dateColumn &&
                NineInTen(stats[static_cast<size_t>(c)].numbers, rows);
    }
    if (numbers && (count >= 2 || IsNumberName(name))) return ColumnRun{col, count};
    col += count;
  }
  return std::nullopt;
}

// Below this many rows, the values cannot tell a column of codes from one of drawn numbers.
constexpr int kRowsToTellCodes = 10;

// Whether the column at the edge of a run of number columns holds codes (a ball set, a
// machine), not drawn numbers: its values stay far below the others' (at most half their
// highest), and it is out of the order a history of sorted draws keeps with the next two
// columns (by chance, three columns of unsorted draws are seldom in order on every row).
bool IsCodeColumn(const CsvTable& table, int firstRow, const std::vector<ColumnStats>& stats,
                  int col, int step, int othersHighest) {
  if (2 * stats[static_cast<size_t>(col)].highest > othersHighest) return false;
  for (int row = firstRow; row < table.rowCount(); ++row) {
    std::optional<int64_t> last;
    for (int k = 0; k < 3; ++k) {
      const std::optional<int64_t> value = table.wholeNumber(row, col + k * step);
      if (!value) break;
      if (last && (step > 0 ? *last >= *value : *last <= *value)) return true;
      last = value;
    }
  }
  return false;
}

int HighestIn(const std::vector<ColumnStats>& stats, int first, int last) {
  int highest = 0;
  for (int c = first; c <= last; ++c) {
    highest = std::max(highest, stats[static_cast<size_t>(c)].highest);
  }
  return highest;
}

std::string ColumnCount(int count) {
  return count == 1 ? "1 column" : std::to_string(count) + " columns";
}

// The --numbers option as typed.
std::string NumbersOption(const CsvNumberColumns& given) {
  return "--numbers " + std::to_string(given.first) + "-" + std::to_string(given.last);
}

}  // namespace

CsvSetting CsvSettingOf(std::string_view option) {
  constexpr std::array<std::pair<std::string_view, CsvSetting>, 6> kSettings = {{
      {"--picks", CsvSetting::Picks},
      {"--highest", CsvSetting::Highest},
      {"--numbers", CsvSetting::Numbers},
      {"--date-column", CsvSetting::DateColumn},
      {"--date-order", CsvSetting::DateOrder},
      {"--all", CsvSetting::KeepAll},
  }};
  for (const auto& [name, setting] : kSettings) {
    if (option.starts_with(name) && (option.size() == name.size() || option[name.size()] == ' ')) {
      return setting;
    }
  }
  return CsvSetting::None;
}

std::string CsvLayout::columnName(int column) const {
  std::string text = "column " + std::to_string(column + 1);
  if (column >= 0 && column < static_cast<int>(names.size()) &&
      !names[static_cast<size_t>(column)].empty()) {
    text += " '" + names[static_cast<size_t>(column)] + "'";
  }
  return text;
}

std::optional<CsvProblem> FindLayout(const CsvTable& table, const CsvImportOptions& options,
                                     CsvLayout& layout) {
  if (table.rowCount() == 0) return CsvProblem{"the file holds no rows", ""};
  layout.tableRow = FindTableStart(table);
  for (int row = 0; row < layout.tableRow; ++row) {
    layout.preamble.push_back({table.line(row), RowText(table, row, layout.delimiter)});
  }
  layout.header = FirstRowIsHeader(table, layout.tableRow);
  if (layout.header) {
    for (int col = 0; col < table.columnCount(); ++col) {
      layout.names.push_back(ReportableText(table.field(layout.tableRow, col)));
    }
  }
  const int first = layout.firstRow();
  const int rows = table.rowCount() - first;
  if (rows == 0) return CsvProblem{"the file holds a header row and no draws", ""};
  const int columns = table.columnCount();
  const std::vector<ColumnStats> stats = GatherStats(table, first);

  // The date column: the one column that holds dates, or of several the one the header names as
  // the draws' dates.
  if (options.dateColumn) {
    if (*options.dateColumn > columns) {
      return CsvProblem{"--date-column " + std::to_string(*options.dateColumn) + ": the file has " +
                            ColumnCount(columns),
                        "--date-column C"};
    }
    layout.dateColumn = *options.dateColumn - 1;
  } else {
    int most = 0;
    std::vector<int> dateColumns;
    for (int col = 0; col < columns; ++col) {
      const int dates = stats[static_cast<size_t>(col)].dates;
      most = std::max(most, dates);
      if (dates > 0 && 2 * dates >= rows) dateColumns.push_back(col);
    }
    if (dateColumns.empty()) {
      return CsvProblem{
          "no column holds dates in a style the program reads (such as 2024-01-31, "
          "31.01.2024 or 31-Jan-2024)",
          most > 0 ? "--date-column C" : ""};
    }
    if (dateColumns.size() == 1) {
      layout.dateColumn = dateColumns[0];
    } else {
      std::vector<int> named;
      for (const int col : dateColumns) {
        if (layout.header && IsDrawDateName(table.field(layout.tableRow, col))) {
          named.push_back(col);
        }
      }
      if (named.size() != 1) {
        std::string text = "columns ";
        for (size_t i = 0; i < dateColumns.size(); ++i) {
          if (i > 0) text += i + 1 == dateColumns.size() ? " and " : ", ";
          text += layout.columnName(dateColumns[i]).substr(7);  // without "column "
        }
        text += dateColumns.size() == 2 ? " both hold dates" : " all hold dates";
        return CsvProblem{text, "--date-column C"};
      }
      layout.dateColumn = named[0];
    }
  }
  const ColumnStats& dateStats = stats[static_cast<size_t>(layout.dateColumn)];
  layout.yearFirstDates = dateStats.yearFirstDates;
  layout.monthNameDates = dateStats.monthNameDates;
  layout.dateOrder = dateStats.dateOrder.decide(options.dateOrder, options.systemOrder);
  const std::string dates = layout.columnName(layout.dateColumn);
  if (layout.dateOrder.basis == DateOrderBasis::Mixed) {
    return CsvProblem{"the dates of " + dates + " put the day first on some lines and the month " +
                          "first on others",
                      "--date-order dmy|mdy"};
  }
  if (layout.dateOrder.basis == DateOrderBasis::Undecided) {
    return CsvProblem{"no date of " + dates + " tells whether the day or the month comes first",
                      "--date-order dmy|mdy"};
  }

  // A header that names its number columns ("N1".."N6") says which they are.
  const std::optional<ColumnRun> headerRun = layout.header && !options.numbers
                                                 ? FindHeaderNumberRun(table, layout, stats, rows)
                                                 : std::nullopt;
  const auto named = [&](int col) {
    if (headerRun && col >= headerRun->first && col < headerRun->first + headerRun->count) {
      return true;
    }
    return layout.header && IsNumberName(layout.names[static_cast<size_t>(col)]);
  };
  for (int col = 0; col < columns; ++col) {
    if (col != layout.dateColumn && !named(col) &&
        IsDrawNumberColumn(stats[static_cast<size_t>(col)], rows)) {
      layout.drawNumberColumn = col;
      break;
    }
  }

  // The main numbers.
  const auto takePicks = [&](int col, int run) -> std::optional<CsvProblem> {
    layout.numbersColumn = col;
    if (options.picks) {
      if (col + *options.picks > columns) {
        return CsvProblem{"--picks " + std::to_string(*options.picks) + ": the numbers from " +
                              layout.columnName(col) + " on fill only " +
                              ColumnCount(columns - col),
                          "--numbers FIRST-LAST"};
      }
      layout.picksCut = std::max(0, run - *options.picks);
      run = *options.picks;
    }
    layout.numberColumns = run;
    layout.picks = run;
    return std::nullopt;
  };
  if (options.numbers) {
    const CsvNumberColumns& given = *options.numbers;
    if (given.last > columns) {
      return CsvProblem{NumbersOption(given) + ": the file has " + ColumnCount(columns),
                        "--numbers FIRST-LAST"};
    }
    layout.numbersColumn = given.first - 1;
    layout.numberColumns = given.last - given.first + 1;
    layout.numberList = layout.numberColumns == 1;
    if (layout.numberList) {
      const auto& lengths = stats[static_cast<size_t>(layout.numbersColumn)].listLengths;
      const auto most = std::max_element(lengths.begin(), lengths.end(),
                                         [](auto& a, auto& b) { return a.second < b.second; });
      layout.picks = options.picks           ? *options.picks
                     : most == lengths.end() ? 1
                                             : static_cast<int>(most->first);
    } else {
      layout.picks = layout.numberColumns;
      if (options.picks && *options.picks != layout.picks) {
        return CsvProblem{"--picks " + std::to_string(*options.picks) + " and " +
                              NumbersOption(given) + " (" + ColumnCount(layout.numberColumns) +
                              ") disagree",
                          ""};
      }
    }
  } else if (headerRun) {
    if (auto problem = takePicks(headerRun->first, headerRun->count)) return problem;
  } else {
    const auto isNumberColumn = [&](int col) {
      const ColumnStats& s = stats[static_cast<size_t>(col)];
      return col != layout.dateColumn && col != layout.drawNumberColumn &&
             NineInTen(s.numbers, rows) && (s.varies || rows < 4 || named(col)) &&
             !(layout.header && IsBonusName(layout.names[static_cast<size_t>(col)]));
    };
    const auto isListColumn = [&](int col) {
      return col != layout.dateColumn && NineInTen(stats[static_cast<size_t>(col)].lists, rows);
    };
    for (int col = 0; col < columns && layout.numbersColumn < 0; ++col) {
      if (isListColumn(col)) {
        layout.numbersColumn = col;
        layout.numberColumns = 1;
        layout.numberList = true;
        const auto& lengths = stats[static_cast<size_t>(col)].listLengths;
        const auto most = std::max_element(lengths.begin(), lengths.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        layout.picks = options.picks ? *options.picks : static_cast<int>(most->first);
      } else if (isNumberColumn(col)) {
        int last = col;
        while (last + 1 < columns && isNumberColumn(last + 1)) ++last;
        // Codes at either end of the run are no drawn numbers; with --picks the count says
        // where the numbers end, and a code goes only while the rest holds that many.
        int start = col;
        std::vector<int> codes;
        while (last - start >= 2) {
          if ((!options.picks || last - start >= *options.picks) &&
              IsCodeColumn(table, first, stats, start, 1, HighestIn(stats, start + 1, last))) {
            codes.push_back(start++);
          } else if (!options.picks && IsCodeColumn(table, first, stats, last, -1,
                                                    HighestIn(stats, start, last - 1))) {
            codes.push_back(last--);
          } else {
            break;
          }
        }
        if (!codes.empty() && rows < kRowsToTellCodes) {
          const ColumnStats& code = stats[static_cast<size_t>(codes[0])];
          return CsvProblem{layout.columnName(codes[0]) + " holds numbers up to " +
                                std::to_string(code.highest) + " only, far below the " +
                                std::to_string(HighestIn(stats, start, last)) +
                                " of the columns beside it; too few rows to tell whether it " +
                                "holds drawn numbers",
                            "--numbers FIRST-LAST"};
        }
        if (auto problem = takePicks(start, last - start + 1)) return problem;
      }
    }
    if (layout.numbersColumn < 0) {
      return CsvProblem{"no column holds the drawn numbers (whole numbers from 1 to 60)",
                        "--numbers FIRST-LAST"};
    }
  }
  if (layout.picks > kMaxPicks) {
    const std::string where =
        layout.numberList
            ? "in " + layout.columnName(layout.numbersColumn)
            : "in columns " + NumberRange(layout.numbersColumn + 1,
                                          layout.numbersColumn + layout.numberColumns);
    return CsvProblem{"the draws have " + std::to_string(layout.picks) + " numbers " + where +
                          "; the program holds at most 10 numbers per draw",
                      "--picks K"};
  }

  const int numbersEnd = layout.numbersColumn + layout.numberColumns + layout.picksCut;
  for (int col = 0; col < columns; ++col) {
    const bool used = col == layout.dateColumn || col == layout.drawNumberColumn ||
                      (col >= layout.numbersColumn && col < numbersEnd);
    if (!used && stats[static_cast<size_t>(col)].filled > 0) layout.ignored.push_back(col);
  }
  return std::nullopt;
}

}  // namespace numira
