/*
 * Judges whether a lottery's draw history looks fair, by comparing counts taken from it with the
 * laws they would follow under random k-of-N draws. One pass over the regular draws' bit masks
 * gathers the tallies that the tests then share. A test ends Done with its tail chances, LeftOut
 * with a reason, or Pending when its law is left to simulation. The halves must be tested before
 * their change, which reads their states. UpdateVerdict comes last, since its correction for
 * multiple testing needs the p-values of the tests that are Done.
 */
#include "statistics/audit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "statistics/absence_law.h"
#include "statistics/detection_power.h"
#include "statistics/distributions.h"
#include "statistics/extreme_counts.h"
#include "statistics/pair_law.h"
#include "statistics/pattern_statistics.h"
#include "statistics/repeat_law.h"
#include "toolkit/text/number_format.h"

// Boost.Math includes <iostream>: the standard streams without their initialiser come first.
// clang-format off
#include "core/standard_streams.h"
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
// clang-format on

namespace numira {

namespace {

using boost::math::cdf;
using boost::math::complement;

// ComputeAudit casts a name's position to AuditTestId, so the order here must follow that enum.
constexpr const char* kNames[] = {
    "Equal frequency",
    "Most drawn number",
    "Least drawn number",
    "Odd numbers per draw",
    "Low numbers per draw",
    "Repeats from the previous draw",
    "Absence lengths",
    "Longest absence",
    "Pairs drawn together",
    "Mean of a draw's sum",
    "Spread of a draw's sum",
    "Draws with consecutive numbers",
    "Equal frequency, first half",
    "Equal frequency, second half",
    "Change between the halves",
};
constexpr int kTestCount = static_cast<int>(std::size(kNames));

// A whole number of degrees of freedom prints without decimals, as in chi-square(48); a fitted one
// keeps a single decimal.
std::string ChiSquareName(double df) {
  return "chi-square(" + tk::formatNumber(df, df == std::floor(df) ? "0" : "0.0") + ")";
}

// Reads t.tail to choose p, so the tail must be set before this runs. For discrete laws both tails
// include the observed value and may sum to more than 1, hence the cap on the doubled smaller
// tail: 0.03 and 0.98 give a two-sided 0.06.
void SetTails(AuditTest& t, double lower, double upper) {
  t.state = TestState::Done;
  t.pLower = std::clamp(lower, 0.0, 1.0);
  t.pUpper = std::clamp(upper, 0.0, 1.0);
  t.pTwoSided = std::min(1.0, 2.0 * std::min(t.pLower, t.pUpper));
  t.p = t.tail == Tail::Upper ? t.pUpper : t.tail == Tail::Lower ? t.pLower : t.pTwoSided;
}

// Leaves the chances untouched; UpdateVerdict passes over the test because of its state.
void LeaveOut(AuditTest& t, std::string reason) {
  t.state = TestState::LeftOut;
  t.leftOutBecause = std::move(reason);
}

// In double: the tails need no more digits than a double holds.
using Fast = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

void ChiSquareTails(AuditTest& t, double x, double df) {
  const boost::math::chi_squared_distribution<double, Fast> law(df);
  // A chi-square law has nothing below 0, so a statistic of 0 gets lower tail 0 and upper tail 1.
  // On a two-sided test that is p = 0: counts that agree too well are as suspicious as counts that
  // differ too much.
  if (!(x > 0.0)) {
    SetTails(t, 0.0, 1.0);
    return;
  }
  SetTails(t, cdf(law, x), cdf(complement(law, x)));
}

std::string DrawsNeeded(long draws) {
  return draws == 1 ? "1 draw" : std::to_string(draws) + " draws";
}

// The corrected chi-square of counts over draws k-of-N draws (E = D k / N > 0).
double CorrectedChiSquare(const std::array<int, kMaxNumber + 1>& counts, int draws, int k, int n) {
  const double expected = static_cast<double>(draws) * k / n;
  double sum = 0.0;
  for (int v = 1; v <= n; ++v) sum += (counts[v] - expected) * (counts[v] - expected);
  // Numbers within one draw are distinct, so their counts vary less than independent ones and the
  // plain sum averages N - k. The factor restores the mean N - 1 of the chi-square law; for 6 of
  // 49 it is 48/43, about 1.116. It needs k < N, which EqualFrequency checks first.
  return sum / expected * (n - 1) / (n - k);
}

void EqualFrequency(AuditTest& t, const std::array<int, kMaxNumber + 1>& counts, int draws,
                    const LotteryShape& shape, const char* part) {
  const int k = shape.picks;
  const int n = shape.highest;
  t.expected = n - 1;
  t.law = ChiSquareName(n - 1) + ", large-sample law of the corrected statistic";
  t.kind = LawKind::Approximate;
  if (k == n) return LeaveOut(t, "every draw holds every number");
  // Compares D k / N with the least expected count after multiplying by N, so whole numbers decide
  // and no rounding enters.
  if (static_cast<long>(draws) * k < static_cast<long>(kLeastExpected) * n) {
    // Division rounded up: with a least count of 5, 6 of 49 needs (245 + 5) / 6 = 41 draws. For a
    // half this counts the draws of that half, not of the history.
    const long needed = (static_cast<long>(kLeastExpected) * n + k - 1) / k;
    return LeaveOut(t, std::string("each number expects fewer than 5 draws") + part + " (" +
                           DrawsNeeded(needed) + " needed)");
  }
  t.statistic = CorrectedChiSquare(counts, draws, k, n);
  ChiSquareTails(t, t.statistic, n - 1);
}

// The pooled cells' chi-square of a PatternTest, judged on both tails.
void PooledTest(AuditTest& t, PatternTest& cells, const char* what) {
  // Must run first: the status, statistic, degrees of freedom and group count read below are its
  // results.
  TestPooledCells(cells);
  t.kind = LawKind::Approximate;
  if (cells.status == PatternTestStatus::NothingToTest)
    return LeaveOut(t, std::string("every fair draw has the same ") + what);
  if (cells.status == PatternTestStatus::TooFewDraws)
    return LeaveOut(t, "fewer than two groups of cells expecting 5 each");
  t.statistic = cells.chiSquare;
  t.expected = cells.degreesOfFreedom;
  t.law = ChiSquareName(cells.degreesOfFreedom) + " over " + std::to_string(cells.groups) +
          " pooled cells";
  ChiSquareTails(t, cells.chiSquare, cells.degreesOfFreedom);
}

// The hypergeometric chance from exact binomial coefficients, divided once.
double ExactHypergeometric(int total, int marked, int drawn, int hits) {
  // The products stay whole until the single division. For three odd numbers in a 6-of-49 draw,
  // 2300 x 2024 ways out of 13,983,816 give about 0.333.
  const ExactCount ways =
      BinomialCoefficient(marked, hits) * BinomialCoefficient(total - marked, drawn - hits);
  return static_cast<double>(static_cast<long double>(ways) /
                             static_cast<long double>(BinomialCoefficient(total, drawn)));
}

// Builds one cell for each possible number of hits, 0 to k, when marked of the N numbers count as
// hits. seen is indexed by the same hits and must hold at least k + 1 entries.
PatternTest HypergeometricCells(const LotteryShape& shape, int marked, const std::vector<int>& seen,
                                int draws) {
  PatternTest test;
  test.marked = marked;
  test.cells.resize(static_cast<size_t>(shape.picks) + 1);
  for (int j = 0; j <= shape.picks; ++j) {
    PatternCell& c = test.cells[j];
    c.value = j;
    c.probability = ExactHypergeometric(shape.highest, marked, shape.picks, j);
    c.expected = draws * c.probability;
    c.observed = seen[j];
  }
  return test;
}

// The mean and fourth central moment of a fair draw's sum, from the exact sums over all draws of
// the powers of (2 x sum - k (N + 1)), which is centred and whole.
struct SumMoments {
  double variance = 0.0;
  double fourth = 0.0;
};

// Builds the sums number by number: power[j][r] is the total, over all j-number subsets of the
// values handled so far, of their centred doubled sum to the power r. For 1 of 3 the centred
// values are -2, 0 and 2, so power[1][2] is 8 and the variance 8 / 3 / 4 = 2/3, as for 1, 2, 3
// directly.
SumMoments FairSumMoments(int k, int n) {
  // For ten of sixty numbers the fourth powers add up to more than 64 bits can hold.
  __extension__ using Exact = __int128;
  std::array<std::array<Exact, 5>, kMaxPicks + 1> power{};  // [numbers taken][power]
  power[0][0] = 1;
  for (int v = 1; v <= n; ++v) {
    const Exact w = 2 * v - (n + 1);
    // j runs downwards so that row j - 1 does not yet include v; upwards, a subset could take the
    // same number twice.
    for (int j = std::min(k, v); j >= 1; --j) {
      for (int r = 4; r >= 0; --r) {
        // Sum over the subsets gaining v of (S + w)^r, by the binomial theorem.
        Exact add = 0;
        Exact wPower = 1;
        // i falls while wPower grows, so each term pairs S^i with w^(r - i).
        for (int i = r; i >= 0; --i) {
          static constexpr int kChoose[5][5] = {
              {1}, {1, 1}, {1, 2, 1}, {1, 3, 3, 1}, {1, 4, 6, 4, 1}};
          add += kChoose[r][i] * wPower * power[j - 1][i];
          wPower *= w;
        }
        power[j][r] += add;
      }
    }
  }
  // The centre k (N + 1) is subtracted from every subset's doubled sum: its sum of w is exact.
  SumMoments m;
  // The zeroth powers count the subsets, so this is the number of possible draws, C(N, k).
  const double all = static_cast<double>(power[k][0]);
  // Every subset's centred doubled sum has power[k][1] = 0; the moments of S are those / 2^r.
  m.variance = static_cast<double>(power[k][2]) / all / 4.0;
  m.fourth = static_cast<double>(power[k][4]) / all / 16.0;
  return m;
}

}  // namespace

// Rounds 1 / p to the nearest whole number below 100 and to two significant digits from there on:
// p = 0.00137 gives 729.9, a unit of 10 and so 730. A p that is not positive has no such number
// and returns 0.
int64_t OneInHowMany(double p) {
  if (!(p > 0.0)) return 0;
  if (p >= 1.0) return 1;
  const double n = 1.0 / p;
  if (n < 100.0) return std::llround(n);
  const double unit = std::pow(10.0, std::floor(std::log10(n)) - 1.0);
  return static_cast<int64_t>(std::llround(std::round(n / unit) * unit));
}

// The chance that one given number misses all of draws fair draws: for 6 of 49 and ten draws,
// (43/49)^10 or about 0.27. No draws at all is a certainty, decided before the shape is looked at.
double AbsenceChance(const LotteryShape& shape, int draws) {
  if (draws <= 0) return 1.0;
  if (!shape.valid) return 0.0;
  return std::pow(1.0 - static_cast<double>(shape.picks) / shape.highest, draws);
}

// Starts afresh on each call, so it can be repeated once a Pending test has its result. Every
// holmP has to be recomputed then, because Holm's correction depends on how many tests are judged
// together.
void UpdateVerdict(Audit& audit) {
  std::vector<double> p;
  std::vector<size_t> judged;
  audit.verdict = AuditVerdict{};
  for (size_t i = 0; i < audit.tests.size(); ++i) {
    AuditTest& t = audit.tests[i];
    t.holmP = 1.0;
    // A Pending test marks the verdict as provisional but takes no part in the correction.
    if (t.state == TestState::Pending) audit.verdict.pending = true;
    if (t.state != TestState::Done) continue;
    p.push_back(t.p);
    judged.push_back(i);
  }
  // adjusted keeps the order of p, and judged maps that order back to positions in audit.tests.
  const std::vector<double> adjusted = HolmAdjusted(p);
  audit.verdict.testsJudged = static_cast<int>(judged.size());
  for (size_t j = 0; j < judged.size(); ++j) {
    AuditTest& t = audit.tests[judged[j]];
    t.holmP = adjusted[j];
    // The strict comparison lets the earlier test stay the deciding one on a tie.
    if (t.holmP < audit.verdict.smallestHolmP) {
      audit.verdict.smallestHolmP = t.holmP;
      audit.verdict.decidingTest = t.id;
    }
  }
  audit.verdict.rejected = audit.verdict.smallestHolmP < kAuditLevel;
}

Audit ComputeAudit(const LotteryDatabase& database) {
  return ComputeAudit(HistoryOf(database));
}

Audit ComputeAudit(const DrawHistory& history) {
  Audit audit;
  audit.shape = history.shape;
  audit.tests.resize(kTestCount);
  for (int i = 0; i < kTestCount; ++i) {
    audit.tests[i].id = static_cast<AuditTestId>(i);
    audit.tests[i].name = kNames[i];
  }
  auto test = [&](AuditTestId id) -> AuditTest& { return audit.tests[static_cast<size_t>(id)]; };
  // These three look for a deviation in one direction only; the tails are set here because
  // SetTails reads them when it picks p.
  test(AuditTestId::MostDrawn).tail = Tail::Upper;
  test(AuditTestId::LeastDrawn).tail = Tail::Lower;
  test(AuditTestId::HalvesChange).tail = Tail::Upper;

  const LotteryShape& shape = history.shape;
  // Leaves before anything divides by N or sizes a table by k; the power list stays empty.
  if (!shape.valid) {
    for (AuditTest& t : audit.tests) LeaveOut(t, "the settings are no k-of-N lottery");
    UpdateVerdict(audit);
    return audit;
  }
  const int k = shape.picks;
  const int n = shape.highest;
  const double p = static_cast<double>(k) / n;

  // One pass over the regular draws, in order.
  std::vector<uint64_t> masks;
  masks.reserve(history.draws.size());
  for (const DrawNumbers& d : history.draws)
    if (d.regular) masks.push_back(d.mask);
  // Irregular draws are gone from here on, so the previous draw below means the previous regular
  // one.
  const int used = static_cast<int>(masks.size());
  audit.drawsUsed = used;
  // With an odd number of draws the second half gets the extra one: 101 splits into 50 and 51.
  const int half = used / 2;

  std::array<int, kMaxNumber + 1> counts{};
  std::array<int, kMaxNumber + 1> firstHalf{};
  std::array<int, kMaxNumber + 1> last{};  // the draw (from 1) that last held it; 0: none yet
  std::array<int, kMaxNumber + 1> longest{};
  std::vector<int> gapCounts(static_cast<size_t>(std::max(used, 1)), 0);  // complete gaps
  std::vector<int> odd(static_cast<size_t>(k) + 1, 0);
  std::vector<int> low(static_cast<size_t>(k) + 1, 0);
  std::vector<int> pairs(static_cast<size_t>(kMaxNumber + 1) * (kMaxNumber + 1), 0);
  long repeats = 0;
  long consecutive = 0;
  double sums = 0.0;
  double squares = 0.0;
  constexpr uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAULL;  // bit v set for odd v
  // Bits 1 to N / 2, without the unused bit 0: for N = 49 these are the numbers 1 to 24.
  const uint64_t lowBits = ((uint64_t{1} << (n / 2 + 1)) - 1) & ~uint64_t{1};
  for (int r = 1; r <= used; ++r) {
    const uint64_t mask = masks[r - 1];
    ++odd[std::popcount(mask & kOddBits)];
    ++low[std::popcount(mask & lowBits)];
    if (r > 1) repeats += std::popcount(mask & masks[r - 2]);
    // Bit v survives when v and v + 1 were both drawn. The draw counts once however many
    // neighbours it holds, so 7, 8, 9 adds one.
    if ((mask & (mask >> 1)) != 0) ++consecutive;
    std::array<int, kMaxPicks> values{};
    int size = 0;
    int total = 0;
    // Clearing the lowest set bit each time yields the numbers in ascending order, so the pair
    // table is filled only where the first number is the smaller.
    for (uint64_t bits = mask; bits != 0; bits &= bits - 1) {
      const int v = std::countr_zero(bits);
      values[size++] = v;
      total += v;
      ++counts[v];
      if (r <= half) ++firstHalf[v];
      // A number held by draws 3 and 7 was away for three draws. The wait before its first
      // appearance is no complete absence and is not tallied here.
      if (last[v] > 0) ++gapCounts[r - last[v] - 1];
      // This one does count the wait before the first appearance, since last is 0 then. Both lines
      // need the old value of last, so it is updated after them.
      longest[v] = std::max(longest[v], r - last[v] - 1);
      last[v] = r;
    }
    for (int a = 0; a < size; ++a)
      for (int b = a + 1; b < size; ++b) ++pairs[values[a] * (kMaxNumber + 1) + values[b]];
    sums += total;
    squares += static_cast<double>(total) * total;
  }
  int longestAbsence = 0;
  int most = 0;
  int least = used;
  for (int v = 1; v <= n; ++v) {
    // Adds the absence still running at the end of the history; a number that was never drawn has
    // been away for all the draws.
    longestAbsence = std::max({longestAbsence, longest[v], used - last[v]});
    most = std::max(most, counts[v]);
    least = std::min(least, counts[v]);
  }

  EqualFrequency(test(AuditTestId::EqualFrequency), counts, used, shape, "");
  std::array<int, kMaxNumber + 1> secondHalf{};
  for (int v = 1; v <= n; ++v) secondHalf[v] = counts[v] - firstHalf[v];
  EqualFrequency(test(AuditTestId::FirstHalf), firstHalf, half, shape, " in each half");
  EqualFrequency(test(AuditTestId::SecondHalf), secondHalf, used - half, shape, " in each half");
  {
    AuditTest& t = test(AuditTestId::HalvesChange);
    const AuditTest& one = test(AuditTestId::FirstHalf);
    const AuditTest& two = test(AuditTestId::SecondHalf);
    t.expected = n - 1;
    t.kind = LawKind::Approximate;
    t.law = ChiSquareName(n - 1) + ", large-sample law of the corrected statistic";
    // Going on only when both halves were tested also keeps d1, d2 and N - k above zero in the
    // divisions below.
    if (one.state == TestState::LeftOut) {
      LeaveOut(t, one.leftOutBecause);
    } else if (two.state == TestState::LeftOut) {
      LeaveOut(t, two.leftOutBecause);
    } else {
      // The difference of the halves' shares has covariance (1/D1 + 1/D2) p (N - k)/(N - 1)
      // times the centring projection, so this is chi-square with N - 1 degrees of freedom.
      const double d1 = half;
      const double d2 = used - half;
      double sum = 0.0;
      for (int v = 1; v <= n; ++v) {
        const double d = firstHalf[v] / d1 - secondHalf[v] / d2;
        sum += d * d;
      }
      t.statistic = sum / ((1.0 / d1 + 1.0 / d2) * p * (n - k) / (n - 1));
      ChiSquareTails(t, t.statistic, n - 1);
    }
  }

  // The extremes: exact where the game allows, otherwise left to the simulator.
  {
    AuditTest& hi = test(AuditTestId::MostDrawn);
    AuditTest& lo = test(AuditTestId::LeastDrawn);
    hi.statistic = most;
    lo.statistic = least;
    hi.expected = lo.expected = used * p;
    if (k == n) {
      LeaveOut(hi, "every draw holds every number");
      LeaveOut(lo, "every draw holds every number");
    } else if (used == 0) {
      LeaveOut(hi, "no draws");
      LeaveOut(lo, "no draws");
    } else if (const auto law = ExactExtremeLaw(used, k, n, most, least)) {
      hi.kind = lo.kind = LawKind::Exact;
      hi.law = lo.law = "exact law of the extreme counts of a fair history";
      SetTails(hi, law->mostAtMost, law->mostAtLeast);
      SetTails(lo, law->leastAtMost, law->leastAtLeast);
    } else {
      // The observed counts are kept but there is no p yet, so UpdateVerdict reports the verdict
      // as pending.
      hi.state = lo.state = TestState::Pending;
      hi.kind = lo.kind = LawKind::Simulated;
      hi.law = lo.law = "simulated fair histories";
    }
  }
  {
    AuditTest& t = test(AuditTestId::LongestAbsence);
    t.statistic = longestAbsence;
    t.expected = 1.0 / p - 1.0;  // a single absence's mean length
    t.kind = LawKind::Simulated;
    t.law = "simulated fair histories";
    if (k == n) {
      LeaveOut(t, "every draw holds every number");
    } else if (used == 0) {
      LeaveOut(t, "no draws");
    } else {
      t.state = TestState::Pending;
    }
  }

  {
    // There are (N + 1) / 2 odd numbers in 1 to N, 25 for N = 49; the low ones below are the N / 2
    // that lowBits marks.
    PatternTest cells = HypergeometricCells(shape, (n + 1) / 2, odd, used);
    PooledTest(test(AuditTestId::OddNumbers), cells, "number of odd numbers");
    PatternTest lows = HypergeometricCells(shape, n / 2, low, used);
    PooledTest(test(AuditTestId::LowNumbers), lows, "number of low numbers");
  }

  {
    // Given every earlier draw, a draw repeats a hypergeometric number of the previous one's:
    // the repeats of the successive draws are independent, and their total's law is exact.
    AuditTest& t = test(AuditTestId::Repeats);
    const int pairsOfDraws = used - 1;
    t.statistic = static_cast<double>(repeats);
    t.expected = pairsOfDraws * static_cast<double>(k) * k / n;
    t.law = "sum of " + std::to_string(std::max(pairsOfDraws, 0)) +
            " independent hypergeometric counts, exact";
    if (k == n) {
      LeaveOut(t, "every draw holds every number");
    } else if (pairsOfDraws < 1) {
      LeaveOut(t, "fewer than two draws");
    } else {
      const RepeatTails law = RepeatTotalTails(pairsOfDraws, k, n, repeats);
      // The wording set above claims an exact law, so it is replaced when the tails come from the
      // approximation.
      if (!law.exact) {
        t.kind = LawKind::Approximate;
        t.law = "sum of " + std::to_string(pairsOfDraws) +
                " independent hypergeometric counts, saddlepoint approximation";
      }
      SetTails(t, law.tails.lower, law.tails.upper);
    }
  }

  {
    AuditTest& t = test(AuditTestId::Gaps);
    if (k == n) {
      LeaveOut(t, "every draw holds every number");
    } else if (used < 3) {
      // Two draws allow only an absence of length 0, which has chance 1 and leaves nothing to
      // compare.
      LeaveOut(t, "fewer than three draws");
    } else {
      long total = 0;
      int longestSeen = 0;
      for (int g = 0; g < used; ++g) {
        total += gapCounts[g];
        if (gapCounts[g] > 0) longestSeen = g;
      }
      const std::vector<double> law = CompleteAbsenceLaw(used, p);
      PatternTest cells;
      // One cell per length up to the longest seen and one more for everything beyond: a longest
      // of 20 in 300 draws gives 22 cells, the last for 21 or more. The cap at D - 1 cells keeps g
      // inside the law.
      const int cellCount = std::min(longestSeen + 2, std::max(used - 1, 1));
      double tail = 1.0;
      for (int g = 0; g < cellCount && !law.empty(); ++g) {
        PatternCell c;
        c.value = g;
        if (g + 1 < cellCount) {
          c.probability = law[g];
          c.observed = gapCounts[g];
        } else {  // the last cell: g or more
          // The last cell takes what the others left, so the chances sum to 1; rounding could
          // leave a tiny negative remainder.
          c.probability = std::max(0.0, tail);
          for (int h = g; h < used; ++h) c.observed += gapCounts[h];
        }
        tail -= c.probability;
        c.expected = static_cast<double>(total) * c.probability;
        cells.cells.push_back(c);
      }
      PooledTest(t, cells, "absence length");
      // PooledTest has put the degrees of freedom in t.expected, which lets the name be rebuilt
      // here with the geometric law's details.
      if (t.state == TestState::Done)
        t.law = ChiSquareName(t.expected) + " over " + std::to_string(cells.groups) +
                " pooled absence lengths (geometric, p = " + std::to_string(k) + "/" +
                std::to_string(n) + ")";
    }
  }

  {
    AuditTest& t = test(AuditTestId::Pairs);
    const WeightedChiSquareLaw law = PairStatisticLaw(k, n);
    const double q = p * (k - 1) / (n - 1);  // both of two given numbers in a draw
    const double expected = used * q;
    t.kind = LawKind::Approximate;
    t.expected = law.mean();
    t.law = tk::formatNumber(law.weight1, "0.0000") + " " + ChiSquareName(law.df1) + " + " +
            tk::formatNumber(law.weight2, "0.0000") + " " + ChiSquareName(law.df2) +
            ", by numerical integration";
    if (k < 2) {
      LeaveOut(t, "a draw holds no pair of numbers");
    } else if (k == n) {
      LeaveOut(t, "every draw holds every pair");
    } else if (expected < kLeastExpected) {
      // The small subtraction keeps a whole quotient from being rounded up by one: for 6 of 49, 5
      // / q is exactly 392 and must not become 393.
      const long needed = static_cast<long>(std::ceil(kLeastExpected / q - 1e-9));
      LeaveOut(t, "each pair expects fewer than 5 draws (" + DrawsNeeded(needed) + " needed)");
    } else {
      double sum = 0.0;
      for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b) {
          const double d = pairs[a * (kMaxNumber + 1) + b] - expected;
          sum += d * d;
        }
      // Pair counts within a draw depend on each other more when the pairs share a number, so no
      // single factor corrects this sum; the two weights of the law account for it instead.
      t.statistic = sum / expected;
      const TailChances tails = WeightedChiSquareTails(law, t.statistic);
      SetTails(t, tails.lower, tails.upper);
    }
  }

