#include "csv/csv_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "core/csv_numbers.h"
#include "core/lottery_database.h"
#include "csv/csv_header_words.h"
#include "csv/csv_number_readings.h"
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
  int filled = 0;  // fields that are not empty: whole numbers and texts
  int texts = 0;
  int dates = 0;
  int numbers = 0;       // whole numbers from 1 to 99
  int highest = 0;       // the highest of them
  int above60 = 0;       // whole numbers from 61 to 99
  int wholes = 0;        // any whole numbers
  int years = 0;         // whole numbers from 1900 to 2100
  int compactDates = 0;  // dates written YYYYMMDD
  int monthNames = 0;
  int upToSeven = 0;   // whole numbers from 1 to 7, a weekday's
  int upToTwelve = 0;  // ... 1 to 12, a month's
  int upToThirtyOne = 0;
  int lists = 0;  // lists of two or more numbers
  std::map<size_t, int> listLengths;
  DateOrderEvidence dateOrder;
  // The fields of each row's date, by row from the first, once the column holds one: the row
  // reader reads the date column's dates from them.
  std::vector<DateParts> dateParts;
  bool yearFirstDates = false;
  bool monthNameDates = false;
  bool varies = false;
  std::string_view firstValue;
  // How often each whole number from 1 to 99 occurs: the counts above come from it once the
  // column is read, one addition a field instead of one for each count.
  std::array<int, 100> ofValue{};
  int rising = 0;  // steps of +1 and -1 between whole numbers of consecutive rows
  int falling = 0;
  int up = 0;  // steps of any size up and down
  int down = 0;
  int steps = 0;
  int smallSteps = 0;  // ... of at most one
  // The steps by size, -2 standing for any fall of two or more and 2 for any rise: the counts
  // above come from it once the column is read.
  std::array<int, 5> ofStep{};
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
      if (fields.isEmpty(col)) continue;
      ColumnStats& s = columns[col];
      // Once a column varies, its fields need no comparing.
      if (!s.varies) {
        if (s.firstValue.empty()) {
          s.firstValue = fields.field(col);
        } else if (fields.field(col) != s.firstValue) {
          s.varies = true;
        }
      }
      if (const std::optional<int64_t> whole = fields.wholeNumber(col)) {
        const int64_t value = *whole;
        ++s.wholes;
        if (value >= 1 && value <= 99) {
          ++s.ofValue[static_cast<size_t>(value)];
        } else if (value >= 1900 && value <= 2100) {
          ++s.years;
        } else if (value >= 19500101 && ReadCompactDate(fields.field(col))) {
          ++s.compactDates;
        }
        Last& before = lasts[col];
        if (before.row == row - 1) {
          ++s.ofStep[static_cast<size_t>(std::clamp<int64_t>(value - before.value, -2, 2) + 2)];
        }
        before = Last{row, value};
        continue;
      }
      ++s.texts;
      const std::string_view field = fields.field(col);
      if (const DateParts parts = SplitDate(field); parts.style != DateStyle::None) {
        const DateShape shape = ShapeOf(parts);
        if (s.dateParts.empty()) s.dateParts.resize(static_cast<size_t>(rows - firstRow));
        s.dateParts[static_cast<size_t>(row - firstRow)] = parts;
        ++s.dates;
        s.dateOrder.add(shape);
        if (shape.style == DateStyle::YearFirst) s.yearFirstDates = true;
        if (shape.style == DateStyle::MonthName) s.monthNameDates = true;
      } else if (ReadNumberList(field, list)) {
        ++s.lists;
        ++s.listLengths[list.size()];
      } else if (((field[0] | 0x20) >= 'a' && (field[0] | 0x20) <= 'z') &&
                 MonthOfName(field) != 0) {
        ++s.monthNames;
      }
    }
  }
  for (ColumnStats& s : stats) {
    s.filled = s.wholes + s.texts;
    const std::array<int, 5>& step = s.ofStep;
    s.falling = step[1];
    s.rising = step[3];
    s.down = step[0] + step[1];
    s.up = step[3] + step[4];
    s.smallSteps = step[1] + step[2] + step[3];
    s.steps = s.down + step[2] + s.up;
    for (int value = 1; value <= 99; ++value) {
      const int n = s.ofValue[static_cast<size_t>(value)];
      if (n == 0) continue;
      s.numbers += n;
      s.highest = value;
      s.above60 += value > 60 ? n : 0;
      s.upToSeven += value <= 7 ? n : 0;
      s.upToTwelve += value <= 12 ? n : 0;
      s.upToThirtyOne += value <= 31 ? n : 0;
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

// "n1", "N12": the names the export gives the number columns, taken at their word.
bool IsNumberName(std::string_view name) {
  if (name.size() < 2 || (name[0] != 'n' && name[0] != 'N')) return false;
  return std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The header's numbered sets: runs of names of one stem with the indices 1, 2, 3, ...
// ("#1".."#6", "S1", "S2"); a set's id is its first column, -1 for a column in none. A single
// name of the export's form ("n1") is a set as well.
void FindHeaderSets(const CsvTable& table, const CsvLayout& layout, NumberColumnFacts& facts) {
  const int columns = table.columnCount();
  facts.headerSet.assign(static_cast<size_t>(columns), -1);
  facts.bonusSet.assign(static_cast<size_t>(columns), false);
  if (!layout.header) return;
  for (int col = 0; col < columns;) {
    const std::string_view name = table.field(layout.tableRow, col);
    const IndexedName first = SplitIndexedName(name);
    if (first.index != 1) {
      ++col;
      continue;
    }
    int count = 1;
    while (col + count < columns) {
      const IndexedName next = SplitIndexedName(table.field(layout.tableRow, col + count));
      if (next.index != count + 1 || next.stem != first.stem) break;
      ++count;
    }
    if (count >= 2 || IsNumberName(name) || WordOf(name) == ColumnWord::Bonus) {
      const bool bonus =
          WordOf(first.stem) == ColumnWord::Bonus || WordOf(name) == ColumnWord::Bonus;
      for (int c = col; c < col + count; ++c) {
        facts.headerSet[static_cast<size_t>(c)] = col;
        facts.bonusSet[static_cast<size_t>(c)] = bonus;
      }
    }
    col += count;
  }
}

// Below this many rows, the values cannot tell a column of codes from one of drawn numbers.
constexpr int kRowsToTellCodes = 10;

// Whole numbers that change by at most one from row to row nearly everywhere: a week of the
// year, a counter, never drawn numbers.
bool ChangesSlowly(const ColumnStats& s) {
  return s.steps >= kRowsToTellCodes && 10 * s.smallSteps >= 9 * s.steps;
}

// The parts of a date spread over columns: a year (1900 to 2100), a month (a name, or 1 to 12
// under a month's header) and a day (1 to 31 under a day's header, or beside a month name).
struct DatePartColumns {
  int year = -1;
  int month = -1;
  int day = -1;
};

DatePartColumns FindDateParts(const std::vector<ColumnStats>& stats,
                              const std::vector<ColumnWord>& words, int rows) {
  DatePartColumns parts;
  const auto columns = static_cast<int>(stats.size());
  const auto stat = [&stats](int col) -> const ColumnStats& {
    return stats[static_cast<size_t>(col)];
  };
  const auto word = [&words](int col) { return words[static_cast<size_t>(col)]; };
  // Years, not draw numbers that count past 1900: the header's year first.
  const auto isYear = [&](int col) {
    return NineInTen(stat(col).years, rows) && !IsDrawNumberColumn(stat(col), rows) &&
           (word(col) == ColumnWord::Year || word(col) == ColumnWord::None);
  };
  for (int col = 0; col < columns && parts.year < 0; ++col) {
    if (isYear(col) && word(col) == ColumnWord::Year) parts.year = col;
  }
  for (int col = 0; col < columns && parts.year < 0; ++col) {
    if (isYear(col)) parts.year = col;
  }
  if (parts.year < 0) return {};
  for (int col = 0; col < columns; ++col) {
    if (col == parts.year) continue;
    const ColumnStats& s = stat(col);
    if (parts.month < 0 && (NineInTen(s.monthNames, rows) ||
                            (word(col) == ColumnWord::Month && NineInTen(s.upToTwelve, rows)))) {
      parts.month = col;
    } else if (parts.day < 0 && word(col) == ColumnWord::Day && NineInTen(s.upToThirtyOne, rows)) {
      parts.day = col;
    }
  }
  const auto isDay = [&](int col) {
    return col >= 0 && col < columns && col != parts.year && col != parts.month &&
           NineInTen(stat(col).upToThirtyOne, rows) && stat(col).highest > 12;
  };
  if (parts.month >= 0 && parts.day < 0 && NineInTen(stat(parts.month).monthNames, rows)) {
    // Beside a month name: the day of DD, MMM, YYYY or MMM, DD, YYYY.
    for (const int col : {parts.month - 1, parts.month + 1}) {
      if (isDay(col)) {
        parts.day = col;
        break;
      }
    }
  }
  if (parts.month < 0 && parts.day < 0 && rows >= kRowsToTellCodes) {
    // No header: a month (1 to 12, changing slowly) and a day beside the year, in either order.
    for (const int start : {parts.year - 2, parts.year + 1}) {
      for (const auto& [month, day] : {std::pair{start, start + 1}, std::pair{start + 1, start}}) {
        if (month < 0 || day < 0 || month >= columns || parts.month >= 0) continue;
        if (NineInTen(stat(month).upToTwelve, rows) && ChangesSlowly(stat(month)) && isDay(day)) {
          parts.month = month;
          parts.day = day;
        }
      }
    }
  }
  if (parts.month < 0 || parts.day < 0) return {};
  return parts;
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
                                     CsvLayout& layout, std::vector<DateParts>* dateParts) {
  if (table.rowCount() == 0) return CsvProblem{"the file holds no rows", ""};
  layout.tableRow = FindTableStart(table);
  for (int row = 0; row < layout.tableRow; ++row) {
    layout.preamble.push_back({table.line(row), RowText(table, row, layout.delimiter)});
  }
  layout.header = FirstRowIsHeader(table, layout.tableRow);
  const int columns = table.columnCount();
  std::vector<ColumnWord> words(static_cast<size_t>(columns), ColumnWord::None);
  if (layout.header) {
    for (int col = 0; col < columns; ++col) {
      layout.names.push_back(ReportableText(table.field(layout.tableRow, col)));
      words[static_cast<size_t>(col)] = WordOf(table.field(layout.tableRow, col));
    }
  }
  const int first = layout.firstRow();
  const int rows = table.rowCount() - first;
  if (rows == 0) return CsvProblem{"the file holds a header row and no draws", ""};
  std::vector<ColumnStats> stats = GatherStats(table, first);
  // A column whose every value is a date written YYYYMMDD holds dates, unless its values rise
  // or fall by one as draw numbers do (daily draws' dates would, and stop for want of a date).
  std::vector<bool> compactDates(static_cast<size_t>(columns), false);
  for (int col = 0; col < columns; ++col) {
    ColumnStats& s = stats[static_cast<size_t>(col)];
    if (s.filled > 0 && s.compactDates == s.filled && !IsDrawNumberColumn(s, rows)) {
      compactDates[static_cast<size_t>(col)] = true;
      s.dates = s.filled;
      s.yearFirstDates = true;
    }
  }
  std::vector<int> rowsOfWidth(static_cast<size_t>(columns) + 1, 0);
  for (int row = first; row < table.rowCount(); ++row) {
    ++rowsOfWidth[static_cast<size_t>(table.fieldCount(row))];
  }
  layout.tableWidth = static_cast<int>(std::max_element(rowsOfWidth.begin(), rowsOfWidth.end()) -
                                       rowsOfWidth.begin());
  const auto word = [&words](int col) { return words[static_cast<size_t>(col)]; };
  const auto stat = [&stats](int col) -> const ColumnStats& {
    return stats[static_cast<size_t>(col)];
  };

  // Columns of dates and of their parts (a year, a week, a weekday) hold no drawn numbers.
  std::vector<bool> datelike(static_cast<size_t>(columns), false);
  for (int col = 0; col < columns; ++col) {
    const ColumnWord w = word(col);
    datelike[static_cast<size_t>(col)] =
        2 * stat(col).dates >= rows ||
        (NineInTen(stat(col).years, rows) && !IsDrawNumberColumn(stat(col), rows)) ||
        w == ColumnWord::Year || w == ColumnWord::Month || w == ColumnWord::Day ||
        w == ColumnWord::Week || w == ColumnWord::Weekday || w == ColumnWord::DrawDate ||
        w == ColumnWord::OtherDate;
  }
  const DatePartColumns parts = FindDateParts(stats, words, rows);
  for (const int col : {parts.year, parts.month, parts.day}) {
    if (col >= 0) datelike[static_cast<size_t>(col)] = true;
  }
  if (options.dateColumn && *options.dateColumn <= columns) {
    datelike[static_cast<size_t>(*options.dateColumn - 1)] = true;
  }

  // Draw numbers rise by one; a header's week or day does as well, and is none.
  const auto named = [&](int col) {
    return layout.header && IsNumberName(layout.names[static_cast<size_t>(col)]);
  };
  for (int col = 0; col < columns; ++col) {
    if (!datelike[static_cast<size_t>(col)] && !named(col) &&
        (!options.numbers || col < options.numbers->first - 1 || col >= options.numbers->last) &&
        IsDrawNumberColumn(stat(col), rows)) {
      layout.drawNumberColumn = col;
      break;
    }
  }

  // The readings of the main numbers, scored against the whole file; the best one tells the
  // game before any date is looked at, so that a game beyond the program is named as such.
  NumberColumnFacts facts;
  facts.firstRow = first;
  FindHeaderSets(table, layout, facts);
  for (int col = 0; col < columns; ++col) {
    const ColumnStats& s = stat(col);
    facts.highest.push_back(s.highest);
    facts.candidate.push_back(!datelike[static_cast<size_t>(col)] &&
                              col != layout.drawNumberColumn && NineInTen(s.numbers, rows) &&
                              (s.varies || rows < 4 || named(col)) &&
                              word(col) != ColumnWord::Bonus &&
                              !(rows >= kRowsToTellCodes &&
                                facts.headerSet[static_cast<size_t>(col)] < 0 && ChangesSlowly(s)));
  }
  int listColumn = -1;
  for (int col = 0; col < columns && listColumn < 0; ++col) {
    if (facts.candidate[static_cast<size_t>(col)]) break;  // numbers come before any list
    if (!datelike[static_cast<size_t>(col)] && NineInTen(stat(col).lists, rows)) listColumn = col;
  }
  const auto mostCommonLength = [&](int col) {
    const auto& lengths = stat(col).listLengths;
    const auto most = std::max_element(lengths.begin(), lengths.end(),
                                       [](auto& x, auto& y) { return x.second < y.second; });
    return most == lengths.end() ? 1 : static_cast<int>(most->first);
  };
  std::vector<NumberReading> readings;
  if (!options.numbers && listColumn < 0) {
    readings = ScoreNumberReadings(table, facts);
    // A game beyond the program: the reading the file gives by itself, whatever --picks says.
    std::vector<NumberReading> own = readings;
    if (options.picks) {
      NumberColumnFacts free = facts;
      free.picks.reset();
      own = ScoreNumberReadings(table, free);
    }
    if (!own.empty() && own[0].score > kImplausible) {
      int highest = 0;
      bool above = false;
      for (int c = own[0].first; c < own[0].first + own[0].count; ++c) {
        highest = std::max(highest, stat(c).highest);
        above = above || 10 * stat(c).above60 > rows;
      }
      if (own[0].count > kMaxPicks || above) {
        return CsvProblem{"this game draws " + std::to_string(own[0].count) +
                              " numbers from 1 to " + std::to_string(highest) +
                              "; Numira holds at most 10 numbers from 1 to 60",
                          ""};
      }
    }
    if (options.picks) {
      facts.picks = options.picks;
      readings = ScoreNumberReadings(table, facts);
    }
  } else if (listColumn >= 0 && !options.numbers && mostCommonLength(listColumn) > kMaxPicks) {
    int highest = 0;
    std::vector<int64_t> list;
    for (int row = first; row < table.rowCount(); ++row) {
      if (ReadNumberList(table.field(row, listColumn), list)) {
        for (const int64_t v : list)
          highest = std::max(highest, static_cast<int>(std::min<int64_t>(v, 999)));
      }
    }
    return CsvProblem{"this game draws " + std::to_string(mostCommonLength(listColumn)) +
                          " numbers from 1 to " + std::to_string(highest) +
                          "; Numira holds at most 10 numbers from 1 to 60",
                      ""};
  }

  // The date: the one column that holds dates, or of several the one the header names as the
  // draws' dates (not a claim deadline), or else a date spread over a year, a month and a day.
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
      const int dates = stat(col).dates;
      most = std::max(most, dates);
      if (dates > 0 && 2 * dates >= rows) dateColumns.push_back(col);
    }
    if (dateColumns.empty() && parts.year >= 0) {
      layout.dateColumn = parts.day;
      layout.dateParts = {parts.year, parts.month, parts.day};
    } else if (dateColumns.empty()) {
      return CsvProblem{
          "no column holds dates in a style the program reads (such as 2024-01-31, "
          "31.01.2024 or 31-Jan-2024)",
          most > 0 ? "--date-column C" : ""};
    } else if (dateColumns.size() == 1) {
      layout.dateColumn = dateColumns[0];
    } else {
      std::vector<int> drawDates;
      std::vector<int> notOther;
      for (const int col : dateColumns) {
        if (word(col) == ColumnWord::DrawDate) drawDates.push_back(col);
        if (word(col) != ColumnWord::OtherDate) notOther.push_back(col);
      }
      if (drawDates.size() == 1) {
        layout.dateColumn = drawDates[0];
      } else if (notOther.size() == 1) {
        layout.dateColumn = notOther[0];
      } else {
        std::string text = "columns ";
        for (size_t i = 0; i < dateColumns.size(); ++i) {
          if (i > 0) text += i + 1 == dateColumns.size() ? " and " : ", ";
          text += layout.columnName(dateColumns[i]).substr(7);  // without "column "
        }
        text += dateColumns.size() == 2 ? " both hold dates" : " all hold dates";
        return CsvProblem{text, "--date-column C"};
      }
    }
  }
  if (layout.dateParts[0] < 0) {
    const ColumnStats& dateStats = stat(layout.dateColumn);
    layout.compactDates = compactDates[static_cast<size_t>(layout.dateColumn)];
    layout.yearFirstDates = dateStats.yearFirstDates;
    layout.monthNameDates = dateStats.monthNameDates;
    layout.dateOrder = dateStats.dateOrder.decide(options.dateOrder, options.systemOrder);
    if (dateParts) {
      *dateParts = std::move(stats[static_cast<size_t>(layout.dateColumn)].dateParts);
      dateParts->resize(static_cast<size_t>(rows));  // a column of no date: every style None
    }
  } else {
    layout.monthNameDates = NineInTen(stat(layout.dateParts[1]).monthNames, rows);
  }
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

  // The main numbers.
  const auto takePicks = [&](int col, int run, int runEnd) -> std::optional<CsvProblem> {
    layout.numbersColumn = col;
    if (options.picks) {
      if (col + *options.picks > columns) {
        return CsvProblem{"--picks " + std::to_string(*options.picks) + ": the numbers from " +
                              layout.columnName(col) + " on fill only " +
                              ColumnCount(columns - col),
                          "--numbers FIRST-LAST"};
      }
      layout.picksCut = std::max(0, runEnd - (col + *options.picks - 1));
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
      layout.picks = options.picks ? *options.picks : mostCommonLength(layout.numbersColumn);
    } else {
      layout.picks = layout.numberColumns;
      if (options.picks && *options.picks != layout.picks) {
        return CsvProblem{"--picks " + std::to_string(*options.picks) + " and " +
                              NumbersOption(given) + " (" + ColumnCount(layout.numberColumns) +
                              ") disagree",
                          ""};
      }
    }
  } else if (listColumn >= 0) {
    layout.numbersColumn = listColumn;
    layout.numberColumns = 1;
    layout.numberList = true;
    layout.picks = options.picks ? *options.picks : mostCommonLength(listColumn);
  } else {
    if (readings.empty() || readings[0].score <= kImplausible) {
      if (options.picks) {
        // The count given fits no run of number columns: the first one's start is the guess.
        for (int col = 0; col < columns; ++col) {
          if (facts.candidate[static_cast<size_t>(col)]) return takePicks(col, 0, col);
        }
      }
      return CsvProblem{"no column holds the drawn numbers (whole numbers from 1 to 60)",
                        "--numbers FIRST-LAST"};
    }
    const NumberReading& best = readings[0];
    if (readings.size() > 1 && readings[1].score > best.score - kClearWin) {
      const NumberReading& other = readings[1];
      const auto range = [](const NumberReading& r) {
        return r.count == 1 ? "column " + std::to_string(r.first + 1)
                            : "columns " + NumberRange(r.first + 1, r.first + r.count);
      };
      const bool sameStart = other.first == best.first && !options.picks;
      return CsvProblem{range(best) + " and " + range(other) + " could both be the main numbers",
                        sameStart ? "--picks K" : "--numbers FIRST-LAST"};
    }
    // A code at the edge of the run, left out on too few rows to tell.
    const int runStart = [&] {
      int col = best.first;
      while (col > 0 && facts.candidate[static_cast<size_t>(col) - 1]) --col;
      return col;
    }();
    if (rows < kRowsToTellCodes && !options.picks &&
        (best.first > runStart || best.first + best.count - 1 < best.runEnd) && !best.named) {
      const int code = best.first > runStart ? runStart : best.runEnd;
      return CsvProblem{
          layout.columnName(code) + " holds numbers up to " + std::to_string(stat(code).highest) +
              " only, far below the " +
              std::to_string(HighestIn(stats, best.first, best.first + best.count - 1)) +
              " of the columns beside it; too few rows to tell whether it " + "holds drawn numbers",
          "--numbers FIRST-LAST"};
    }
    if (auto problem = takePicks(best.first, best.count, best.runEnd)) return problem;
    if (!best.named && !best.sorted && best.count >= 2 && rows >= kRowsToTellCodes) {
      layout.assumptions.push_back(
          "columns " + NumberRange(best.first + 1, best.first + best.count) +
          " taken for the main numbers: no header names them and the draws are not sorted, so "
          "a bonus among them would not show");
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

  layout.ownExport = layout.header && !layout.numberList && layout.numbersColumn == 1 &&
                     layout.dateColumn == 0 && layout.numberColumns == layout.picks &&
                     columns == layout.picks + 1 && table.field(layout.tableRow, 0) == "date";
  for (int col = 1; col < columns && layout.ownExport; ++col) {
    layout.ownExport = table.field(layout.tableRow, col) == "n" + std::to_string(col);
  }

  const int numbersEnd = layout.numbersColumn + layout.numberColumns + layout.picksCut;
  for (int col = 0; col < columns; ++col) {
    const bool used = col == layout.dateColumn || col == layout.drawNumberColumn ||
                      col == layout.dateParts[0] || col == layout.dateParts[1] ||
                      col == layout.dateParts[2] ||
                      (col >= layout.numbersColumn && col < numbersEnd);
    if (!used && stat(col).filled > 0) layout.ignored.push_back(col);
  }
  return std::nullopt;
}

}  // namespace numira
