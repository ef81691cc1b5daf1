/*
 * Runs WheelSearch on small pools and hands its tickets to ProveWheel, so that validity is judged
 * apart from the search. A search takes a request and a seed and is advanced by run in steps;
 * build completes the starting wheel, and the best tickets can be read between runs. Seeds and
 * step counts are fixed to make the outcomes repeatable.
 */
#include "wheel/wheel_search.h"

#include <gtest/gtest.h>

#include "wheel/wheel_fixture.h"
#include "wheel/wheel_proof.h"

namespace numira::wheel {
namespace {

using test::PoolOf;

// The fields stand in the order PoolOf takes them: 12, 6, 3, 3, 15 means 15 tickets of 6 that
// cover every triple of 12 numbers.
struct KnownSize {
  int v, k, m, t;
  size_t size;  // the least there is (covering numbers from the literature)
  uint64_t steps;
};

TEST(WheelSearch, FindsKnownOptimalCovers) {
  for (const KnownSize c : {KnownSize{7, 3, 2, 2, 7, 10'000}, KnownSize{9, 3, 2, 2, 12, 10'000},
                            KnownSize{12, 6, 3, 3, 15, 30'000}}) {
    SCOPED_TRACE(testing::Message() << "C(" << c.v << "," << c.k << "," << c.t << ")");
    const WheelRequest r = PoolOf(c.v, c.k, c.m, c.t);
    WheelSearch search(r, 7);
    search.run(c.steps);
    // As size is the least possible, a larger wheel means the steps ran out before the optimum,
    // and a smaller one would fail the proof below.
    EXPECT_EQ(search.best().size(), c.size);
    EXPECT_TRUE(ProveWheel(r, search.bestTickets()).proved);
  }
}

TEST(WheelSearch, EveryWheelOnTheWayIsValid) {
  // A lotto design (3 if 5) and a cover, from the greedy start through a few slices.
  for (const WheelRequest& r : {PoolOf(14, 6, 5, 3), PoolOf(13, 5, 4, 4)}) {
    WheelSearch search(r, 3);
    search.build();
    for (int slice = 0; slice < 4; ++slice) {
      const auto tickets = search.bestTickets();
      const WheelProof proof = ProveWheel(r, tickets);
      EXPECT_TRUE(proof.proved) << "slice " << slice << ", " << tickets.size() << " tickets";
      for (const auto& ticket : tickets) {
        EXPECT_TRUE(std::is_sorted(ticket.begin(), ticket.end()));
      }
      search.run(500);
    }
  }
}

TEST(WheelSearch, StoppedInTheGreedyWheelEndsItAtOnceAndValid) {
  const WheelRequest r = PoolOf(16, 6, 4, 4);
  WheelSearch search(r, 2);
  // Five steps are too few to finish the greedy wheel here, and best stays empty until one is
  // complete.
  search.run(5);
  ASSERT_FALSE(search.built());
  EXPECT_TRUE(search.best().empty());
  EXPECT_GT(search.uncovered(), 0u);
  search.build(true);
  ASSERT_TRUE(search.built());
  EXPECT_EQ(search.uncovered(), 0u);
  EXPECT_TRUE(ProveWheel(r, search.bestTickets()).proved);
}

TEST(WheelSearch, SameSeedAndStepsGiveTheSameWheel) {
  const WheelRequest r = PoolOf(16, 6, 4, 3);
  WheelSearch a(r, 42);
  WheelSearch b(r, 42);
  a.run(3'000);
  b.run(1'000);
  // Splitting 3,000 steps over two calls must not alter the path taken.
  b.run(2'000);
  EXPECT_EQ(a.bestTickets(), b.bestTickets());
  // Another seed may still reach an equal wheel, so only the step counts are compared.
  WheelSearch c(r, 43);
  c.run(3'000);
  EXPECT_EQ(c.steps(), a.steps());
}

TEST(WheelSearch, PoolOfOneTicketIsTheFullWheel) {
  WheelRequest r = PoolOf(6, 6, 6, 6);
  // Numbers other than 1 to 6 show that tickets hold pool numbers, not positions in the pool.
  r.pool = {3, 9, 14, 20, 31, 44};
  WheelSearch search(r, 1);
  EXPECT_FALSE(search.run(100));
  EXPECT_EQ(search.bestTickets(), (std::vector<std::vector<int>>{{3, 9, 14, 20, 31, 44}}));
}

}  // namespace
}  // namespace numira::wheel