  {
    AuditTest& mean = test(AuditTestId::SumMean);
    AuditTest& spread = test(AuditTestId::SumSpread);
    const SumMoments fair = FairSumMoments(k, n);
    // For 6 of 49 the fair mean is 150 and the variance 1075, a spread of about 32.8.
    mean.expected = k * (n + 1) / 2.0;
    spread.expected = std::sqrt(fair.variance);
    mean.kind = spread.kind = LawKind::Approximate;
    mean.law = "normal, the central limit law of the mean";
    if (k == n) {
      LeaveOut(mean, "every draw has the same sum");
      LeaveOut(spread, "every draw has the same sum");
    } else if (used < 2) {
      LeaveOut(mean, "fewer than two draws");
      LeaveOut(spread, "fewer than two draws");
    } else {
      mean.statistic = sums / used;
      // The mean of D sums has the variance of one sum divided by D: over 100 draws of 6 of 49 its
      // standard error is about 3.28, so a mean of 156 lies 1.83 above.
      const double z = (mean.statistic - mean.expected) / std::sqrt(fair.variance / used);
      const boost::math::normal_distribution<double> normal;
      SetTails(mean, cdf(normal, z), cdf(complement(normal, z)));
      // The sample variance of the draws' sums, with its exact variance from the fair sum's
      // fourth moment, as a chi-square of matching mean and variance.
      const double variance = std::max(0.0, (squares - sums * sums / used) / (used - 1));
      // The limit at 0 above matters here, since rounding can push nearly equal squares just below
      // zero.
      spread.statistic = std::sqrt(variance);
      const double m = used;
      const double sigma4 = fair.variance * fair.variance;
      const double varianceOfVariance = fair.fourth / m - sigma4 * (m - 3) / (m * (m - 1));
      // A chi-square has variance twice its degrees of freedom, which fixes df. If the fourth
      // moment were the normal law's 3 sigma4, this would give the familiar m - 1; a smaller one
      // gives more.
      const double df = 2.0 * sigma4 / varianceOfVariance;
      spread.law = ChiSquareName(df) + " scaled, matching the sample variance's exact moments";
      ChiSquareTails(spread, df * variance / fair.variance, df);
    }
  }

