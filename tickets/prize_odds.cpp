/*
 * Computes tier chances and the value of a line in whole-number counts, so that no rounding enters
 * before the result is printed or turned into cents. ChanceOfTier gives a reduced fraction, the
 * form FormatOdds prints, while ExpectedLineValue adds the fixed plain tiers over one common
 * denominator. Both divide a match between bonus and plain tier by the numbers the bonus can still
 * be.
 */
#include "tickets/prize_odds.h"

#include <algorithm>

namespace numira {

namespace {

// The do loop yields one digit for 0. Commas go in from the right so that positions further left
// stay valid: 1234567 gets them at 4, then at 1.
std::string Grouped(ExactCount whole) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
    whole /= 10;
  } while (whole != 0);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<size_t>(at), ",");
  }
  return digits;
}

ExactCount Gcd(ExactCount a, ExactCount b) {
  while (b != 0) {
    const ExactCount r = a % b;
    a = b;
    b = r;
  }
  return a;
}

}  // namespace

bool HasBonusTier(const PrizeTable& prizes, int matches) {
  return std::any_of(prizes.tiers.begin(), prizes.tiers.end(),
                     [&](const PrizeTier& t) { return t.bonus && t.matches == matches; });
}

ExactChance ChanceOfTier(int highest, int picks, const PrizeTier& tier, bool splitByBonus) {
  const int m = tier.matches;
  ExactChance chance;
  chance.denominator = BinomialCoefficient(highest, picks);
  chance.numerator =
      BinomialCoefficient(picks, m) * BinomialCoefficient(highest - picks, picks - m);
  // There are no possible draws when picks exceeds highest, which would leave a fraction over 0.
  if (chance.denominator == 0) return ExactChance{0, 1};
  const int left = highest - picks;  // the numbers the bonus is drawn from
  if ((tier.bonus || splitByBonus) && left > 0) {
    const int misses = picks - m;  // the line's numbers the bonus can still be
    // In 6/49 with 5 matched, left is 43 and misses is 1: the bonus tier takes 1/43 of the draws
    // and the split plain tier 42/43.
    chance.numerator *= static_cast<unsigned>(tier.bonus ? misses : left - misses);
    chance.denominator *= static_cast<unsigned>(left);
  } else if (tier.bonus) {
    chance.numerator = 0;
  }
  // Gcd(0, d) is d, so a chance of 0 reduces to 0/1.
  const ExactCount g = Gcd(chance.numerator, chance.denominator);
  if (g > 1) {
    chance.numerator /= g;
    chance.denominator /= g;
  }
  return chance;
}

std::string FormatOdds(const ExactChance& chance) {
  if (chance.numerator == 0) return "never";
  const ExactCount d = chance.denominator;
  const ExactCount n = chance.numerator;
  if (d % n == 0) return "1 in " + Grouped(d / n);
  // Tenths of d/n, rounded half up.
  const ExactCount tenths = (d * 20 / n + 1) / 2;
  if (tenths >= 100'000) return "1 in " + Grouped((tenths + 5) / 10);
  // Three matched in 6/49 is 13,983,816 / 246,820: tenths is (1133 + 1) / 2 = 567, printed as "1
  // in 56.7".
  return "1 in " + Grouped(tenths / 10) + "." + static_cast<char>('0' + int(tenths % 10));
}

double LineValue::cents() const {
  return static_cast<double>(numerator) / static_cast<double>(denominator);
}

LineValue ExpectedLineValue(int highest, int picks, const PrizeTable& prizes) {
  LineValue value;
  // Over C(N,k) lines, times the N-k numbers a bonus may be, so that a plain tier split by a
  // bonus tier counts only the draws whose bonus missed the line.
  const int left = std::max(highest - picks, 1);
  value.denominator = BinomialCoefficient(highest, picks) * static_cast<unsigned>(left);
  if (value.denominator == 0) value.denominator = 1;
  for (const PrizeTier& tier : prizes.tiers) {
    if (!tier.cents || tier.bonus) {
      value.leftOut.push_back(tier);
      continue;
    }
    const int m = tier.matches;
    if (m > picks) continue;
    const ExactCount ways =
        BinomialCoefficient(picks, m) * BinomialCoefficient(highest - picks, picks - m);
    // With a bonus tier for 5 in 6/49, plain 5 counts 43 - 1 = 42 bonus outcomes; without one it
    // counts all 43, which cancel against the denominator.
    const int bonusMissed = HasBonusTier(prizes, m) ? left - (picks - m) : left;
    value.numerator += ways * static_cast<unsigned>(std::max(bonusMissed, 0)) *
                       static_cast<ExactCount>(*tier.cents);
  }
  return value;
}

}  // namespace numira
