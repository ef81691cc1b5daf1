#pragma once
// Which columns of a draw history hold what: the header row, the date column and the order of
// its dates, the main numbers, a draw-number column and the columns left out. Each column's
// meaning is decided from the whole column.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv_dates.h"
#include "core/csv_table.h"
#include "csv/csv_import_options.h"

namespace numira {

// The setting of the import's options that settles a problem, for a form that asks for it.
enum class CsvSetting : uint8_t {
  None,        // no option settles it
  Picks,       // --picks K
  Highest,     // --highest N
  Numbers,     // --numbers FIRST-LAST
  DateColumn,  // --date-column C
  DateOrder,   // --date-order dmy|mdy
  KeepAll,     // --all
};

// The setting an option's text names ("--picks K" gives Picks).
CsvSetting CsvSettingOf(std::string_view option);

// Why a file cannot be imported, and the command-line option that would settle it ("" when no
// option does).
struct CsvProblem {
  std::string message;
  std::string option;
  CsvSetting settles = CsvSetting::None;  // the option's setting; ImportCsv fills it
};

// A line above the table: a title or a note before the header.
struct CsvPreambleLine {
  int line = 0;
  std::string text;  // fit for a report
};

struct CsvLayout {
  char delimiter = ',';
  int tableRow = 0;  // the table's first row (the header, when there is one)
  std::vector<CsvPreambleLine> preamble;
  bool header = false;
  std::vector<std::string> names;  // the header row's fields, fit for a report
  int dateColumn = -1;             // columns counted from 0; the day's for a date in parts
  // A date spread over columns: those of the year, the month and the day; -1 when one column
  // holds it.
  std::array<int, 3> dateParts = {-1, -1, -1};
  DateOrderDecision dateOrder;
  bool yearFirstDates = false;  // styles seen in the date column, for the report
  bool monthNameDates = false;
  bool compactDates = false;  // the date column's dates are written YYYYMMDD
  int numbersColumn = -1;     // the first column of the main numbers
  int numberColumns = 0;      // how many columns hold one number each; 1 with numberList
  bool numberList = false;    // one column holds all the numbers of a draw
  int picks = 0;              // main numbers per draw
  int picksCut = 0;           // number columns after the picks that --picks left out
  int drawNumberColumn = -1;  // integers rising or falling by one; -1 when none
  std::vector<int> ignored;   // columns with content that the database does not keep
  // The fields of a row of the table: most rows have as many. A row with more (two draws
  // joined) is bad.
  int tableWidth = 0;
  // The header is the program's own export's ("date,n1,...,nK" and nothing else): the file
  // holds a database as it was, every draw of it kept.
  bool ownExport = false;
  // What the layout took for granted where the file did not tell, for the report.
  std::vector<std::string> assumptions;

  int firstRow() const { return tableRow + (header ? 1 : 0); }
  // "column 9" or "column 9 'Bonus'".
  std::string columnName(int column) const;
};

// Finds the layout of the table's rows; the options override what they name. Returns the
// problem when the layout cannot be told; the layout is then partly filled. A date in one
// column (not YYYYMMDD) leaves in dateParts the fields of its date on each row from the first,
// which the rows' dates are read from without splitting them again.
std::optional<CsvProblem> FindLayout(const CsvTable& table, const CsvImportOptions& options,
                                     CsvLayout& layout,
                                     std::vector<DateParts>* dateParts = nullptr);

}  // namespace numira
