#pragma once
// The audit of a draw history against a fair draw: every test a lottery audit runs, each with
// its statistic, the law its p-value comes from and the tail it judges, and one verdict over all
// of them by Holm's method. The tests that need simulated fair histories are filled in later,
// from an AuditSimulator, so that the page can show before they are done.
#include <cstdint>
#include <string>
#include <vector>

#include "statistics/draw_history.h"

namespace numira {

enum class AuditTestId {
  EqualFrequency,  // chi-square of the counts, corrected for drawing without replacement
  MostDrawn,       // some number's count at least the highest observed
  LeastDrawn,      // some number's count at most the lowest observed
  OddNumbers,      // odd numbers per draw against the hypergeometric law
  LowNumbers,      // low numbers per draw against the hypergeometric law
  Repeats,         // numbers repeated from the previous draw
  Gaps,            // absence lengths against the geometric law
  LongestAbsence,  // the longest absence of any number
  Pairs,           // how often each pair of numbers was drawn together
  SumMean,         // the mean of a draw's sum
  SumSpread,       // the spread of a draw's sum
  Consecutive,     // draws holding two consecutive numbers
  FirstHalf,       // equal frequency over the first half of the history
  SecondHalf,      // equal frequency over the second half
  HalvesChange,    // the change of the counts between the halves
};

// Which tail of its law a test judges: a statistic too high (Upper), too low (Lower, "more even
// than chance" for a chi-square) or either (Both, the two-sided p-value).
enum class Tail { Upper, Lower, Both };

// How the p-value was obtained.
enum class LawKind {
  Exact,        // the statistic's exact law under a fair draw
  Approximate,  // a named approximation of it (the law's text says which)
  Simulated,    // estimated from simulated fair histories, to a 95 % margin of 0.5 points
};

enum class TestState {
  Done,
  Pending,  // waits for the simulated fair histories
  LeftOut,  // not enough data or nothing to test; leftOutBecause says why
};

struct AuditTest {
  AuditTestId id = AuditTestId::EqualFrequency;
  std::string name;  // short, e.g. "Repeats from the previous draw"
  TestState state = TestState::LeftOut;
  std::string leftOutBecause;  // e.g. "each number expects fewer than 5 draws"
  double statistic = 0.0;      // in the test's own unit (see name and law)
  // What a fair draw gives on average, in the same unit (for the extremes the mean count,
  // for the longest absence the simulated histories' mean).
  double expected = 0.0;
  // The law named, e.g. "binomial, exact", "chi-square(48), large-sample law of the corrected
  // statistic", "4.5745 chi-square(48) + 0.8353 chi-square(1127), by numerical integration",
  // "simulated, 14000 fair histories".
  std::string law;
  LawKind kind = LawKind::Exact;
  int simulatedHistories = 0;  // for LawKind::Simulated
  double pLower = 1.0;         // P(statistic <= observed) under a fair draw
  double pUpper = 1.0;         // P(statistic >= observed) under a fair draw
  double pTwoSided = 1.0;      // min(1, 2 min(pLower, pUpper))
  Tail tail = Tail::Both;
  double p = 1.0;      // the p-value judged: pUpper, pLower or pTwoSided as tail says
  double holmP = 1.0;  // Holm-adjusted over every Done test of the audit
};

// The chance that D draws find one number made more likely (its chance of being in a draw times
// 1 + increase), by the equal-frequency test at the 5 % level as the audit judges it.
struct DetectionPower {
  double increase = 0.0;  // 0.2 for 20 % more likely
  double power = 0.0;
};

struct AuditVerdict {
  int testsJudged = 0;    // the Done tests in Holm's family
  bool pending = false;   // some test still waits for simulation; the verdict may change
  bool rejected = false;  // some Holm-adjusted p-value below 0.05
  double smallestHolmP = 1.0;
  AuditTestId decidingTest = AuditTestId::EqualFrequency;  // the one with smallestHolmP
};

struct Audit {
  LotteryShape shape;
  int drawsUsed = 0;             // the regular draws (k different numbers from 1 to N)
  std::vector<AuditTest> tests;  // in AuditTestId order, every test, left out ones too
  AuditVerdict verdict;
  std::vector<DetectionPower> power;  // for 20 % and 30 % more likely
  const AuditTest& test(AuditTestId id) const { return tests[static_cast<size_t>(id)]; }
};

inline constexpr double kAuditLevel = 0.05;

// Every test that needs no simulation; the simulated ones are Pending (or exact where the game
// allows, e.g. one number per draw). Holm's verdict over the Done ones.
Audit ComputeAudit(const DrawHistory& history);
Audit ComputeAudit(const LotteryDatabase& database);

// Fair histories of the audit's shape, simulated in slices (step) from a fixed seed, so that the
// screen can run them after showing the page and show progress. The histories come in blocks of
// kBlock, block b from its own engine seeded with seed + b, so the figures are the same on
// every machine and for any number of threads.
class AuditSimulator {
 public:
  // Simulates for the tests of audit that are Pending; done() at once when none is.
  explicit AuditSimulator(const Audit& audit, uint64_t seed = kDefaultSeed);

