/*
 * Checks the texts built for a pick matrix, in which every number is right-aligned in four
 * characters and rows and columns count from 1, so row 0 and column 0 are never shown.
 */
#include "picker/pick_texts.h"

#include <gtest/gtest.h>

namespace numira {
namespace {

TEST(PickTexts, HeaderNumbersTheColumns) {
  EXPECT_EQ(BuildHeaderText(6), "   1   2   3   4   5   6");
  // The two-digit 10 takes one blank less than 9, so the columns stay four characters wide.
  EXPECT_EQ(BuildHeaderText(10), "   1   2   3   4   5   6   7   8   9  10");
  EXPECT_EQ(BuildHeaderText(1), "   1");
}

TEST(PickTexts, EntriesHaveALeadingLineEndAndABlankLineAfterEach) {
  PickMatrix picks{};
  const int first[] = {1, 7, 12, 30, 41, 49};
  const int second[] = {3, 9, 10, 22, 38, 45};
  for (int c = 1; c <= 6; ++c) {
    picks[1][c] = static_cast<int16_t>(first[c - 1]);
    picks[2][c] = static_cast<int16_t>(second[c - 1]);
  }
  picks[3][1] = 5;  // rows and columns beyond the counts are not shown
  picks[1][7] = 60;
  EXPECT_EQ(BuildEntriesText(picks, 2, 6),
            "\r\n"
            "   1   7  12  30  41  49\r\n\r\n"
            "   3   9  10  22  38  45\r\n\r\n");
}

TEST(PickTexts, TenPicksAndNoEntries) {
  PickMatrix picks{};
  for (int c = 1; c <= 10; ++c) picks[1][c] = static_cast<int16_t>(c * 6);
  EXPECT_EQ(BuildEntriesText(picks, 1, 10), "\r\n   6  12  18  24  30  36  42  48  54  60\r\n\r\n");
  // Only the leading line end is left, as each blank line belongs to an entry.
  EXPECT_EQ(BuildEntriesText(picks, 0, 10), "\r\n");
}

}  // namespace
}  // namespace numira
