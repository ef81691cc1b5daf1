#pragma once
// What the load and save commands and the command line share about CSV files (IsCsvName tells them
// by name): the .LOT name beside one, and the import's options for a file on the disk.
#include <string>
#include <string_view>

#include "core/file_format_commands.h"
#include "csv/csv_import_options.h"
#include "toolkit/text/dates.h"

namespace numira {

// The name with its extension (from the last "." on) replaced by ".LOT": DRAWS.CSV gives
// DRAWS.LOT.
std::string LotNameFor(std::string_view name);

// The title of a database (PC characters) in UTF-8, for a report.
std::string TitleText(std::string_view title);

// A report's text (UTF-8) in the PC characters of the screen, its lines ending in CR LF, for a
// message box or a form.
std::string ScreenText(std::string_view utf8);

// The pattern the editor stores a typed date in under the system's date order.
std::string DatePatternFor(tk::DateOrder order);

// Reads the main numbers' columns as --numbers takes them: "3-8" (the first and the last) or "3"
// (one column holding them all). Returns what is wrong, "" when the text reads.
std::string ReadNumberColumns(const std::string& text, CsvNumberColumns& columns);

// The options of an import without overrides: the title from the file's name (PC characters),
// dates read and stored in the system's date order.
CsvImportOptions ImportOptionsFor(std::string_view diskPath, tk::DateOrder systemOrder);

}  // namespace numira
