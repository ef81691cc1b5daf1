#pragma once
// A CSV load waiting for the player's choices: the load command fills it and shows the Import
// form, which hands back whether to import and with which options.
#include <string>

#include "csv/csv_import_options.h"

namespace numira {

struct PendingImport {
  std::string bytes;     // the whole file
  std::string fileName;  // as the file dialog hands names back (PC characters)
  CsvImportOptions options;
  bool accepted = false;  // set by the form's OK; the options are then the ones to use
};

}  // namespace numira
