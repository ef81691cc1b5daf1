/*
 * Gives the jobs one way to fail: both loaders turn an exception or unusable contents into a
 * single line on err, and their result tells the caller to stop without printing more.
 */
#include "app/job_support.h"

#include <exception>
#include <ostream>

#include "core/lot_file.h"
#include "csv/csv_files.h"
#include "csv/csv_report.h"
#include "toolkit/text/cp437.h"

namespace numira {

int Fail(std::ostream& err, const std::string& file, const std::string& why) {
  err << "numira: " << file << ": " << why << "\n";
  return 1;
}

bool HasExtension(const std::string& name, const char* extension) {
  // Compares exactly four characters, so extension must be four long and in upper case: "a.csv"
  // yields ".CSV". Shorter names are refused before substr.
  return name.size() >= 4 && tk::upperCase(name.substr(name.size() - 4)) == extension;
}

int LoadLotFile(tk::FileSystem& files, const std::string& name, LotteryDatabase& db,
                std::ostream& err) {
  try {
    if (!ParseLotFile(files.readFile(files.matchCase(name)), db)) {
      return Fail(err, name, "wrong format: not a .LOT database the program can load");
    }
  } catch (const std::exception& e) {
    return Fail(err, name, e.what());
  }
  return 0;
}

std::optional<CsvImport> ReadCsvDraws(tk::Platform& platform, const std::string& name,
                                      CsvImportOptions options, std::ostream& err) {
  tk::FileSystem& files = platform.fileSystem();
  std::string bytes;
  try {
    bytes = files.readFile(files.matchCase(name));
  } catch (const std::exception& e) {
    Fail(err, name, e.what());
    return std::nullopt;
  }
  const CsvImportOptions defaults = ImportOptionsFor(name, platform.dateOrder());
  // Only these three fields are replaced; the overrides the caller put in options stay as they
  // are.
  options.fileTitle = defaults.fileTitle;
  options.systemOrder = defaults.systemOrder;
  options.datePattern = defaults.datePattern;
  CsvImport import = ImportCsv(bytes, options);
  if (import.problem) {
    Fail(err, name, ProblemText(*import.problem));
    return std::nullopt;
  }
  return import;
}

}  // namespace numira
