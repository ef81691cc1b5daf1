#include <algorithm>
#include <cmath>

#include "statistics/audit.h"

namespace numira {

namespace {

// Histories enough for a 95 % margin of 0.5 percentage points on a simulated chance c:
// 1.96² c (1 - c) / 0.005², between these bounds (the upper one meets the margin for any c).
constexpr int kFewestHistories = 2000;
constexpr int kMostHistories = 40000;

int HistoriesFor(double chance) {
  const double needed = 1.96 * 1.96 * chance * (1.0 - chance) / (0.005 * 0.005);
  return std::clamp(static_cast<int>(std::ceil(needed)), kFewestHistories, kMostHistories);
}

// The share of simulated values at least (at most) the observed one, counting the observed
// history itself among them: (1 + r) / (1 + S), a valid p-value for any S.
struct Shares {
  double atMost = 1.0;
  double atLeast = 1.0;
};

Shares SharesOf(const std::vector<int>& histogram, int observed, int histories) {
  long atMost = 0;
  long atLeast = 0;
  for (size_t v = 0; v < histogram.size(); ++v) {
    if (static_cast<int>(v) <= observed) atMost += histogram[v];
    if (static_cast<int>(v) >= observed) atLeast += histogram[v];
  }
  return {(1.0 + static_cast<double>(atMost)) / (1.0 + histories),
          (1.0 + static_cast<double>(atLeast)) / (1.0 + histories)};
}

}  // namespace

AuditSimulator::AuditSimulator(const Audit& audit, uint64_t seed)
    : shape_(audit.shape),
      engine_(seed),
      generator_(std::max(audit.shape.picks, 1), std::max(audit.shape.highest, 1)) {
  shape_.draws = audit.drawsUsed;
  observedMost_ = static_cast<int>(audit.test(AuditTestId::MostDrawn).statistic);
  observedLeast_ = static_cast<int>(audit.test(AuditTestId::LeastDrawn).statistic);
  observedLongest_ = static_cast<int>(audit.test(AuditTestId::LongestAbsence).statistic);
  for (const AuditTest& t : audit.tests)
    if (t.state == TestState::Pending) wanted_ = true;
  const size_t values = static_cast<size_t>(shape_.draws) + 1;
  mostHistogram_.assign(values, 0);
  leastHistogram_.assign(values, 0);
  longestHistogram_.assign(values, 0);
}

int AuditSimulator::needed() const {
  if (!wanted_) return 0;
  if (done_ < kFewestHistories) return kFewestHistories;
  const Shares most = SharesOf(mostHistogram_, observedMost_, done_);
  const Shares least = SharesOf(leastHistogram_, observedLeast_, done_);
  const Shares longest = SharesOf(longestHistogram_, observedLongest_, done_);
  return std::max({HistoriesFor(most.atLeast), HistoriesFor(least.atMost),
                   HistoriesFor(longest.atMost), HistoriesFor(longest.atLeast)});
}

bool AuditSimulator::done() const {
  return done_ >= needed();
}

double AuditSimulator::progress() const {
  const int target = needed();
  return target == 0 ? 1.0 : std::min(1.0, static_cast<double>(done_) / target);
}

int AuditSimulator::step(int histories) {
  const int d = shape_.draws;
  const int k = shape_.picks;
  const int n = shape_.highest;
  int ran = 0;
  int target = needed();
  while (ran < histories && done_ < target) {
    std::array<int, kMaxNumber + 1> counts{};
    std::array<int, kMaxNumber + 1> last{};
    int longest = 0;
    for (int r = 1; r <= d; ++r) {
      const std::array<int8_t, kMaxNumber>& drawn = generator_.next(engine_);
      for (int j = 0; j < k; ++j) {
        const int v = drawn[j];
        ++counts[v];
        longest = std::max(longest, r - last[v] - 1);
        last[v] = r;
      }
    }
    int most = 0;
    int least = d;
    for (int v = 1; v <= n; ++v) {
      most = std::max(most, counts[v]);
      least = std::min(least, counts[v]);
      longest = std::max(longest, d - last[v]);
    }
    ++mostHistogram_[most];
    ++leastHistogram_[least];
    ++longestHistogram_[longest];
    ++done_;
    ++ran;
    if (done_ % 500 == 0 || done_ == kFewestHistories) target = needed();
  }
  return ran;
}

void AuditSimulator::apply(Audit& audit) const {
  if (!wanted_ || done_ == 0) return;
  const auto fill = [&](AuditTestId id, const std::vector<int>& histogram, int observed) {
    AuditTest& t = audit.tests[static_cast<size_t>(id)];
    if (t.kind != LawKind::Simulated || t.state == TestState::LeftOut) return;
    const Shares s = SharesOf(histogram, observed, done_);
    t.pLower = s.atMost;
    t.pUpper = s.atLeast;
    t.pTwoSided = std::min(1.0, 2.0 * std::min(t.pLower, t.pUpper));
    t.p = t.tail == Tail::Upper ? t.pUpper : t.tail == Tail::Lower ? t.pLower : t.pTwoSided;
    t.simulatedHistories = done_;
    t.law = "simulated, " + std::to_string(done_) + " fair histories";
    t.state = done() ? TestState::Done : TestState::Pending;
  };
  fill(AuditTestId::MostDrawn, mostHistogram_, observedMost_);
  fill(AuditTestId::LeastDrawn, leastHistogram_, observedLeast_);
  fill(AuditTestId::LongestAbsence, longestHistogram_, observedLongest_);
  double sum = 0.0;
  for (size_t v = 0; v < longestHistogram_.size(); ++v)
    sum += static_cast<double>(v) * longestHistogram_[v];
  audit.tests[static_cast<size_t>(AuditTestId::LongestAbsence)].expected = sum / done_;
  UpdateVerdict(audit);
}

}  // namespace numira
