/*
 * Carries out import, export and the ticket check, each from a filled request to an exit status.
 * Import and export settle the output path first, so a refused target costs no reading; they then
 * build the whole output in memory and write it with one atomic call, and report to out only after
 * that call returns. The check reads two files and writes none. Failures become a line on err and
 * status 1.
 */
#include "app/file_jobs.h"

#include <exception>
#include <memory>
#include <ostream>

#include "app/job_support.h"
#include "core/lot_file.h"
#include "core/tickets_file.h"
#include "csv/csv_export.h"
#include "csv/csv_files.h"
#include "csv/csv_import.h"
#include "csv/csv_report.h"
#include "csv/csv_report_text.h"
#include "tickets/ticket_check.h"
#include "tickets/ticket_texts.h"
#include "toolkit/platform/paths.h"

namespace numira {
namespace {

// Where the output goes: an existing file whose name differs only in case is the one meant, as
// the Save command takes it (and the input is read so). Returns "" after setting why it may not be
// written: its folder is missing, it is the input, or it exists and may not be replaced.
std::string OutputPath(tk::FileSystem& files, const std::string& in, const std::string& out,
                       bool force, std::string& refused) {
  const std::string target = files.matchCase(out);
  // A name without a slash lies in the current folder, so there is no folder to look for.
  if (const size_t slash = out.rfind('/');
      slash != std::string::npos && !files.exists(tk::parentPath(target))) {
    refused = "the folder " + out.substr(0, slash) + " does not exist; nothing written";
    return "";
  }
  // Both names are compared as the disk spells them, so "a.lot" and "A.LOT" count as one file if
  // only one exists. Standing before the test of force, this holds even with --force.
  if (files.matchCase(in) == target) {
    refused = "is the input file; nothing written";
    return "";
  }
  if (!force && files.exists(target)) {
    const std::string_view disk = tk::baseName(target);
    refused = disk == tk::baseName(out)
                  ? "exists; --force replaces it"
                  : "exists as " + std::string(disk) + "; --force replaces it";
    return "";
  }
  return target;
}

// The output's name as given, with the file's own name as the disk has it.
std::string ShownName(const std::string& out, const std::string& target) {
  // With out "data/my.lot" and target "data/MY.LOT", the first 5 characters, "data/", are kept and
  // "MY.LOT" is added.
  return out.substr(0, out.size() - tk::baseName(out).size()) + std::string(tk::baseName(target));
}

}  // namespace

int ImportCsvFile(const ImportRequest& request, tk::Platform& platform, std::ostream& out,
                  std::ostream& err) {
  tk::FileSystem& files = platform.fileSystem();
  std::string refused;
  const std::string target = OutputPath(files, request.in, request.out, request.force, refused);
  // An empty target is the sign of refusal, with the reason in refused.
  if (target.empty()) return Fail(err, request.out, refused);
  const std::optional<CsvImport> read = ReadCsvDraws(platform, request.in, request.options, err);
  if (!read) return 1;
  const CsvImport& import = *read;

  auto db = std::make_unique<LotteryDatabase>();
  StoreImport(import, *db);
  // The formatting is inside the try as well, so a failure there is also reported against the
  // output file.
  try {
    files.writeFileAtomically(target, FormatLotFile(*db));
  } catch (const std::exception& e) {
    return Fail(err, request.out, e.what());
  }
  out << ImportReport(import) << "wrote " << ShownName(request.out, target) << "\n";
  return 0;
}

int ExportCsvFile(const ExportRequest& request, tk::Platform& platform, std::ostream& out,
                  std::ostream& err) {
  tk::FileSystem& files = platform.fileSystem();
  std::string refused;
  const std::string target = OutputPath(files, request.in, request.out, request.force, refused);
  if (target.empty()) return Fail(err, request.out, refused);
  auto db = std::make_unique<LotteryDatabase>();
  // LoadLotFile has already printed the reason, so nothing is added here.
  if (LoadLotFile(files, request.in, *db, err) != 0) return 1;
  const CsvExport csv = FormatCsvFile(*db, platform.dateOrder(), request.dateOrder);
  // A problem that an option can settle comes with that option's name, which is added to the
  // message. The file is not written in either case.
  if (!csv.problem.empty()) {
    return Fail(err, request.in,
                csv.option.empty() ? csv.problem : csv.problem + "; say which with " + csv.option);
  }
  try {
    files.writeFileAtomically(target, csv.text);
  } catch (const std::exception& e) {
    return Fail(err, request.out, e.what());
  }
  out << "wrote " << ShownName(request.out, target) << ": " << GroupedNumber(db->recordCount)
      << (db->recordCount == 1 ? " draw" : " draws") << " of " << db->picksPerDraw << " numbers\n"
      << ExportNotes(csv, *db);
  return 0;
}

int CheckTicketFiles(const CheckRequest& request, tk::Platform& platform, std::ostream& out,
                     std::ostream& err) {
  tk::FileSystem& files = platform.fileSystem();
  auto db = std::make_unique<LotteryDatabase>();
  if (LoadLotFile(files, request.draws, *db, err) != 0) return 1;
  const std::string drawsPath = files.matchCase(request.draws);
  // Two names are kept: this one follows the user's spelling and is used in messages, while
  // ticketsPath follows the disk and is used for reading.
  const std::string ticketsName =
      request.tickets.empty() ? TicketsFileName(request.draws) : request.tickets;
  const std::string ticketsPath = request.tickets.empty()
                                      ? files.matchCase(TicketsFileName(drawsPath))
                                      : files.matchCase(request.tickets);
  // One order serves both the tickets and the stored draws, so their dates are read alike.
  const tk::DateOrder order = request.dateOrder.value_or(platform.dateOrder());
  std::string bytes;
  try {
    // Only the default file gets this message, as the user never named it. A file that was named
    // goes straight to readFile, and an exception from there supplies the reason.
    if (request.tickets.empty() && !files.exists(ticketsPath)) {
      return Fail(err, ticketsName, "no tickets file beside " + request.draws);
    }
    bytes = files.readFile(ticketsPath);
  } catch (const std::exception& e) {
    return Fail(err, ticketsName, e.what());
  }
  const TicketsRead read = ParseTicketsFile(bytes, order);
  if (!read.ok()) {
    return Fail(err, ticketsName, "line " + std::to_string(read.line) + ": " + read.problem);
  }
  out << CheckReport(read.tickets, read.prizes, DrawsByDate(*db, order));
  return 0;
}

}  // namespace numira
