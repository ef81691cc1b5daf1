/*
 * Table-driven checks of what RequestProblem and ParsePool say about a wheel request. Each row
 * pairs an input with the exact message expected, and an empty message stands for acceptance. Both
 * tests pass 49 as the highest number a pool may hold. Whole strings are compared, so rewording a
 * message means changing its row here.
 */
#include "wheel/wheel_request.h"

#include <gtest/gtest.h>

#include <numeric>

namespace numira::wheel {
namespace {

TEST(WheelRequest, Refusals) {
  struct Case {
    std::vector<int> pool;
    // Rows give k, t, m: tickets of k numbers, t matched if m drawn numbers lie in the pool. The
    // row 6, 5, 4 is thus 5 if 4, which 4 drawn numbers can't satisfy.
    int k, t, m;
    const char* problem;
  };
  std::vector<int> twelve(12);
  std::iota(twelve.begin(), twelve.end(), 1);
  std::vector<int> many(37);
  std::iota(many.begin(), many.end(), 1);
  // A pool of 36 is the largest accepted, so these rows get past that limit and meet the limits on
  // work: C(36,7) = 8,347,680 draws is too many to prove, while 3 if 5 has C(36,5) = 376,992 and
  // passes.
  std::vector<int> thirtySix(36);
  std::iota(thirtySix.begin(), thirtySix.end(), 1);
  const Case cases[] = {
      {twelve, 6, 4, 4, ""},
      {twelve, 6, 5, 4,
       "the guarantee 5 if 4 asks more matches (5) than numbers drawn in the pool (4)"},
      {twelve, 6, 3, 7,
       "the guarantee 3 if 7 needs 7 drawn numbers in the pool, but a draw has only 6"},
      {twelve, 6, 0, 4, "the guarantee needs at least 1 number matched"},
      {twelve, 11, 4, 4, "tickets of 11 numbers: from 1 to 10 numbers"},
      {many, 6, 4, 4, "a pool of 37 numbers: at most 36"},
      {{1, 2, 3, 4, 5}, 6, 3, 3, "a pool of 5 numbers cannot fill tickets of 6"},
      {{1, 2, 2, 4, 5, 6, 7}, 6, 3, 3, "the pool holds 2 twice"},
      {{1, 2, 3, 4, 5, 6, 50}, 6, 3, 3, "the pool's number 50 is not from 1 to 49"},
      {{0, 2, 3, 4, 5, 6, 7}, 6, 3, 3, "the pool's number 0 is not from 1 to 49"},
      {thirtySix, 10, 7, 7,
       "too large: 8,347,680 ways to draw 7 pool numbers to prove, at most 4,000,000"},
      {thirtySix, 6, 6, 6,
       "too large: any such wheel needs at least 1,947,792 tickets, at most 100,000"},
      {thirtySix, 6, 3, 5, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RequestProblem(WheelRequest{c.pool, c.k, c.t, c.m}, 49), c.problem)
        << c.pool.size() << " numbers, " << c.t << " if " << c.m;
  }
}

TEST(WheelRequest, ParsePool) {
  struct Case {
    const char* text;
    std::vector<int> numbers;
    const char* error;
  };
  // Numbers come back sorted whatever the typing order. An empty list alone does not mean failure,
  // since empty text gives no numbers and no error. Columns in messages count from 1.
  const Case cases[] = {
      {"1-12 17 23", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 23}, ""},
      {" 23,17, 3-5 ", {3, 4, 5, 17, 23}, ""},
      {"", {}, ""},
      {"1-5 4", {}, "4 is in the pool twice (4)"},
      {"3-50", {}, "50 in 3-50 is not from 1 to 49"},
      {"0 4", {}, "0 in 0 is not from 1 to 49"},
      {"12-3", {}, "the range 12-3 runs backwards"},
      {"1 2 x", {}, "'x' at column 5 is not a number or a range such as 1-12"},
      {"4-", {}, "the range at column 1 has no last number"},
      {"4;5", {}, "';' at column 2 is not a number or a range such as 1-12"},
  };
  for (const Case& c : cases) {
    const ParsedPool parsed = ParsePool(c.text, 49);
    EXPECT_EQ(parsed.numbers, c.numbers) << c.text;
    EXPECT_EQ(parsed.error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace numira::wheel
