#pragma once
// The database as a CSV file for spreadsheets: a header "date,n1,...,nK", one draw per row in
// database order, ISO dates (YYYY-MM-DD), LF line ends. No files, no terminal.
#include <string>

#include "core/lottery_database.h"
#include "toolkit/text/dates.h"

namespace numira {

struct CsvExport {
  std::string text;
  std::string problem;  // why nothing can be written; "" when text holds the file
};

// The stored dates are read in the order the whole column shows (a day above 12 tells), or else
// in the system's date order; a date that cannot be read stops the export.
CsvExport FormatCsvFile(const LotteryDatabase& db, tk::DateOrder systemOrder);

}  // namespace numira
