// numira stats on a whole history: 7,400 draws of 6 from 49 read from CSV, every page and the
// audit with its simulated fair histories, printed (to memory).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/statistics_job.h"
#include "statistics/statistics_fixture.h"
#include "toolkit/platform/posix_platform.h"

namespace numira {
namespace {

// Two draws a week from 1 January 1982, the dates as ISO text.
std::string HistoryCsv(int draws) {
  std::string csv = "date,n1,n2,n3,n4,n5,n6\n";
  const test::Draws numbers = test::RandomDraws(6, 49, draws);
  for (int i = 0; i < draws; ++i) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", 1982 + i / 104, 1 + i / 8 % 12,
                  1 + 3 * (i % 8));
    csv += date;
    for (const int v : numbers[static_cast<size_t>(i)]) csv += "," + std::to_string(v);
    csv += "\n";
  }
  return csv;
}

void BM_StatsCommand7400Draws(benchmark::State& state) {
  char folder[] = "/tmp/numira-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(folder) + "/history.csv";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    const std::string csv = HistoryCsv(7400);
    std::fwrite(csv.data(), 1, csv.size(), f);
    std::fclose(f);
  }
  tk::PosixPlatform platform;
  StatisticsRequest request;
  request.in = path;
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (PrintStatisticsOfFile(request, platform, out, err) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
    benchmark::DoNotOptimize(out.str().size());
  }
  std::remove(path.c_str());
  std::remove(folder);
}
BENCHMARK(BM_StatsCommand7400Draws)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace numira
