#pragma once
// The command line's jobs that need no terminal: a CSV draw history into a .LOT file, a .LOT
// file out as CSV, and tickets checked against a .LOT file. Each prints what it did to out and why
// it failed to err ("numira: ..."), writes its file in one step and returns the exit status: 0
// done, 1 failed with nothing written.
#include <iosfwd>
#include <optional>
#include <string>

#include "csv/csv_import_options.h"
#include "toolkit/platform/platform.h"

namespace numira {

struct ImportRequest {
  std::string in;
  std::string out;
  bool force = false;  // replace an existing file
  // The overrides; the title, date order and date pattern come from the file and the platform.
  CsvImportOptions options;
};

struct ExportRequest {
  std::string in;
  std::string out;
  bool force = false;
  std::optional<tk::DateOrder> dateOrder;  // how to read the stored dates
};

struct CheckRequest {
  std::string draws;    // the .LOT file
  std::string tickets;  // the tickets file or a tickets CSV; "" for the one beside draws
  std::optional<tk::DateOrder> dateOrder;  // how to read the stored dates and the tickets'
};

int ImportCsvFile(const ImportRequest& request, tk::Platform& platform, std::ostream& out,
                  std::ostream& err);

int ExportCsvFile(const ExportRequest& request, tk::Platform& platform, std::ostream& out,
                  std::ostream& err);

// Writes nothing: exit 0 when the check ran, won or not.
int CheckTicketFiles(const CheckRequest& request, tk::Platform& platform, std::ostream& out,
                     std::ostream& err);

}  // namespace numira
