#pragma once
// The database as a CSV file for spreadsheets: a header "date,n1,...,nK", one draw per row in
// database order, ISO dates (YYYY-MM-DD), LF line ends. No files, no terminal.
#include <optional>
#include <string>
#include <vector>

#include "core/lottery_database.h"
#include "toolkit/text/dates.h"

namespace numira {

struct CsvExport {
  std::string text;
  std::string problem;  // why nothing can be written; "" when text holds the file
  std::string option;   // the command-line option that settles the problem; "" when none does
  // The records (by number) that an import of the file does not give back as they are, though
  // the file holds them as they are: the editor takes what a real draw never holds.
  std::vector<int> repeatedNumber;   // a number twice: skipped
  std::vector<int> outOfRange;       // a number outside 1-60: skipped
  std::vector<int> unsortedNumbers;  // sorted
  std::vector<int> earlierDates;     // dated before a record above: moved into date order
  std::vector<int> exactRepeats;     // the date and numbers of a record above: dropped
  int highestHeld = 0;               // the highest number any record holds
};

// The stored dates are read in the given order or, without one, in the order the whole column
// shows (a day above 12 tells), or else in the system's date order; a date that cannot be read
// stops the export, and so do records that disagree on the order.
CsvExport FormatCsvFile(const LotteryDatabase& db, tk::DateOrder systemOrder,
                        std::optional<tk::DateOrder> dateOrder = std::nullopt);

// What an import of the export changes, a few lines (UTF-8, each ending in a line feed) with
// counts and the first record numbers; "" when it gives back every record as it is.
std::string ExportNotes(const CsvExport& csv, const LotteryDatabase& db);

}  // namespace numira
