// The terminal output encoder: frames in, the exact bytes for the terminal out.
#include "toolkit/terminal/output_encoder.h"

#include <gtest/gtest.h>

#include <string>

namespace tk {
namespace {

// The strings of an xterm-like terminal, as the driver would read them.
TerminalCapabilities xterm() {
  TerminalCapabilities caps;
  caps.colours = true;
  caps.manyColours = true;
  caps.backColorErase = true;
  caps.eatNewlineGlitch = true;
  caps.autoRightMargin = true;
  caps.resetAttributes = "\x1b[m";
  caps.boldOn = "\x1b[1m";
  caps.cursorInvisible = "\x1b[?25l";
  caps.cursorNormal = "\x1b[?25h";
  caps.clearScreen = "\x1b[H\x1b[2J";
  caps.foreground = [](int c) {
    return "\x1b[" + std::to_string(c < 8 ? 30 + c : 90 + c - 8) + "m";
  };
  caps.background = [](int c) {
    return "\x1b[" + std::to_string(c < 8 ? 40 + c : 100 + c - 8) + "m";
  };
  caps.cursorAddress = [](int row, int col) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
  };
  caps.cursorRight = [](int n) { return "\x1b[" + std::to_string(n) + "C"; };
  caps.cursorLeft = [](int n) { return n == 1 ? "\b" : "\x1b[" + std::to_string(n) + "D"; };
  caps.columnAddress = [](int col) { return "\x1b[" + std::to_string(col + 1) + "G"; };
  caps.eraseChars = [](int n) { return "\x1b[" + std::to_string(n) + "X"; };
  return caps;
}

// An encoder for an 80 x 25 terminal and the screen it shows, frame by frame
// as the event loop presents them (marks cleared after each).
struct Terminal {
  explicit Terminal(TerminalCapabilities caps = xterm(), int rows = 25, int cols = 80)
      : encoder(std::move(caps)) {
    encoder.resize(rows, cols);
    encoder.start();
    encoder.output().clear();
  }
  std::string present(std::optional<Caret> caret = std::nullopt) {
    encoder.encode(screen, caret);
    screen.clearChanges();
    std::string out;
    out.swap(encoder.output());
    return out;
  }
  OutputEncoder encoder;
  Screen screen;
};

TEST(OutputEncoder, FirstFrameClearsInTheCommonBackgroundAndSendsWhatStandsOut) {
  Terminal t;
  t.screen.clear(7, 1);  // PC blue is ANSI 4
  t.screen.write(2, 3, "Hi", 15, 1);
  EXPECT_EQ(t.present(), "\x1b[m\x1b[30m\x1b[44m\x1b[H\x1b[2J\x1b[3;4H\x1b[97mHi");
  // Nothing changed: nothing to send.
  EXPECT_EQ(t.present(), "");
}

TEST(OutputEncoder, ATypedCharacterAfterTheCaretCostsOneByte) {
  Terminal t;
  t.screen.clear(0, 3);
  t.screen.write(5, 10, "ab", 0, 14);
  t.present(Caret{5, 12});
  t.screen.write(5, 10, "abc", 0, 14);  // the text box draws its text again
  EXPECT_EQ(t.present(Caret{5, 13}), "c");
  // A character drawn elsewhere moves there and back to the caret.
  t.screen.put(7, 0, 'x', 0, 14);
  EXPECT_EQ(t.present(Caret{5, 13}), "\x1b[8;1Hx\x1b[6;14H");
}

TEST(OutputEncoder, ComparesOnlyTheMarkedCellsOfTheScreenItShowedLast) {
  Terminal t;
  t.screen.clear(7, 0);
  t.present();
  t.screen.put(1, 1, 'X', 7, 0);
  t.screen.clearChanges();  // written but not marked: taken as shown
  t.screen.put(2, 2, 'Y', 7, 0);
  EXPECT_EQ(t.present(), "\x1b[3;3H\x1b[37mY");
  // Another screen object says nothing by its marks: it is compared whole.
  Screen other = t.screen;
  other.clearChanges();
  EXPECT_EQ((t.encoder.encode(other, std::nullopt), t.encoder.output()), "\x1b[2;2HX");
}

TEST(OutputEncoder, RunsOfBlanksAreErasedInOneSequence) {
  Terminal t;
  t.screen.clear(7, 0);
  t.screen.write(0, 0, "abcdefgh", 7, 1);
  t.screen.write(1, 0, "abcde", 7, 1);
  t.present();
  t.screen.write(0, 0, "        ", 7, 1);
  t.screen.write(1, 0, "     ", 7, 1);
  // Six or more blanks of one background: erased; fewer: written.
  EXPECT_EQ(t.present(), "\x1b[1;1H\x1b[8X\x1b[2;1H     ");
  // Without erase in the current colour every blank is written.
  TerminalCapabilities noBce = xterm();
  noBce.backColorErase = false;
  Terminal plain(noBce);
  plain.screen.clear(7, 0);
  plain.present();
  plain.screen.write(0, 0, "abcdefgh", 7, 0);
  plain.present();
  plain.screen.write(0, 0, "        ", 7, 0);
  EXPECT_EQ(plain.present(), "\x1b[8D        ");  // back along the row from the last "h"
}

TEST(OutputEncoder, TheLastCellIsLeftAloneWhereWritingItWouldScroll) {
  TerminalCapabilities caps = xterm();
  caps.eatNewlineGlitch = false;
  Terminal t(caps);
  t.screen.clear(7, 0);
  t.present();
  t.screen.write(24, 78, "yz", 7, 0);
  EXPECT_EQ(t.present(), "\x1b[25;79H\x1b[37my");
}

TEST(OutputEncoder, EightColourTerminalsShowBrightTextInBold) {
  TerminalCapabilities caps = xterm();
  caps.manyColours = false;
  Terminal t(caps);
  t.screen.clear(7, 0);
  t.present();
  t.screen.write(0, 0, "A", 14, 0);  // yellow: bold brown
  t.screen.write(0, 1, "B", 6, 0);   // brown
  // The cursor is still home from the clearing.
  EXPECT_EQ(t.present(), "\x1b[1m\x1b[33mA\x1b[m\x1b[33m\x1b[40mB");
}

TEST(OutputEncoder, CaretShowsTheCursorAndItsAbsenceHidesIt) {
  Terminal t;
  t.screen.clear(7, 0);
  t.present();
  EXPECT_EQ(t.present(Caret{3, 4}), "\x1b[4;5H\x1b[?25h");
  EXPECT_EQ(t.present(Caret{3, 9}), "\x1b[5C");  // along the row
  EXPECT_EQ(t.present(), "\x1b[?25l");
}

TEST(OutputEncoder, MovesAlongTheRowTakeTheShortestString) {
  struct Case {
    int from;
    int to;
    const char* sent;
  } const cases[] = {
      {10, 14, "\x1b[4C"},   // right by a distance
      {14, 13, "\b"},        // one left: a backspace
      {14, 6, "\x1b[8D"},    // left by a distance, shorter than the column's "\x1b[7G"
      {14, 2, "\x1b[3G"},    // a text box drawn again from its left end: to the column
      {40, 62, "\x1b[22C"},  // as long as "\x1b[63G": the distance
  };
  for (const Case& c : cases) {
    Terminal t;
    t.screen.clear(7, 0);
    t.present(Caret{12, c.from});
    EXPECT_EQ(t.present(Caret{12, c.to}), c.sent) << c.from << " to " << c.to;
  }
  // A terminal without them moves by the address.
  TerminalCapabilities caps = xterm();
  caps.cursorLeft = nullptr;
  caps.columnAddress = nullptr;
  Terminal plain(caps);
  plain.screen.clear(7, 0);
  plain.present(Caret{12, 14});
  EXPECT_EQ(plain.present(Caret{12, 2}), "\x1b[13;3H");
}

TEST(OutputEncoder, ATextBoxScrolledByAKeyIsSentFromItsLeftEnd) {
  Terminal t;
  t.screen.clear(7, 0);
  t.screen.write(11, 2, "abcdefghijkl", 0, 14);
  t.present(Caret{11, 14});
  t.screen.write(11, 2, "bcdefghijklm", 0, 14);
  EXPECT_EQ(t.present(Caret{11, 14}), "\x1b[3Gbcdefghijklm");
}

TEST(OutputEncoder, ASmallTerminalShowsANoticeUntilItIsLargeEnough) {
  Terminal t(xterm(), 20, 60);
  t.screen.clear(7, 1);
  EXPECT_EQ(t.present(),
            "\x1b[m\x1b[H\x1b[2J\x1b[9;18HNumira needs a terminal of\x1b[10;16Hat least 80 "
            "columns x 24 rows.\x1b[11;17HPlease enlarge this window.");
  EXPECT_EQ(t.present(), "");  // shown once
  t.encoder.resize(24, 80);
  // Cleared in blue; row 25 of the screen does not fit and is left out.
  EXPECT_EQ(t.present(), "\x1b[m\x1b[30m\x1b[44m\x1b[H\x1b[2J");
  t.encoder.finish();
  EXPECT_EQ(t.encoder.output(), "\x1b[m\x1b[?25h\x1b[24;1H");
}

}  // namespace
}  // namespace tk
