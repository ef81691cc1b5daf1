#include "app/file_jobs.h"

#include <exception>
#include <memory>
#include <ostream>

#include "core/csv_export.h"
#include "core/csv_files.h"
#include "core/csv_import.h"
#include "core/csv_report.h"
#include "core/lot_file.h"
#include "toolkit/platform/paths.h"

namespace numira {
namespace {

int Fail(std::ostream& err, const std::string& file, const std::string& why) {
  err << "numira: " << file << ": " << why << "\n";
  return 1;
}

// Why the output may not be written: it exists and may not be replaced, or it is the input.
std::string RefusedOutput(tk::FileSystem& files, const std::string& in, const std::string& out,
                          bool force) {
  const std::string here = files.currentDirectory();
  if (tk::normalizePath(in, here) == tk::normalizePath(out, here)) {
    return "is the input file; nothing written";
  }
  if (!force && files.exists(out)) return "exists; --force replaces it";
  return "";
}

}  // namespace

int ImportCsvFile(const ImportRequest& request, tk::Platform& platform, std::ostream& out,
                  std::ostream& err) {
  tk::FileSystem& files = platform.fileSystem();
  if (const std::string refused = RefusedOutput(files, request.in, request.out, request.force);
      !refused.empty()) {
    return Fail(err, request.out, refused);
  }
  std::string bytes;
  try {
    bytes = files.readFile(request.in);
  } catch (const std::exception& e) {
    return Fail(err, request.in, e.what());
  }
  CsvImportOptions options = request.options;
  const CsvImportOptions defaults = ImportOptionsFor(request.in, platform.dateOrder());
  options.fileTitle = defaults.fileTitle;
  options.systemOrder = defaults.systemOrder;
  options.datePattern = defaults.datePattern;
  const CsvImport import = ImportCsv(bytes, options);
  if (import.problem) return Fail(err, request.in, ProblemText(*import.problem));

  auto db = std::make_unique<LotteryDatabase>();
  StoreImport(import, *db);
  try {
    files.writeFileAtomically(request.out, FormatLotFile(*db));
  } catch (const std::exception& e) {
    return Fail(err, request.out, e.what());
  }
  out << ImportReport(import) << "wrote " << request.out << "\n";
  return 0;
}

int ExportCsvFile(const ExportRequest& request, tk::Platform& platform, std::ostream& out,
                  std::ostream& err) {
  tk::FileSystem& files = platform.fileSystem();
  if (const std::string refused = RefusedOutput(files, request.in, request.out, request.force);
      !refused.empty()) {
    return Fail(err, request.out, refused);
  }
  auto db = std::make_unique<LotteryDatabase>();
  try {
    if (!ParseLotFile(files.readFile(request.in), *db)) {
      return Fail(err, request.in, "wrong format: not a .LOT database the program can load");
    }
  } catch (const std::exception& e) {
    return Fail(err, request.in, e.what());
  }
  const CsvExport csv = FormatCsvFile(*db, platform.dateOrder());
  if (!csv.problem.empty()) return Fail(err, request.in, csv.problem);
  try {
    files.writeFileAtomically(request.out, csv.text);
  } catch (const std::exception& e) {
    return Fail(err, request.out, e.what());
  }
  out << "wrote " << request.out << ": " << db->recordCount
      << (db->recordCount == 1 ? " draw" : " draws") << " of " << db->picksPerDraw << " numbers\n";
  return 0;
}

}  // namespace numira
