/*
 * Checks computed lottery odds and expected prize values against figures obtained by counting
 * draws. Odds pass through ChanceOfTier and then FormatOdds, so a case compares the rounded text,
 * while expected values are compared as an unreduced fraction of whole numbers. The split flag
 * tells ChanceOfTier that a bonus tier takes its share of the draws with the same number of
 * matches.
 */
#include "tickets/prize_odds.h"

#include <gtest/gtest.h>

#include "core/tickets_file.h"

namespace numira {
namespace {

PrizeTier Tier(int m, bool bonus = false) {
  return PrizeTier{static_cast<int16_t>(m), bonus, std::nullopt};
}

TEST(PrizeOdds, SixFortyNineMatchesThePublishedOdds) {
  const struct {
    PrizeTier tier;
    bool split;
    const char* odds;
  } cases[] = {
      {Tier(6), false, "1 in 13,983,816"},
      {Tier(5), false, "1 in 54,201"},
      {Tier(4), false, "1 in 1,032.4"},
      {Tier(3), false, "1 in 56.7"},
      {Tier(2), false, "1 in 7.6"},
      // With a bonus number the tier of five is split in two.
      {Tier(5, true), false, "1 in 2,330,636"},
      {Tier(5), true, "1 in 55,491"},
  };
  for (const auto& c : cases) {
    // In 6/49, C(6,5) * 43 = 258 of the 13,983,816 draws share five numbers with a line, or 1 in
    // 54,201. The bonus number takes 6 of them, which leaves 252, or 1 in 55,491.
    EXPECT_EQ(FormatOdds(ChanceOfTier(49, 6, c.tier, c.split)), c.odds)
        << TierName(c.tier) << (c.split ? " split" : "");
  }
}

TEST(PrizeOdds, OtherShapesAndImpossibleTiers) {
  EXPECT_EQ(FormatOdds(ChanceOfTier(90, 5, Tier(5), false)), "1 in 43,949,268");
  EXPECT_EQ(FormatOdds(ChanceOfTier(49, 6, Tier(7), false)), "never");
  // With only 6 numbers to draw from, a line of 6 matches all of them, so exactly five can't
  // happen.
  EXPECT_EQ(FormatOdds(ChanceOfTier(6, 6, Tier(5, true), false)), "never");
}

TEST(PrizeOdds, ExpectedValueOfFixedTiersIsExact) {
  PrizeTable table;
  table.priceCents = 200;
  table.tiers = {Tier(6), PrizeTier{5, false, 100000}, PrizeTier{4, false, 5000},
                 PrizeTier{3, false, 1000}};
  const LineValue value = ExpectedLineValue(49, 6, table);
  // (258 * 100000 + 13545 * 5000 + 246820 * 1000) / 13983816 cents, over 43 for the bonus.
  EXPECT_EQ(static_cast<unsigned long long>(value.numerator), 340'345'000ull * 43);
  EXPECT_EQ(static_cast<unsigned long long>(value.denominator), 13'983'816ull * 43);
  EXPECT_NEAR(value.cents(), 24.3384, 1e-4);
  ASSERT_EQ(value.leftOut.size(), 1u);
  EXPECT_EQ(value.leftOut[0].matches, 6);

  // A bonus tier of five leaves the plain five only the draws whose bonus missed the line.
  table.tiers.insert(table.tiers.begin() + 1, Tier(5, true));
  const LineValue split = ExpectedLineValue(49, 6, table);
  EXPECT_EQ(static_cast<unsigned long long>(split.numerator),
            (258ull * 42 * 100000) + 43ull * (13545ull * 5000 + 246820ull * 1000));
  // The six and the bonus five have no fixed amount, so neither adds to the numerator.
  EXPECT_EQ(split.leftOut.size(), 2u);
}

}  // namespace
}  // namespace numira