  {
    AuditTest& t = test(AuditTestId::Consecutive);
    // The draws without neighbours number C(N - k + 1, k). For 6 of 49 that is 7,059,052 of
    // 13,983,816, so about 49.5% of fair draws hold two consecutive numbers. When k exceeds N - k
    // + 1 no draw can avoid them.
    const auto apart = static_cast<long double>(BinomialCoefficient(n - k + 1, k));
    const auto all = static_cast<long double>(BinomialCoefficient(n, k));
    const double chance = static_cast<double>(1.0L - apart / all);
    t.statistic = static_cast<double>(consecutive);
    t.expected = used * chance;
    t.law = "binomial, exact";
    if (k == 1) {
      LeaveOut(t, "a draw of one number holds no two numbers");
    } else if (apart == 0) {
      LeaveOut(t, "every draw holds two consecutive numbers");
    } else if (used == 0) {
      LeaveOut(t, "no draws");
    } else {
      const boost::math::binomial_distribution<double> law(used, chance);
      const double x = static_cast<double>(consecutive);
      // The upper tail includes the observed count, so it is the complement at x - 1; for x = 0 it
      // is 1, and x - 1 would lie outside the law.
      SetTails(t, cdf(law, x), x > 0 ? cdf(complement(law, x - 1)) : 1.0);
    }
  }

  // Uses the same level as the verdict and only the regular draws, so the power describes the
  // history actually tested.
  for (const double increase : {0.2, 0.3})
    audit.power.push_back({increase, EqualFrequencyPower(used, k, n, increase, kAuditLevel)});
  UpdateVerdict(audit);
  return audit;
}

}  // namespace numira
