#pragma once
// What the command line's jobs share: the failure line, the look at a file's extension, the
// loading of a .LOT database and the reading of a CSV draw history.
#include <iosfwd>
#include <optional>
#include <string>

#include "core/lottery_database.h"
#include "csv/csv_import.h"
#include "toolkit/platform/platform.h"

namespace numira {

// Prints "numira: FILE: WHY" to err; returns the exit status 1.
int Fail(std::ostream& err, const std::string& file, const std::string& why);

// Whether name ends in extension (".LOT", ".CSV"), whatever the case.
bool HasExtension(const std::string& name, const char* extension);

// Reads the .LOT file named (as the disk spells it) into db: 0 when loaded, otherwise the line
// of the failure on err and 1.
int LoadLotFile(tk::FileSystem& files, const std::string& name, LotteryDatabase& db,
                std::ostream& err);

// Reads the CSV named (as the disk spells it) and imports it with options, the title, the
// system's date order and pattern taken as the program's load takes them: the import, or nothing
// when the file cannot be read or the import stops, with the failure on err.
std::optional<CsvImport> ReadCsvDraws(tk::Platform& platform, const std::string& name,
                                      CsvImportOptions options, std::ostream& err);

}  // namespace numira
