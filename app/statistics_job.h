#pragma once
// numira stats FILE: the statistics of a whole draw history (a .LOT database, or a .csv with every
// draw, beyond the 1,000 a database holds), each game era on its own, printed to out as the
// Statistics form's printout prints them. Returns the exit status: 0 done, 1 failed.
#include <iosfwd>
#include <optional>
#include <string>

#include "csv/csv_import_options.h"
#include "toolkit/platform/platform.h"

namespace numira {

struct StatisticsRequest {
  std::string in;
  std::optional<int> era;  // 1 is the oldest; every era when not set
  // The layout overrides for a .csv, as the import takes them.
  CsvImportOptions options;
};

int PrintStatisticsOfFile(const StatisticsRequest& request, tk::Platform& platform,
                          std::ostream& out, std::ostream& err);

}  // namespace numira
