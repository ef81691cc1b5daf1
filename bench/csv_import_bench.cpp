// Reading a 3,000-row draw history from CSV, and writing a database out as CSV, in memory.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/lot_file.h"
#include "csv/csv_export.h"
#include "csv/csv_import.h"
#include "support/draw_history.h"

namespace numira {
namespace {

// An operator's download: draw number, day-first date, six numbers, a bonus and the jackpot,
// newest first.
std::string ThreeThousandRows() {
  const auto history = test::MakeHistory(3000, 7, 49);
  std::string csv = "Draw;Date;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6;Bonus;Jackpot\r\n";
  for (size_t i = history.size(); i-- > 0;) {
    csv += std::to_string(i + 1) + ";" + tk::formatDate(history[i].date, "DD-MM-YYYY");
    for (const int n : history[i].numbers) csv += ";" + std::to_string(n);
    csv += ";\"1.250.000,00\"\r\n";
  }
  return csv;
}

CsvImportOptions Options() {
  CsvImportOptions options;
  options.fileTitle = "bench";
  options.datePattern = "MM-DD-YYYY";
  return options;
}

// Reads the text again and again, counting its bytes.
void ImportAgainAndAgain(benchmark::State& state, const std::string& csv) {
  const CsvImportOptions options = Options();
  if (ImportCsv(csv, options).problem) state.SkipWithError("the history does not import");
  for (auto _ : state) {
    CsvImport import = ImportCsv(csv, options);
    benchmark::DoNotOptimize(import);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(csv.size()));
}

void BM_ImportCsv3000(benchmark::State& state) {
  ImportAgainAndAgain(state, ThreeThousandRows());
}
BENCHMARK(BM_ImportCsv3000)->Unit(benchmark::kMicrosecond);

// The plainest layout, as the export writes it: date,n1,...,n6.
void BM_ImportPlainCsv3000(benchmark::State& state) {
  ImportAgainAndAgain(state, test::HistoryCsv(test::MakeHistory(3000, 6, 49)));
}
BENCHMARK(BM_ImportPlainCsv3000)->Unit(benchmark::kMicrosecond);

// What numira import does between reading the file and writing it: import, store, format.
void BM_ImportCsv3000ToLot(benchmark::State& state) {
  const std::string csv = ThreeThousandRows();
  const CsvImportOptions options = Options();
  auto db = std::make_unique<LotteryDatabase>();
  for (auto _ : state) {
    StoreImport(ImportCsv(csv, options), *db);
    std::string lot = FormatLotFile(*db);
    benchmark::DoNotOptimize(lot);
  }
}
BENCHMARK(BM_ImportCsv3000ToLot)->Unit(benchmark::kMicrosecond);

void BM_ExportCsv1000(benchmark::State& state) {
  auto db = std::make_unique<LotteryDatabase>();
  StoreImport(ImportCsv(ThreeThousandRows(), Options()), *db);
  for (auto _ : state) {
    CsvExport csv = FormatCsvFile(*db, tk::DateOrder::MonthDayYear);
    benchmark::DoNotOptimize(csv);
  }
}
BENCHMARK(BM_ExportCsv1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace numira
