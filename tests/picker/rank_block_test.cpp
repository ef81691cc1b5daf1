/*
 * Checks how the ranked positions 1 to h are split into three consecutive blocks, one for each
 * database selection mode. The mode names do not follow the order of the blocks: MiddleThird is
 * the lowest, BottomThird the middle and TopThird the highest. Fixed tables give the exact limits,
 * and a sweep over h from 1 to 60 checks that no position is lost or shared.
 */
#include "core/rank_block.h"

#include <gtest/gtest.h>

namespace numira {
namespace {

void ExpectRange(BlockRange range, int first, int last, const char* what, int h) {
  EXPECT_EQ(range.first, first) << what << " H " << h;
  EXPECT_EQ(range.last, last) << what << " H " << h;
}

TEST(RankBlock, BlocksForCommonLotteries) {
  struct Case {
    int h, lowLast, middleLast;  // lowest block 1..lowLast, middle ..middleLast, highest ..h
  };
  // What is left over after dividing by three does not go to a fixed block: 10 splits into 3, 4
  // and 3 positions, but 40 into 13, 13 and 14.
  const Case cases[] = {{10, 3, 7},   {25, 8, 17},  {36, 12, 24}, {40, 13, 26},
                        {45, 15, 30}, {49, 16, 32}, {60, 20, 40}};
  for (const Case& c : cases) {
    ExpectRange(RankBlock(SelectionMode::MiddleThird, c.h), 1, c.lowLast, "middle", c.h);
    ExpectRange(RankBlock(SelectionMode::BottomThird, c.h), c.lowLast + 1, c.middleLast, "bottom",
                c.h);
    ExpectRange(RankBlock(SelectionMode::TopThird, c.h), c.middleLast + 1, c.h, "top", c.h);
  }
}

TEST(RankBlock, BlocksAreAdjacentAndCoverEveryPositionOnce) {
  for (int h = 1; h <= 60; ++h) {
    const BlockRange low = RankBlock(SelectionMode::MiddleThird, h);
    const BlockRange middle = RankBlock(SelectionMode::BottomThird, h);
    const BlockRange high = RankBlock(SelectionMode::TopThird, h);
    EXPECT_EQ(low.first, 1) << "H " << h;
    EXPECT_EQ(middle.first, low.last + 1) << "H " << h;
    EXPECT_EQ(high.first, middle.last + 1) << "H " << h;
    EXPECT_EQ(high.last, h) << "H " << h;
    // An empty block has last equal to first - 1, so the next block can still start at last + 1.
    for (BlockRange b : {low, middle, high}) EXPECT_GE(b.last, b.first - 1) << "H " << h;
  }
}

TEST(RankBlock, EmptyBlocksForTheSmallestRanges) {
  ExpectRange(RankBlock(SelectionMode::MiddleThird, 1), 1, 0, "middle", 1);
  ExpectRange(RankBlock(SelectionMode::BottomThird, 1), 1, 1, "bottom", 1);
  ExpectRange(RankBlock(SelectionMode::TopThird, 1), 2, 1, "top", 1);
  ExpectRange(RankBlock(SelectionMode::MiddleThird, 2), 1, 1, "middle", 2);
  ExpectRange(RankBlock(SelectionMode::BottomThird, 2), 2, 1, "bottom", 2);
  ExpectRange(RankBlock(SelectionMode::TopThird, 2), 2, 2, "top", 2);
}

}  // namespace
}  // namespace numira
