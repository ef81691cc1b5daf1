#pragma once
// How often each number was drawn, against what a fair draw gives: the equal-frequency test,
// the most and the least drawn number, and every number's figures.
#include <vector>

#include "core/lottery_database.h"
#include "core/draw_numbers.h"
#include "statistics/draw_history.h"

namespace numira {

// The plain-words reading of the equal-frequency test.
enum class Verdict {
  NoLottery,      // the database's settings are no k-of-N lottery
  NothingToTest,  // k = N: every draw holds every number
  TooFewDraws,    // each number expects fewer than 5 draws
  Fair,           // p-value 0.05 or more
  Unusual,        // p-value from 0.001 to below 0.05
  VeryUnlikely,   // p-value below 0.001
};

Verdict VerdictOf(double pValue);

struct NumberFigures {
  int number = 0;
  int count = 0;       // as the distribution grid counts it
  double z = 0.0;      // (count - E) / sd; 0 when the sd is 0
  bool drawn = false;  // drawn at least once
  int sinceLast = 0;   // draws after the latest one holding it; D when never drawn
  int longestGap = 0;  // the most draws in a row without it
};

struct ExtremeNumber {
  int number = 0;  // the lowest number with this count
  int count = 0;
  int sharing = 0;  // how many numbers have this count
  double z = 0.0;
  // The chance that a fair draw gives at least one of the N numbers a count this far out (at
  // least this high for the most drawn, at most this low for the least drawn): each count is
  // Binomial(D, k/N), combined as 1 - (1 - P)^N, which treats the counts as independent.
  double chance = 1.0;
};

struct CountStatistics {
  LotteryShape shape;
  int irregularDraws = 0;  // draws that are not k different numbers from 1 to N
  double expected = 0.0;   // E = D k / N
  double spread = 0.0;     // the sd of a count, sqrt(D p (1 - p)) with p = k / N
  int drawsNeeded = 0;     // the fewest draws with E >= 5
  // X² = sum (count - E)² / E, times (N - 1) / (N - k) for drawing without replacement;
  // computed whenever k < N and E > 0, meaningful when E >= 5.
  double chiSquare = 0.0;
  int degreesOfFreedom = 0;  // N - 1
  double pValue = 1.0;
  Verdict verdict = Verdict::NoLottery;
  ExtremeNumber most;
  ExtremeNumber least;
  std::vector<NumberFigures> numbers;  // 1 to N, in number order
};

CountStatistics ComputeCountStatistics(const DrawHistory& history);
CountStatistics ComputeCountStatistics(const LotteryDatabase& database);

}  // namespace numira
