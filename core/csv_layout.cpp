/*
 * Works out which columns of a parsed CSV hold the draw dates, the draw numbers and the main
 * numbers, from the contents of the fields more than from their names. FindLayout drives it: it
 * first settles whether row one is a header, then makes one pass over the remaining rows to gather
 * counts per column, and decides everything else from those counts and the caller's options. Each
 * decision leans on the ones before it, since a column already taken as date or draw number is no
 * candidate for the main numbers. The first thing that can't be settled ends the search with a
 * CsvProblem, which carries a message and, where one helps, the option to type.
 */
#include "core/csv_layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "core/csv_numbers.h"
#include "core/csv_report_text.h"
#include "core/lottery_database.h"

namespace numira {
namespace {

// The order matters: FirstRowIsHeader uses the values as array indexes and settles ties in favour
// of the lower one, so Text stays last.
enum class FieldType : uint8_t { Empty, Whole, Date, List, Text };

// The order of the tests decides the type. "20240131" is all digits and so is Whole before the
// date test is reached, while "2024-01-31" would also pass as a list of three numbers and has to
// be tried as a date first. The scratch vector is only there to be reused between calls.
FieldType TypeOf(std::string_view field, std::vector<int64_t>& scratch) {
  if (field.empty()) return FieldType::Empty;
  if (ReadWholeNumber(field)) return FieldType::Whole;
  if (ShapeOfDate(field).style != DateStyle::None) return FieldType::Date;
  if (ReadNumberList(field, scratch)) return FieldType::List;
  return FieldType::Text;
}

// Headers are told from the first rows after the first one.
constexpr int kHeaderSampleRows = 50;

// A first row is a header when, in a column whose other rows hold numbers, dates or lists of
// numbers, it holds text.
bool FirstRowIsHeader(const CsvTable& table) {
  std::vector<int64_t> scratch;
  // One more than the sample, as row 0 is the candidate header itself.
  const int rows = std::min(table.rowCount(), kHeaderSampleRows + 1);
  // With nothing below to compare against, a lone row counts as a header unless one of its fields
  // is a date. FindLayout then reports a header without draws.
  if (rows == 1) {
    for (int col = 0; col < table.fieldCount(0); ++col) {
      if (TypeOf(table.field(0, col), scratch) == FieldType::Date) return false;
    }
    return true;
  }
  for (int col = 0; col < table.fieldCount(0); ++col) {
    if (TypeOf(table.field(0, col), scratch) != FieldType::Text) continue;
    // One counter per FieldType, so the size must follow the enum.
    std::array<int, 5> seen{};
    for (int row = 1; row < rows; ++row) {
      ++seen[static_cast<size_t>(TypeOf(table.field(row, col), scratch))];
    }
    // Blanks say nothing about a column, so a sparse one is judged by its filled fields. A column
    // with blanks alone is left with a maximum of 0 and decides nothing.
    seen[static_cast<size_t>(FieldType::Empty)] = 0;
    // The first maximum wins: five whole numbers against five texts count as a column of whole
    // numbers, which makes the text above them a header.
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
  int wholes = 0;   // any whole numbers
  int lists = 0;    // lists of two or more numbers
  std::map<size_t, int> listLengths;
  DateOrderEvidence dateOrder;
  bool yearFirstDates = false;
  bool monthNameDates = false;
  // Compared as text with firstValue, so "7" and "07" differ.
  bool varies = false;
  // A view of the table's bytes, not a copy: the stats must not outlive them.
  std::string_view firstValue;
  int rising = 0;  // steps of +1 and -1 between whole numbers of consecutive rows
  int falling = 0;
  int up = 0;  // steps of any size up and down
  int down = 0;
  int steps = 0;
};

// Takes each field as exactly one of whole number, date, list or other, in the same order of tests
// as TypeOf, so those counts never overlap within a column.
std::vector<ColumnStats> GatherStats(const CsvTable& table, int firstRow) {
  std::vector<ColumnStats> stats(static_cast<size_t>(table.columnCount()));
  std::vector<int64_t> list;
  // The whole number each column held last, and in which row: steps are between neighbours.
  struct Last {
    // Not -1, which would pass for the row before row 0 and count a step from a value that was
    // never read.
    int row = -2;
    int64_t value = 0;
  };
  std::vector<Last> last(stats.size());
  for (int row = firstRow; row < table.rowCount(); ++row) {
    const int fields = table.fieldCount(row);
    for (int col = 0; col < fields; ++col) {
      const std::string_view field = table.field(row, col);
      // Leaves the column's last value as it is, so the next whole number below the gap is not a
      // neighbour and adds no step.
      if (field.empty()) continue;
      ColumnStats& s = stats[static_cast<size_t>(col)];
      if (s.filled++ == 0) {
        s.firstValue = field;
      } else if (!s.varies && field != s.firstValue) {
        s.varies = true;
      }
      const std::optional<int64_t> value =
          field[0] >= '0' && field[0] <= '9' ? ReadWholeNumber(field) : std::nullopt;
      if (value) {
        ++s.wholes;
        if (*value >= 1 && *value <= 99) ++s.numbers;
        Last& before = last[static_cast<size_t>(col)];
        if (before.row == row - 1) {
          ++s.steps;
          // A step of one counts twice, here and under up or down. The values 5, 6, 6, 9 give
          // three steps: one rising, two up, none down.
          if (*value == before.value + 1) ++s.rising;
          if (*value == before.value - 1) ++s.falling;
          if (*value > before.value) ++s.up;
          if (*value < before.value) ++s.down;
        }
        before = Last{row, *value};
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
  // In whole numbers, to avoid rounding. 9 of 10 passes (90 >= 90) but 8 of 9 does not (80 < 81),
  // so with fewer than ten rows not a single exception is allowed.
  return whole > 0 && 10 * part >= 9 * whole;
}

// Draw numbers rise (or fall) by one from row to row, but for the draws missing, repeated or out
// of order here and there.
bool IsDrawNumberColumn(const ColumnStats& s, int rows) {
  if (rows < 3 || !NineInTen(s.wholes, rows) || s.steps == 0) return false;
  // Half of the steps must be exactly one in the main direction, and at most a tenth may go
  // against it. Of 100 steps, 50 of +1 and 10 downward pass; an 11th downward step fails. Repeated
  // values add to the steps but to neither direction.
  return (2 * s.rising >= s.steps && 10 * s.down <= s.steps) ||
         (2 * s.falling >= s.steps && 10 * s.up <= s.steps);
}

// Header names of bonus and extra numbers, lower case, letters only.
constexpr std::array<std::string_view, 17> kBonusNames = {
    "bonus",     "extra",     "additional",  "addl",       "supplementary", "supp",
    "powerball", "megaball",  "thunderball", "star",       "lucky",         "zusatz",
    "superzahl", "powerplay", "megaplier",   "multiplier", "special"};

// Drops all but the letters before searching, so "Power-Ball 2" becomes "powerball". A listed name
// counts wherever it stands in the result.
bool IsBonusName(std::string_view name) {
  std::string letters;
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z') letters.push_back(static_cast<char>(c - 'A' + 'a'));
    if (c >= 'a' && c <= 'z') letters.push_back(c);
  }
  return std::any_of(kBonusNames.begin(), kBonusNames.end(), [&letters](std::string_view bonus) {
    return letters.find(bonus) != std::string::npos;
  });
}

// "n1", "N12": the names the export gives the number columns, taken at their word.
bool IsNumberName(std::string_view name) {
  // A bare "n" has to be refused here, because all_of is true for an empty range.
  if (name.size() < 2 || (name[0] != 'n' && name[0] != 'N')) return false;
  return std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ColumnCount(int count) {
  return count == 1 ? "1 column" : std::to_string(count) + " columns";
}

// The --numbers option as typed.
std::string NumbersOption(const CsvNumberColumns& given) {
  return "--numbers " + std::to_string(given.first) + "-" + std::to_string(given.last);
}

}  // namespace

// Counts from 1 as the options do, and gives the number alone when there is no header or the name
// is empty.
std::string CsvLayout::columnName(int column) const {
  std::string text = "column " + std::to_string(column + 1);
  if (column >= 0 && column < static_cast<int>(names.size()) &&
      !names[static_cast<size_t>(column)].empty()) {
    text += " '" + names[static_cast<size_t>(column)] + "'";
  }
  return text;
}

// Returns nullopt on success. Expects a fresh layout: names are appended, and a negative
// numbersColumn means not found yet. After a problem the layout may be partly filled.
std::optional<CsvProblem> FindLayout(const CsvTable& table, const CsvImportOptions& options,
                                     CsvLayout& layout) {
  if (table.rowCount() == 0) return CsvProblem{"the file holds no rows", ""};
  layout.header = FirstRowIsHeader(table);
  if (layout.header) {
    // Runs to the widest row, not just the header's own fields, so that names has an entry for
    // every column and the lambdas below can index it unchecked.
    for (int col = 0; col < table.columnCount(); ++col) {
      layout.names.push_back(ReportableText(table.field(0, col)));
    }
  }
  const int first = layout.firstRow();
  const int rows = table.rowCount() - first;
  if (rows == 0) return CsvProblem{"the file holds a header row and no draws", ""};
  const int columns = table.columnCount();
  const std::vector<ColumnStats> stats = GatherStats(table, first);

  // The date column.
  if (options.dateColumn) {
    if (*options.dateColumn > columns) {
      return CsvProblem{"--date-column " + std::to_string(*options.dateColumn) + ": the file has " +
                            ColumnCount(columns),
                        "--date-column C"};
    }
    // Options count columns from 1, the layout from 0.
    layout.dateColumn = *options.dateColumn - 1;
  } else {
    int most = 0;
    for (int col = 0; col < columns; ++col) {
      if (stats[static_cast<size_t>(col)].dates > most) {
        most = stats[static_cast<size_t>(col)].dates;
        layout.dateColumn = col;
      }
    }
    // Dates must fill at least half of the rows: of 7 rows, 4 are enough and 3 are not. As there
    // is at least one row, finding no dates fails too, so dateColumn is set from here on.
    if (2 * most < rows) {
      return CsvProblem{
          "no column holds dates in a style the program reads (such as 2024-01-31, "
          "31.01.2024 or 31-Jan-2024)",
          most > 0 ? "--date-column C" : ""};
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

  // Without a header names is empty, so the header test must come first.
  const auto named = [&layout](int col) {
    return layout.header && IsNumberName(layout.names[static_cast<size_t>(col)]);
  };
  for (int col = 0; col < columns; ++col) {
    // A column named like "n1" is kept out, since in a short file its numbers may happen to climb
    // by one, as in 1, 2, 3.
    if (col != layout.dateColumn && !named(col) &&
        IsDrawNumberColumn(stats[static_cast<size_t>(col)], rows)) {
      layout.drawNumberColumn = col;
      break;
    }
  }

  // The main numbers.
  if (options.numbers) {
    const CsvNumberColumns& given = *options.numbers;
    if (given.last > columns) {
      return CsvProblem{NumbersOption(given) + ": the file has " + ColumnCount(columns),
                        "--numbers FIRST-LAST"};
    }
    // "3-8" becomes numbersColumn 2 and numberColumns 6. A range of one column is read as a list
    // within one field.
    layout.numbersColumn = given.first - 1;
    layout.numberColumns = given.last - given.first + 1;
    layout.numberList = layout.numberColumns == 1;
    if (layout.numberList) {
      const auto& lengths = stats[static_cast<size_t>(layout.numbersColumn)].listLengths;
      // The commonest length wins, and on a tie the shorter one, as the map is sorted by length. A
      // column without lists gives one pick.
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
  } else {
    // A column that repeats one value throughout is refused unless it is named as a number column
    // or there are under four rows, too few to tell. Bonus names are refused as well, which ends
    // the run of main numbers before them.
    const auto isNumberColumn = [&](int col) {
      const ColumnStats& s = stats[static_cast<size_t>(col)];
      return col != layout.dateColumn && col != layout.drawNumberColumn &&
             NineInTen(s.numbers, rows) && (s.varies || rows < 4 || named(col)) &&
             !(layout.header && IsBonusName(layout.names[static_cast<size_t>(col)]));
    };
    const auto isListColumn = [&](int col) {
      return col != layout.dateColumn && NineInTen(stats[static_cast<size_t>(col)].lists, rows);
    };
    // Goes from the left and stops at the first column that fits, be it a list or the start of a
    // run.
    for (int col = 0; col < columns && layout.numbersColumn < 0; ++col) {
      if (isListColumn(col)) {
        layout.numbersColumn = col;
        layout.numberColumns = 1;
        layout.numberList = true;
        const auto& lengths = stats[static_cast<size_t>(col)].listLengths;
        const auto most = std::max_element(lengths.begin(), lengths.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        // The map can't be empty here: isListColumn asks for lists in nine of ten rows.
        layout.picks = options.picks ? *options.picks : static_cast<int>(most->first);
      } else if (isNumberColumn(col)) {
        layout.numbersColumn = col;
        int run = 1;
        while (col + run < columns && isNumberColumn(col + run)) ++run;
        // A given count replaces the run found, longer or shorter, without testing the added
        // columns. With 8 columns and a start at index 3, 6 picks would need 9 and are reported as
        // 5 columns left.
        if (options.picks) {
          if (col + *options.picks > columns) {
            return CsvProblem{"--picks " + std::to_string(*options.picks) + ": the numbers from " +
                                  layout.columnName(col) + " on fill only " +
                                  ColumnCount(columns - col),
                              "--numbers FIRST-LAST"};
          }
          run = *options.picks;
        }
        layout.numberColumns = run;
        layout.picks = run;
      }
    }
    if (layout.numbersColumn < 0) {
      return CsvProblem{"no column holds the drawn numbers (whole numbers from 1 to 60)",
                        "--numbers FIRST-LAST"};
    }
  }
  // Checked after both branches, so it holds for typed and detected columns alike.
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

  for (int col = 0; col < columns; ++col) {
    const bool used =
        col == layout.dateColumn || col == layout.drawNumberColumn ||
        (col >= layout.numbersColumn && col < layout.numbersColumn + layout.numberColumns);
    // A column with nothing below its header is not listed, as filled leaves the header out.
    if (!used && stats[static_cast<size_t>(col)].filled > 0) layout.ignored.push_back(col);
  }
  return std::nullopt;
}

}  // namespace numira
