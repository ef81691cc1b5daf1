/*
 * Checks the line layout as pairs of start offset and length, first on chosen texts and then on
 * random ones. The random texts are compared with referenceBreaks, a plain scan that is simple
 * enough to trust by reading, so both must agree on every break.
 */
#include "toolkit/text/text_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tk {
namespace {

// Plain pairs can be compared and printed by the test library without operators for TextLine.
std::vector<std::pair<int, int>> pairs(const std::vector<TextLine>& lines) {
  std::vector<std::pair<int, int>> out;
  for (const TextLine& l : lines) out.emplace_back(l.start, l.length);
  return out;
}

// The breaks one character at a time, as the layout must give them.
std::vector<std::pair<int, int>> referenceBreaks(std::string_view text) {
  std::vector<std::pair<int, int>> out;
  const int n = static_cast<int>(text.size());
  int start = 0;
  // The loop goes one step past the last character so that the final line is added too, even when
  // it is empty. "ab\r\n" gives {0, 2} and then {4, 0}.
  for (int i = 0; i <= n; ++i) {
    if (i < n && text[i] != '\r' && text[i] != '\n') continue;
    out.emplace_back(start, i - start);
    // Steps over the LF of a CR LF so that the two count as one break; LF CR remains two.
    if (i < n && text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return out;
}

TEST(LayoutText, BreaksAtEveryKindOfLineEnd) {
  struct Case {
    std::string text;
    std::vector<std::pair<int, int>> lines;
  };
  const std::vector<Case> cases = {
      {"", {{0, 0}}},
      {"abc", {{0, 3}}},
      {"ab\r\ncd", {{0, 2}, {4, 2}}},
      {"ab\r\n", {{0, 2}, {4, 0}}},
      {"ab\rcd", {{0, 2}, {3, 2}}},
      {"ab\ncd", {{0, 2}, {3, 2}}},
      {"ab\n\rcd", {{0, 2}, {3, 0}, {4, 2}}},
      {"\r\n\r\n", {{0, 0}, {2, 0}, {4, 0}}},
  };
  for (const Case& c : cases) {
    // Without wrapping the width plays no part, so 0 is allowed.
    EXPECT_EQ(pairs(layoutText(c.text, 0, false)), c.lines) << c.text;
    EXPECT_EQ(pairs(layoutText(c.text, 80, true)), c.lines) << c.text;
  }
}

TEST(LayoutText, WrapsAfterTheLastBlankThatFits) {
  EXPECT_EQ(pairs(layoutText("aaa bbb ccc", 7, true)),
            (std::vector<std::pair<int, int>>{{0, 7}, {8, 3}}));
  EXPECT_EQ(pairs(layoutText("abcdefghij", 4, true)),
            (std::vector<std::pair<int, int>>{{0, 4}, {4, 4}, {8, 2}}));
  // "ab " fills the width of 3 with its blank, so the next line starts right after it at 3.
  EXPECT_EQ(pairs(layoutText("ab cd\r\nef", 3, true)),
            (std::vector<std::pair<int, int>>{{0, 3}, {3, 2}, {7, 2}}));
}

TEST(LayoutText, LongMixedTextsBreakAsCharacterByCharacter) {
  // The fixed seed gives the same texts on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  // Two of the five characters are line ends, so pairs in both orders and empty lines come up
  // often.
  const char alphabet[] = {'a', 'b', ' ', '\r', '\n'};
  for (int round = 0; round < 200; ++round) {
    std::string text(static_cast<size_t>(random() % 300), 'a');
    for (char& c : text) c = alphabet[random() % 5];
    EXPECT_EQ(pairs(layoutText(text, 0, false)), referenceBreaks(text)) << round;
  }
}

}  // namespace
}  // namespace tk
