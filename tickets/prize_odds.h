#pragma once
// The chance of each prize tier for one line, and the expected value of a line over the tiers
// with fixed prizes, as exact fractions until the last division.
#include <string>
#include <vector>

#include "core/exact_counts.h"
#include "core/ticket_book.h"

namespace numira {

// A chance as a fraction of exact counts.
struct ExactChance {
  ExactCount numerator = 0;
  ExactCount denominator = 1;
};

// The chance that one line of k numbers from 1 to N matches a tier: P(m) = C(k,m) C(N-k,k-m) /
// C(N,k). With a bonus number (one more drawn from the N-k left) the tier m+bonus takes the
// part (k-m)/(N-k) of it, and the plain tier m the rest when the table has a bonus tier of m.
ExactChance ChanceOfTier(int highest, int picks, const PrizeTier& tier, bool splitByBonus);

// "1 in 13,983,816": whole numbers as they are, others of at least 10,000 rounded to whole
// numbers ("1 in 54,201"), smaller ones to one decimal ("1 in 1,032.4"), as operators print.
// "never" for a chance of 0.
std::string FormatOdds(const ExactChance& chance);

// The expected value of one line over the fixed-prize tiers: value = numerator / denominator
// cents. The tiers that vary (the jackpots) and the bonus tiers are left out and named.
struct LineValue {
  ExactCount numerator = 0;
  ExactCount denominator = 1;
  std::vector<PrizeTier> leftOut;
  double cents() const;
};
LineValue ExpectedLineValue(int highest, int picks, const PrizeTable& prizes);

// Whether the table has a bonus tier of m matches, which splits the plain tier m.
bool HasBonusTier(const PrizeTable& prizes, int matches);

}  // namespace numira