  static constexpr uint64_t kDefaultSeed = 0x6E756D697261ULL;

  static constexpr int kBlock = 250;

  // Simulates at least histories more fair histories (whole blocks, none once done()), on up
  // to threads threads; returns how many it did. A block of 6/49 histories of 1,000 draws
  // takes a few milliseconds.
  int step(int histories, int threads = 1);
  double progress() const;  // 0 to 1, never going back
  bool done() const;
  int histories() const { return done_; }

  // Fills the Pending tests of audit with the figures so far (anytime) and recomputes the
  // verdict; the tests stay Pending until done().
  void apply(Audit& audit) const;

 private:
  struct Block;
  void runBlock(int64_t index, Block& block) const;

  // The chance of one event (say "the highest count is at least m") estimated from its share
  // of the histories with a control variate: how many numbers (or absences) pass the same
  // bar, whose mean is known exactly. The two are closely correlated, so the estimate needs
  // several times fewer histories than the plain share for the same margin.
  struct ControlledChance {
    double controlMean = 0.0;  // exact
    double fixed = -1.0;       // the chance when it is certain (1) or impossible (0)
    double events = 0.0;
    double controls = 0.0;
    double controlSquares = 0.0;
    double crossed = 0.0;  // sum of event times control
    void add(bool event, int control);
    double estimate(int histories) const;
    double margin(int histories) const;  // of a 95 % interval
  };
  enum Event {
    kMostAtLeast,
    kMostAbove,
    kLeastAtMost,
    kLeastBelow,
    kLongestAtLeast,
    kLongestAbove,
    kEvents
  };

  int needed() const;  // the histories the figures so far call for

  LotteryShape shape_;
  int observedMost_ = 0;
  int observedLeast_ = 0;
  int observedLongest_ = 0;
  bool wanted_ = false;
  int done_ = 0;
  double longestSum_ = 0.0;
  double progress_ = 0.0;
  uint64_t seed_ = 0;
  ControlledChance chances_[kEvents];
};

// Holm's adjustment over the Done tests and the verdict, after a test's figures changed.
void UpdateVerdict(Audit& audit);

// Holm's step-down adjustment of p-values, in their own order.
std::vector<double> HolmAdjusted(const std::vector<double>& pValues);

// "About one history in N looks like this": N = 1 / p, to the nearest whole number below 100
// and to two significant digits from 100 on; 1 for p >= 1, 0 for p <= 0 (no such N).
int64_t OneInHowMany(double p);

// The yardstick of "draws since last drawn": the chance that a given number is absent from this
// many draws in a row or more, (1 - k / N)^draws.
double AbsenceChance(const LotteryShape& shape, int draws);

}  // namespace numira
