#include "wheel/wheel_proof.h"

#include <gtest/gtest.h>

#include <numeric>

#include "wheel/subsets.h"
#include "wheel/wheel_bounds.h"
#include "wheel/wheel_search.h"

namespace numira::wheel {
namespace {

using Tickets = std::vector<std::vector<int>>;

WheelRequest Request(std::vector<int> pool, int k, int m, int t) {
  return WheelRequest{std::move(pool), k, t, m};
}

std::vector<int> Range(int first, int last) {
  std::vector<int> out(static_cast<size_t>(last - first + 1));
  std::iota(out.begin(), out.end(), first);
  return out;
}

// Every k-subset of the pool.
Tickets FullWheel(const std::vector<int>& pool, int k) {
  Tickets out;
  ForEachSubset((Mask{1} << pool.size()) - 1, k, [&](Mask s) {
    std::vector<int> ticket;
    for (Mask b = s; b != 0; b &= b - 1) ticket.push_back(pool[std::countr_zero(b)]);
    out.push_back(ticket);
    return true;
  });
  return out;
}

// The Fano plane: the optimal cover C(7,3,2).
const Tickets kFano = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};

TEST(WheelProof, WheelWithATicketRemovedFailsAndNamesADrawItMisses) {
  struct Case {
    WheelRequest request;
    Tickets tickets;
  };
  WheelRequest design = Request(Range(1, 12), 6, 5, 3);
  WheelSearch search(design, 5);
  search.build();
  const Case cases[] = {{Request(Range(1, 7), 3, 2, 2), kFano},
                        {Request(Range(1, 8), 4, 4, 4), FullWheel(Range(1, 8), 4)},
                        {design, search.bestTickets()}};
  for (const Case& c : cases) {
    ASSERT_TRUE(ProveWheel(c.request, c.tickets).proved);
    for (size_t drop = 0; drop < c.tickets.size(); ++drop) {
      Tickets fewer = c.tickets;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(drop));
      const WheelProof proof = ProveWheel(c.request, fewer);
      if (c.request.guarantee == c.request.drawn) {
        EXPECT_FALSE(proof.proved) << "without ticket " << drop;
      }
      if (proof.proved) continue;
      ASSERT_EQ(proof.missed.size(), static_cast<size_t>(c.request.drawn));
      // The named draw really is matched in fewer than t by every ticket left.
      for (const auto& ticket : fewer) {
        int same = 0;
        for (const int n : ticket) {
          same += static_cast<int>(std::count(proof.missed.begin(), proof.missed.end(), n));
        }
        EXPECT_LT(same, c.request.guarantee);
      }
    }
  }
}

TEST(WheelProof, CountsTheCasesAndRefusesTicketsOutsideThePool) {
  const WheelRequest r = Request(Range(1, 7), 3, 2, 2);
  EXPECT_EQ(ProveWheel(r, kFano).cases, 21u);
  Tickets bad = kFano;
  bad[3] = {2, 4, 9};
  EXPECT_EQ(ProveWheel(r, bad).problem, "ticket 4: 9 is not in the pool");
  bad[3] = {2, 4, 4};
  EXPECT_EQ(ProveWheel(r, bad).problem, "ticket 4: not 3 different numbers");
  EXPECT_FALSE(ProveWheel(r, bad).proved);
}

TEST(WheelProof, WinsTable) {
  // The full wheel of 8 numbers in tickets of 6: a draw with j pool numbers always finds a
  // ticket holding all of them.
  const WheelRequest full = Request(Range(1, 8), 6, 6, 6);
  EXPECT_EQ(WinsTable(full, FullWheel(Range(1, 8), 6)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // The Fano plane: two drawn pool numbers always share a line; three need not.
  EXPECT_EQ(WinsTable(Request(Range(1, 7), 3, 2, 2), kFano), (std::vector<int>{0, 1, 2, 2}));
  // One ticket of a pool of 9: a draw can miss it in all but 6 - 3 numbers.
  EXPECT_EQ(WinsTable(Request(Range(1, 9), 6, 1, 1), Tickets{{1, 2, 3, 4, 5, 6}}),
            (std::vector<int>{0, 0, 0, 0, 1, 2, 3}));
}

TEST(WheelBounds, SchonheimAgainstHandValues) {
  struct Case {
    int v, k, t;
    uint64_t bound;
  };
  // ceil(7/3 ceil(6/2)) = 7; ceil(10/6 ceil(9/5 ceil(8/4 ceil(7/3)))) = 19;
  // ceil(20/6 ceil(19/5 ceil(18/4 ceil(17/3)))) = ceil(20/6 ceil(19/5 27)) = ceil(20/6 103) = 344.
  for (const Case c : {Case{7, 3, 2, 7}, Case{9, 3, 2, 12}, Case{10, 6, 4, 19}, Case{12, 6, 3, 14},
                       Case{20, 6, 4, 344}, Case{49, 6, 1, 9}, Case{8, 8, 8, 1}}) {
    EXPECT_EQ(SchonheimBound(c.v, c.k, c.t), c.bound) << c.v << "," << c.k << "," << c.t;
  }
  // "3 if 5" in 12: C(12,5) = 792 draws, one ticket meets C(6,3)C(6,2) + C(6,4)C(6,1) + C(6,5)
  // = 300 + 90 + 6 = 396 of them in 3 or more.
  EXPECT_EQ(LeastTickets(12, 6, 5, 3), 2u);
  EXPECT_EQ(LeastTickets(10, 6, 4, 4), 19u);
}

TEST(WheelBounds, ConditionChanceIsTheHypergeometricSum) {
  struct Case {
    int highest, k, v, m;
  };
  for (const Case c : {Case{49, 6, 12, 4}, Case{49, 6, 20, 3}, Case{59, 6, 36, 6},
                       Case{39, 5, 10, 1}, Case{49, 6, 49, 6}}) {
    double sum = 0;
    for (int j = c.m; j <= c.k; ++j) {
      sum += static_cast<double>(kBinomial(c.v, j) * kBinomial(c.highest - c.v, c.k - j)) /
             static_cast<double>(kBinomial(c.highest, c.k));
    }
    EXPECT_NEAR(ConditionChance(c.highest, c.k, c.v, c.m), sum, 1e-12 * sum)
        << c.highest << " " << c.v << " " << c.m;
  }
  // 4 of the 6 drawn among 12 of 49: (495 * 666 + 792 * 37 + 924) / 13,983,816.
  EXPECT_NEAR(ConditionChance(49, 6, 12, 4), 359898.0 / 13983816.0, 1e-15);
}

}  // namespace
}  // namespace numira::wheel
