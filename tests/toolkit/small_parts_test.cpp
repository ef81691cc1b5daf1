// The toolkit's small pure helpers: palette conversion, access-key captions,
// text layout.
#include <gtest/gtest.h>

#include "toolkit/controls/access_key.h"
#include "toolkit/controls/mouse_scrolling.h"
#include "toolkit/screen/box_drawing.h"
#include "toolkit/screen/palette.h"
#include "toolkit/text/text_layout.h"

namespace tk {
namespace {

// The two numberings swap the lowest and the third bit and keep the others: 1 becomes 4, 3 becomes
// 6, 5 stays 5. With eight colours the brightness bit is dropped as well, so 12 becomes 9 and then
// 1.
TEST(Palette, PcColoursSwapRedAndBlueForTheTerminal) {
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(pcToAnsi(static_cast<uint8_t>(pc)), ansi[pc]) << pc;
    EXPECT_EQ(pcToAnsi8(static_cast<uint8_t>(pc)), ansi[pc] & 7) << pc;
  }
}

// The index counts in the text without its marks, so "Close &Help" gives 6, and the key is in
// lower case. A doubled mark shows as one and a trailing one stays as text; neither makes a key,
// which is reported as -1 and 0.
TEST(AccessKey, ParsesTheMarkedLetter) {
  struct Case {
    const char* caption;
    const char* text;
    int index;
    char key;
  };
  const Case cases[] = {
      {"E&xit", "Exit", 1, 'x'},
      {"&Load a File", "Load a File", 0, 'l'},
      {"No key", "No key", -1, 0},
      {"A && B", "A & B", -1, 0},
      {"Close &Help", "Close Help", 6, 'h'},
      {"trailing&", "trailing&", -1, 0},
  };
  for (const Case& c : cases) {
    const AccessKeyCaption p = parseAccessKey(c.caption);
    EXPECT_EQ(p.text, c.text) << c.caption;
    EXPECT_EQ(p.keyIndex, c.index) << c.caption;
    EXPECT_EQ(p.key, c.key) << c.caption;
  }
}

TEST(TextLayout, BreaksAtLineEndsAndWrapsAfterBlanks) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::pair<int, int>> lines;
  };
  // A blank just past the width belongs to no line: at width 7 the second line starts at 8, not 7.
  // A blank that fits stays at the end of its line, as in the four characters of "one " at width
  // 6.
  const std::vector<Case> cases = {
      {"", 10, {{0, 0}}},
      {"abc\r\ndef\r\n", 10, {{0, 3}, {5, 3}, {10, 0}}},
      {"a\nb\rc", 10, {{0, 1}, {2, 1}, {4, 1}}},
      {"one two three", 7, {{0, 7}, {8, 5}}},
      {"one two three", 6, {{0, 4}, {4, 4}, {8, 5}}},
      {"abcdefghij", 4, {{0, 4}, {4, 4}, {8, 2}}},
      {"abcd efgh", 4, {{0, 4}, {5, 4}}},
  };
  for (const Case& c : cases) {
    const auto lines = layoutText(c.text, c.width, true);
    std::vector<std::pair<int, int>> got;
    for (const TextLine& l : lines) got.emplace_back(l.start, l.length);
    EXPECT_EQ(got, c.lines) << "'" << c.text << "' width " << c.width;
  }
  const auto lines = layoutText("one two three", 6, true);
  EXPECT_EQ(lineOfOffset(lines, 0), 0);
  EXPECT_EQ(lineOfOffset(lines, 3), 0);
  EXPECT_EQ(lineOfOffset(lines, 4), 1);  // a caret at a wrap point starts the next line
  // Offset 13 is the end of the text, where a caret may stand; it counts to the last line.
  EXPECT_EQ(lineOfOffset(lines, 13), 2);
}

TEST(ScrollBar, ClicksScrollALineAtTheArrowsAndAPageOnTheTrack) {
  // A bar of 10 rows from row 5, pages of 9 lines.
  struct Case {
    int row;
    int step;
  };
  // The bar covers rows 5 to 14 with an arrow at each end. The track between them splits in the
  // middle: rows 6 to 9 page up, 10 to 13 page down.
  for (const Case c :
       {Case{5, -1}, Case{14, 1}, Case{6, -9}, Case{9, -9}, Case{10, 9}, Case{13, 9}}) {
    EXPECT_EQ(scrollBarStep(c.row, 5, 10, 9), c.step) << "row " << c.row;
  }
  EXPECT_EQ(wheelLines(MouseAction::WheelUp), -3);
  EXPECT_EQ(wheelLines(MouseAction::WheelDown), 3);
  EXPECT_EQ(wheelLines(MouseAction::Press), 0);
}

}  // namespace
}  // namespace tk
