/*
 * Prints the statistics of a .LOT database or a CSV history as paged text. Both inputs become a
 * list of Era values, a single one for a .LOT, and then take the same path: choose the eras,
 * compute counts, patterns and audit, collect the sections, lay out the pages. Printing to out
 * starts only when all chosen eras are computed. The import's report goes to err, which keeps it
 * out of the printout.
 */
#include "app/statistics_job.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "app/job_support.h"
#include "core/lot_file.h"
#include "csv/csv_files.h"
#include "csv/csv_import.h"
#include "csv/csv_report.h"
#include "csv/csv_report_text.h"
#include "statistics/audit.h"
#include "statistics/count_statistics.h"
#include "statistics/draw_history.h"
#include "statistics/pattern_statistics.h"
#include "statistics/statistics_printout.h"
#include "statistics/statistics_texts.h"
#include "toolkit/text/cp437.h"
#include "toolkit/text/dates.h"

namespace numira {
namespace {

// One game era of the file: its draws and what the pages say of them.
struct Era {
  DrawHistory history;
  HistoryLabel label;
};

std::vector<Era> ErasOfImport(const CsvImport& import) {
  std::vector<Era> eras;
  for (size_t e = 0; e < import.eraStarts.size(); ++e) {
    // eraStarts holds the index of each era's first draw, and an era ends where the next begins.
    // With starts 0 and 4400 and 7400 draws, the eras are 0 to 4399 and 4400 to 7399. An era must
    // hold at least one draw, since the label reads its first and last.
    const size_t first = import.eraStarts[e];
    const size_t end =
        e + 1 < import.eraStarts.size() ? import.eraStarts[e + 1] : import.draws.size();
    // An era's highest number is taken from its own draws, so an older game is not measured by the
    // range of a later one.
    int highest = 0;
    for (size_t i = first; i < end; ++i) {
      for (int p = 0; p < import.picksPerDraw; ++p) {
        highest = std::max<int>(highest, import.draws[i].numbers[static_cast<size_t>(p)]);
      }
    }
    // The latest era is the one the highest number given on the command line is about.
    if (e + 1 == import.eraStarts.size()) highest = std::max(highest, import.highestNumber);
    Era era;
    LotteryShape& shape = era.history.shape;
    // The last value records whether the picks fit the range: 6 of 49 do, 0 picks or 6 of 5 do
    // not. ReadDraw gets this shape, so it is filled before the draws are read.
    shape = {static_cast<int>(end - first), import.picksPerDraw, highest,
             import.picksPerDraw >= 1 && import.picksPerDraw <= highest};
    era.history.draws.reserve(end - first);
    for (size_t i = first; i < end; ++i) {
      DrawRecord record;
      for (int p = 0; p < import.picksPerDraw; ++p) {
        // The record's numbers are filled from index 1, while the import counts from 0.
        record.numbers[static_cast<size_t>(p) + 1] =
            import.draws[i].numbers[static_cast<size_t>(p)];
      }
      era.history.draws.push_back(ReadDraw(record, shape));
    }
    era.label = {import.title, tk::formatDate(import.draws[first].date, import.datePattern),
                 tk::formatDate(import.draws[end - 1].date, import.datePattern)};
    eras.push_back(std::move(era));
  }
  return eras;
}

// "2 game eras: 1 to 49 from 06-12-1982 (4,400 draws), 1 to 59 from 09-19-2015 (3,000 draws)".
std::string ErasLine(const std::vector<Era>& eras) {
  std::string text = GroupedNumber(static_cast<int64_t>(eras.size())) + " game eras:";
  for (size_t e = 0; e < eras.size(); ++e) {
    text += (e == 0 ? " " : ", ") + std::string("1 to ") +
            std::to_string(eras[e].history.shape.highest) + " from " + eras[e].label.firstDate +
            " (" + GroupedNumber(eras[e].history.shape.draws) +
            (eras[e].history.shape.draws == 1 ? " draw)" : " draws)");
  }
  return text + "; each is shown on its own (--era N shows one)";
}

// Every test of the audit, the simulated ones run to the end on the machine's processors (the
// figures are the same for any number of them).
Audit CompleteAudit(const DrawHistory& history) {
  Audit audit = ComputeAudit(history);
  AuditSimulator simulator(audit);
  // hardware_concurrency() may return 0 when the count is unknown, which becomes 1 thread; 16
  // processors are held to 8. Each step is sized to match, one kBlock per thread.
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  while (!simulator.done()) simulator.step(AuditSimulator::kBlock * threads, threads);
  simulator.apply(audit);
  return audit;
}

}  // namespace

int PrintStatisticsOfFile(const StatisticsRequest& request, tk::Platform& platform,
                          std::ostream& out, std::ostream& err) {
  tk::FileSystem& files = platform.fileSystem();
  std::vector<Era> eras;
  if (HasExtension(request.in, ".CSV")) {
    CsvImportOptions options = request.options;
    // Keeps the draws from before a change of the rules, which become eras of their own here.
    options.keepEveryDraw = true;
    const std::optional<CsvImport> read = ReadCsvDraws(platform, request.in, options, err);
    if (!read) return 1;
    const CsvImport& import = *read;
    eras = ErasOfImport(import);
    // What was read, kept and skipped, as the import reports it; the eras are named below.
    CsvImport reported = import;
    reported.gameChange.reset();
    err << ImportReport(reported);
    if (eras.size() > 1) err << ErasLine(eras) << "\n";
  } else {
    auto db = std::make_unique<LotteryDatabase>();
    if (LoadLotFile(files, request.in, *db, err) != 0) return 1;
    if (db->recordCount < 1) return Fail(err, request.in, "holds no draws");
    eras.push_back(Era{HistoryOf(*db), LabelOf(*db)});
  }

  // A half-open range of indices covering all eras unless one is chosen: --era 2 of 3 gives first
  // 1 and last 2.
  size_t first = 0;
  size_t last = eras.size();
  if (request.era) {
    const int count = static_cast<int>(eras.size());
    // Tested before 1 is subtracted, so the index can neither wrap below zero nor pass the end.
    if (*request.era < 1 || *request.era > count) {
      return Fail(
          err, request.in,
          "--era " + std::to_string(*request.era) + ": the file holds " +
              (count == 1 ? std::string("one game era") : std::to_string(count) + " game eras") +
              (count == 1 ? " (--era 1)" : " (--era 1 to " + std::to_string(count) + ")"));
    }
    first = static_cast<size_t>(*request.era) - 1;
    last = first + 1;
  }

  std::vector<ReportSection> report;
  for (size_t e = first; e < last; ++e) {
    const Era& era = eras[e];
    std::vector<ReportSection> sections;
    try {
      sections =
          StatisticsReport(era.label, ComputeCountStatistics(era.history),
                           ComputePatternStatistics(era.history), CompleteAudit(era.history));
    } catch (const std::exception& failure) {
      // Nothing printed: half an audit would pass for a whole one.
      return Fail(err, request.in, std::string("cannot compute the statistics: ") + failure.what());
    }
    for (ReportSection& section : sections) {
      // Compares with all eras of the file, not only those shown, so --era 2 of 3 still prints
      // "(game era 2 of 3)".
      if (eras.size() > 1) {
        section.heading +=
            " (game era " + std::to_string(e + 1) + " of " + std::to_string(eras.size()) + ")";
      }
      report.push_back(std::move(section));
    }
  }
  // Only the date pattern is used from these, for a .LOT as well as a .csv.
  const CsvImportOptions defaults = ImportOptionsFor(request.in, platform.dateOrder());
  // The name is converted to CP437 like the rest of the page text, because each finished line is
  // turned back into UTF-8 below.
  const PrintoutHeading heading{tk::utf8ToCp437(request.in),
                                tk::formatDate(platform.today(), defaults.datePattern)};
  bool firstPage = true;
  for (const std::vector<std::string>& page :
       PrintoutPages(report, heading, kPrintedLinesPerPage)) {
    // A form feed separates pages, with none before the first or after the last.
    if (!firstPage) out << '\f';
    firstPage = false;
    for (const std::string& line : page) out << tk::cp437ToUtf8(line) << '\n';
  }
  return 0;
}

}  // namespace numira
