#pragma once
// What must hold for any bytes given to ImportCsv; shared by the fuzz target and the corpus
// regression test.
#include <memory>
#include <string>
#include <string_view>

#include "core/lot_file.h"
#include "csv/csv_export.h"
#include "csv/csv_import.h"
#include "csv/csv_report.h"
#include "toolkit/text/dates.h"

namespace numira {

// The options the fuzzer tries, chosen by the input's first byte.
inline CsvImportOptions FuzzImportOptions(unsigned char choice) {
  CsvImportOptions o;
  o.fileTitle = "fuzz";
  const tk::DateOrder orders[] = {tk::DateOrder::MonthDayYear, tk::DateOrder::DayMonthYear,
                                  tk::DateOrder::YearMonthDay};
  o.systemOrder = orders[choice % 3];
  o.datePattern = o.systemOrder == tk::DateOrder::MonthDayYear   ? "MM-DD-YYYY"
                  : o.systemOrder == tk::DateOrder::DayMonthYear ? "DD-MM-YYYY"
                                                                 : "YYYY-MM-DD";
  if (choice & 4) o.picks = 1 + (choice >> 4) % 10;
  if (choice & 8) o.highest = 30 + (choice >> 3) % 31;
  if (choice & 0x40) o.keepAll = true;
  return o;
}

// Imports the input; when it succeeds, checks what the database may hold, that the .LOT written
// loads, and that its export imports back to the same records. Returns "" when all holds,
// otherwise what failed.
inline std::string CheckCsvImportInvariants(std::string_view input) {
  const CsvImportOptions options =
      FuzzImportOptions(input.empty() ? 0 : static_cast<unsigned char>(input[0]));
  const CsvImport import = ImportCsv(input, options);
  const std::string report = ImportReport(import) + ImportSummary(import);
  if (import.problem) {
    if (import.problem->message.empty()) return "a problem without a message";
    return "";
  }
  const int picks = import.picksPerDraw;
  if (picks < 1 || picks > kMaxPicks) return "picksPerDraw out of range";
  if (import.highestNumber < 1 || import.highestNumber > kMaxNumber) return "highest out of range";
  if (options.highest && import.highestNumber != *options.highest) return "highest not as given";
  if (import.draws.empty() || import.draws.size() > static_cast<size_t>(kMaxImportedDraws)) {
    return "draw count out of range";
  }
  for (size_t i = 0; i < import.draws.size(); ++i) {
    const CsvDraw& d = import.draws[i];
    if (i > 0 && d.date < import.draws[i - 1].date) return "draws not in date order";
    const tk::CivilDate c = tk::civilFromSerial(d.date);
    if (!tk::isValidDate(c.year, c.month, c.day)) return "a date the program cannot hold";
    for (int p = 0; p < picks; ++p) {
      if (d.numbers[p] < 1 || d.numbers[p] > import.highestNumber) return "number out of range";
      if (p > 0 && d.numbers[p] <= d.numbers[p - 1]) return "numbers not ascending and distinct";
    }
    for (int p = picks; p < kMaxPicks; ++p) {
      if (d.numbers[p] != 0) return "a number beyond the picks";
    }
  }
  if (import.title.size() > 32767) return "title too long";

  auto db = std::make_unique<LotteryDatabase>();
  StoreImport(import, *db);
  auto loaded = std::make_unique<LotteryDatabase>();
  if (!ParseLotFile(FormatLotFile(*db), *loaded)) return "the .LOT written does not load";
  if (loaded->recordCount != static_cast<int>(import.draws.size())) return "records lost";

  const CsvExport csv = FormatCsvFile(*db, options.systemOrder);
  if (!csv.problem.empty()) return "the export failed: " + csv.problem;
  CsvImportOptions again = options;
  again.picks.reset();
  again.keepAll = false;
  const CsvImport back = ImportCsv(csv.text, again);
  if (back.problem) return "the export does not import: " + back.problem->message;
  auto second = std::make_unique<LotteryDatabase>();
  StoreImport(back, *second);
  if (!options.highest && back.highestNumber != import.highestNumber) return "highest changed";
  second->highestNumber = db->highestNumber;  // a given highest is not in the export
  if (FormatLotFile(*second) != FormatLotFile(*db)) return "the export imports to other records";
  return report.empty() ? "no report" : "";
}

}  // namespace numira
