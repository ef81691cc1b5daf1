#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "statistics/audit.h"
#include "statistics/distributions.h"
#include "statistics/fair_draw_generator.h"

namespace numira {

namespace {

// Histories enough for a 95 % margin of 0.5 percentage points on every simulated chance, at
// least the first bound (so that the margin is itself well estimated), at most the second.
constexpr int kFewestHistories = 2000;
constexpr int kMostHistories = 100000;
constexpr int kFirstEstimate = 2 * AuditSimulator::kBlock;
constexpr double kMargin = 0.005;

// The expected number of maximal runs of at least length draws in a row without a given
// number: the first run, or one starting after a draw that held it.
double RunsAtLeast(int draws, double p, int length) {
  return std::pow(1.0 - p, length) * (1.0 + (draws - length) * p);
}

}  // namespace

void AuditSimulator::ControlledChance::add(bool event, int control) {
  const double e = event ? 1.0 : 0.0;
  events += e;
  controls += control;
  controlSquares += static_cast<double>(control) * control;
  crossed += e * control;
}

double AuditSimulator::ControlledChance::estimate(int histories) const {
  if (fixed >= 0.0) return fixed;
  const double n = histories;
  const double meanEvent = events / n;
  const double meanControl = controls / n;
  const double varControl = controlSquares / n - meanControl * meanControl;
  const double cov = crossed / n - meanEvent * meanControl;
  // Never seen: the control's mean bounds the chance (the event needs a control of 1 or more),
  // as does the 95 % bound 3 / n of an event not seen in n histories.
  if (events == 0.0) return std::min(controlMean, 3.0 / n);
  const double slope = varControl > 0.0 ? cov / varControl : 0.0;
  return std::clamp(meanEvent - slope * (meanControl - controlMean), 0.0, 1.0);
}

double AuditSimulator::ControlledChance::margin(int histories) const {
  if (fixed >= 0.0 || histories < 2) return fixed >= 0.0 ? 0.0 : 1.0;
  const double n = histories;
  const double meanEvent = events / n;
  const double meanControl = controls / n;
  const double varEvent = meanEvent - meanEvent * meanEvent;
  const double varControl = controlSquares / n - meanControl * meanControl;
  const double cov = crossed / n - meanEvent * meanControl;
  const double residual =
      varControl > 0.0 ? std::max(0.0, varEvent - cov * cov / varControl) : varEvent;
  // A history count too small to see a rare event: the margin of one event in n histories.
  return 1.96 * std::sqrt(std::max(residual, 1.0 / n) / n);
}

// What one block of histories adds up: sums of whole numbers, so adding blocks in any order
// gives the same figures.
struct AuditSimulator::Block {
  ControlledChance chances[kEvents];
  double longestSum = 0.0;
};

AuditSimulator::AuditSimulator(const Audit& audit, uint64_t seed)
    : shape_(audit.shape), seed_(seed) {
  shape_.draws = audit.drawsUsed;
  observedMost_ = static_cast<int>(audit.test(AuditTestId::MostDrawn).statistic);
  observedLeast_ = static_cast<int>(audit.test(AuditTestId::LeastDrawn).statistic);
  observedLongest_ = static_cast<int>(audit.test(AuditTestId::LongestAbsence).statistic);
  for (const AuditTest& t : audit.tests)
    if (t.state == TestState::Pending) wanted_ = true;
  if (!wanted_) return;
  const int d = shape_.draws;
  const int n = shape_.highest;
  const double p = static_cast<double>(shape_.picks) / n;
  // Each count is Binomial(D, k / N): the expected number of numbers passing each bar.
  const auto atLeast = [&](int m) { return n * BinomialAtLeast(d, p, m); };
  const auto atMost = [&](int m) { return n * BinomialAtMost(d, p, m); };
  chances_[kMostAtLeast].controlMean = atLeast(observedMost_);
  chances_[kMostAbove].controlMean = atLeast(observedMost_ + 1);
  chances_[kLeastAtMost].controlMean = atMost(observedLeast_);
  chances_[kLeastBelow].controlMean = atMost(observedLeast_ - 1);
  const auto runs = [&](ControlledChance& c, int length) {
    if (length <= 0)
      c.fixed = 1.0;
    else if (length > d)
      c.fixed = 0.0;
    else
      c.controlMean = n * RunsAtLeast(d, p, length);
  };
  runs(chances_[kLongestAtLeast], observedLongest_);
  runs(chances_[kLongestAbove], observedLongest_ + 1);
}

int AuditSimulator::needed() const {
  if (!wanted_) return 0;
  // Until the margins can be estimated, the most that may be needed: so progress only moves on.
  if (done_ < kFirstEstimate) return kMostHistories;
  // The margin falls as 1 / sqrt(histories): scale the histories so far to the wanted margin.
  double worst = 0.0;
  for (const Event e : {kMostAtLeast, kLeastAtMost, kLongestAtLeast, kLongestAbove})
    worst = std::max(worst, chances_[e].margin(done_));
  const double scale = worst / kMargin;
  const double wanted = std::ceil(done_ * scale * scale);
  return static_cast<int>(std::clamp(wanted, static_cast<double>(kFewestHistories),
                                     static_cast<double>(kMostHistories)));
}

bool AuditSimulator::done() const {
  return done_ >= needed();
}

double AuditSimulator::progress() const {
  return done() ? 1.0 : progress_;
}

void AuditSimulator::runBlock(int64_t index, Block& block) const {
  const int d = shape_.draws;
  const int n = shape_.highest;
  const int bar = observedLongest_;
  std::mt19937_64 engine(seed_ + static_cast<uint64_t>(index));
  FairDrawGenerator generator(shape_.picks, n);
  for (int h = 0; h < kBlock; ++h) {
    std::array<int, kMaxNumber + 1> counts{};
    std::array<int, kMaxNumber + 1> last{};
    int longest = 0;
    int runsAtBar = 0;     // maximal absences of at least bar draws
    int runsAboveBar = 0;  // of more than bar draws
    const auto absence = [&](int length) {
      longest = std::max(longest, length);
      runsAtBar += length >= bar;
      runsAboveBar += length > bar;
    };
    for (int r = 1; r <= d; ++r) {
      for (uint64_t bits = generator.nextMask(engine); bits != 0; bits &= bits - 1) {
        const int v = std::countr_zero(bits);
        ++counts[v];
        absence(r - last[v] - 1);
        last[v] = r;
      }
    }
    int most = 0;
    int least = d;
    int atMost = 0;
    int above = 0;
    int atLeast = 0;
    int below = 0;
    for (int v = 1; v <= n; ++v) {
      const int c = counts[v];
      most = std::max(most, c);
      least = std::min(least, c);
      atLeast += c >= observedMost_;
      above += c > observedMost_;
      atMost += c <= observedLeast_;
      below += c < observedLeast_;
      absence(d - last[v]);
    }
    block.chances[kMostAtLeast].add(most >= observedMost_, atLeast);
    block.chances[kMostAbove].add(most > observedMost_, above);
    block.chances[kLeastAtMost].add(least <= observedLeast_, atMost);
    block.chances[kLeastBelow].add(least < observedLeast_, below);
    block.chances[kLongestAtLeast].add(longest >= bar, runsAtBar);
    block.chances[kLongestAbove].add(longest > bar, runsAboveBar);
    block.longestSum += longest;
  }
}

int AuditSimulator::step(int histories, int threads) {
  int ran = 0;
  threads = std::max(threads, 1);
  while (ran < histories) {
    const int target = needed();
    if (done_ >= target) break;
    const int blocks = std::min(
        {threads, (target - done_ + kBlock - 1) / kBlock, (histories - ran + kBlock - 1) / kBlock});
    std::vector<Block> results(static_cast<size_t>(blocks));
    const int64_t first = done_ / kBlock;
    if (blocks == 1) {
      runBlock(first, results[0]);
    } else {
      std::vector<std::thread> workers;
      for (int b = 0; b < blocks; ++b)
        workers.emplace_back([this, &results, first, b] { runBlock(first + b, results[b]); });
      for (std::thread& w : workers) w.join();
    }
    for (const Block& block : results) {
      for (int e = 0; e < kEvents; ++e) {
        ControlledChance& c = chances_[e];
        c.events += block.chances[e].events;
        c.controls += block.chances[e].controls;
        c.controlSquares += block.chances[e].controlSquares;
        c.crossed += block.chances[e].crossed;
      }
      longestSum_ += block.longestSum;
      done_ += kBlock;
      ran += kBlock;
    }
    // The share done of what the figures now call for, never shown going back.
    progress_ = std::max(progress_, std::min(1.0, static_cast<double>(done_) / needed()));
  }
  return ran;
}

void AuditSimulator::apply(Audit& audit) const {
  if (!wanted_ || done_ == 0) return;
  const auto fill = [&](AuditTestId id, double lower, double upper) {
    AuditTest& t = audit.tests[static_cast<size_t>(id)];
    if (t.kind != LawKind::Simulated || t.state == TestState::LeftOut) return;
    t.pLower = lower;
    t.pUpper = upper;
    t.pTwoSided = std::min(1.0, 2.0 * std::min(t.pLower, t.pUpper));
    t.p = t.tail == Tail::Upper ? t.pUpper : t.tail == Tail::Lower ? t.pLower : t.pTwoSided;
    t.simulatedHistories = done_;
    t.law = "simulated, " + std::to_string(done_) + " fair histories";
    t.state = done() ? TestState::Done : TestState::Pending;
  };
  const auto chance = [&](Event e) { return chances_[e].estimate(done_); };
  fill(AuditTestId::MostDrawn, 1.0 - chance(kMostAbove), chance(kMostAtLeast));
  fill(AuditTestId::LeastDrawn, chance(kLeastAtMost), 1.0 - chance(kLeastBelow));
  fill(AuditTestId::LongestAbsence, 1.0 - chance(kLongestAbove), chance(kLongestAtLeast));
  audit.tests[static_cast<size_t>(AuditTestId::LongestAbsence)].expected = longestSum_ / done_;
  UpdateVerdict(audit);
}

}  // namespace numira
