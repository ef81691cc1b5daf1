#include "app/wheel_job.h"

#include <algorithm>
#include <ostream>

#include "wheel/wheel_report.h"
#include "wheel/wheel_search.h"

namespace numira {

namespace {

// Steps between looks at the clock: well under a millisecond of a cover's search, a few of a
// large lotto design's.
constexpr uint64_t kSlice = 50;

}  // namespace

int MakeWheel(const WheelJob& job, tk::Platform& platform, std::ostream& out, std::ostream& err) {
  const wheel::ParsedPool pool = wheel::ParsePool(job.pool, job.highest);
  if (!pool.error.empty()) {
    err << "numira: --pool: " << pool.error << "\n";
    return 1;
  }
  const wheel::WheelRequest request{pool.numbers, job.picks, job.guarantee, job.drawn};
  if (const std::string problem = wheel::RequestProblem(request, job.highest); !problem.empty()) {
    err << "numira: " << problem << "\n";
    return 1;
  }
  const int64_t start = platform.steadyMilliseconds();
  const auto budget = static_cast<int64_t>(job.seconds * 1000);
  wheel::WheelSearch search(request, job.seed);
  for (;;) {
    uint64_t slice = kSlice;
    if (job.steps != 0) slice = std::min(slice, job.steps - search.steps());
    if (slice == 0 || !search.run(slice)) break;
    if (job.steps == 0 && platform.steadyMilliseconds() - start >= budget) break;
  }
  // Out of time while the first wheel was still being built: its rest at random.
  search.build(true);
  const wheel::WheelReport report =
      wheel::MakeReport(request, job.highest, search.bestTickets(), std::nullopt);
  if (!report.proof.proved) {
    err << "numira: the wheel failed its proof; nothing printed\n";
    return 1;
  }
  for (const auto& ticket : report.tickets) out << wheel::TicketText(ticket) << "\n";
  for (const std::string& line : wheel::SummaryLines(report)) err << line.substr(1) << "\n";
  return 0;
}

}  // namespace numira
