#pragma once
// The command line's jobs that need no terminal: a CSV draw history into a .LOT file, and a .LOT
// file out as CSV. Each prints what it did to out and why it failed to err ("numira: ..."),
// writes its file in one step and returns the exit status: 0 done, 1 failed with nothing written.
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

int ImportCsvFile(const ImportRequest& request, tk::Platform& platform, std::ostream& out,
                  std::ostream& err);

int ExportCsvFile(const ExportRequest& request, tk::Platform& platform, std::ostream& out,
                  std::ostream& err);

}  // namespace numira
