#pragma once
// Patterns of the draws against their exact expectations for a fair draw: odd and low numbers
// per draw, the sum of a draw, and draws holding two consecutive numbers. Only the regular
// draws (k different numbers from 1 to N) are used, as the expectations assume them.
#include <vector>

#include "core/lottery_database.h"
#include "core/draw_numbers.h"
#include "statistics/draw_history.h"

namespace numira {

struct PatternCell {
  int value = 0;             // how many of a draw's numbers have the property
  double probability = 0.0;  // that a fair draw has that many (hypergeometric)
  int observed = 0;          // draws with that many
  double expected = 0.0;     // draws a fair history of the same length expects with that many
};

enum class PatternTestStatus {
  Tested,
  NothingToTest,  // every fair draw has the same number of them
  TooFewDraws,    // fewer than two pooled cells expecting 5 each
};

struct PatternTest {
  int marked = 0;                  // numbers of 1 to N with the property
  std::vector<PatternCell> cells;  // value 0 to k
  PatternTestStatus status = PatternTestStatus::TooFewDraws;
  // Over the cells pooled, from the low end, until each expects at least 5.
  int groups = 0;
  double chiSquare = 0.0;
  int degreesOfFreedom = 0;
  double pValue = 1.0;
};

struct SumFigures {
  double mean = 0.0;
  double sd = 0.0;  // the sample standard deviation; known from two draws on
  bool sdKnown = false;
  double fairMean = 0.0;  // k (N + 1) / 2
  double fairSd = 0.0;    // sqrt(k (N - k) (N + 1) / 12)
};

struct ConsecutiveFigures {
  int draws = 0;           // draws holding at least one pair n, n + 1
  double share = 0.0;      // of the draws used
  double fairShare = 0.0;  // 1 - C(N - k + 1, k) / C(N, k)
};

struct PatternStatistics {
  LotteryShape shape;
  int drawsUsed = 0;  // the regular draws
  PatternTest odd;    // ceil(N / 2) odd numbers
  PatternTest low;    // 1 to floor(N / 2)
  SumFigures sum;
  ConsecutiveFigures consecutive;
};

PatternStatistics ComputePatternStatistics(const DrawHistory& history);
PatternStatistics ComputePatternStatistics(const LotteryDatabase& database);

// Pools the cells from the low end until each group expects at least 5 (a short last group joins
// the one before) and tests them; the status says when there is nothing to test.
void TestPooledCells(PatternTest& test);

}  // namespace numira
