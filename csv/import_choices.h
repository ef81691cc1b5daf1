#pragma once
// What the Import form shows and what its option controls mean: the options read from the
// controls' texts, the option a problem asks for, and the lines of the columns, the stored draws
// and the counts. No terminal, no files.
#include <optional>
#include <string>
#include <vector>

#include "csv/csv_import.h"
#include "csv/csv_import_options.h"
#include "toolkit/text/dates.h"

namespace numira {

// The option controls of the form, as the player left them.
struct ImportChoices {
  std::string picks;  // the texts of the boxes; blank leaves the option to the file
  std::string highest;
  std::string numbers;
  std::string dateColumn;
  std::optional<tk::DateOrder> dateOrder;  // nullopt: as the file shows
  std::string title;                       // PC characters, as stored
  bool keepAll = false;
};

// The command-line options, one control each.
enum class ImportOption { None, Picks, Highest, Numbers, DateColumn, DateOrder, Title, KeepAll };

struct ChosenOptions {
  CsvImportOptions options;
  std::optional<CsvProblem> problem;  // a box whose text does not read
  ImportOption option = ImportOption::None;
};

// The controls' start: the options as given (the title the file's name unless one is given).
ImportChoices ChoicesFor(const CsvImportOptions& options);

// The options of the import: base (the file's title and the system's date order) with the
// controls' choices over it.
ChosenOptions OptionsFromChoices(const ImportChoices& choices, const CsvImportOptions& base);

// The control of the setting that settles a problem of the import (its settles); None when no
// option settles it.
ImportOption SettlingOption(const CsvProblem& problem);

// One line per column of the file, as wide as width (PC characters): its number, its header
// name and what the import makes of it.
std::vector<std::string> ColumnLines(const CsvImport& import, int width);

// The first and the last draws an import keeps, as the database will store them, at most rows
// lines (a "..." line between them when draws are left out): record number, date and numbers.
std::vector<std::string> StoredDrawLines(const CsvImport& import, int rows);

// " Read: 2,745 rows   Kept: 1,000 draws   Skipped: 11 lines   Repeats dropped: 3".
std::string CountsLine(const CsvImport& import);

}  // namespace numira
