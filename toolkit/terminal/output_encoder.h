#pragma once
// Turns frames into the bytes that update a terminal: the cells that differ
// from what the terminal shows now, in the terminal's own control strings,
// with the colours left as the last cell set them. It knows nothing of the
// terminal library: the control strings come in, the bytes go out.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "toolkit/screen/screen.h"
#include "toolkit/terminal/driver.h"

namespace tk {

// What a terminal can do, from its description. Strings are ready to send
// (padding applied); an empty string or function is one the terminal lacks.
struct TerminalCapabilities {
  bool colours = false;           // it sets foreground and background colours
  bool manyColours = false;       // 16 colours or more; otherwise bright text is bold
  bool backColorErase = false;    // clearing and erasing fill in the current background
  bool eatNewlineGlitch = false;  // writing the last column does not scroll at once
  bool autoRightMargin = false;
  std::string resetAttributes;
  std::string boldOn;
  std::string cursorInvisible;
  std::string cursorNormal;
  std::string clearScreen;
  // By ANSI colour number, 0-15.
  std::function<std::string(int colour)> foreground;
  std::function<std::string(int colour)> background;
  std::function<std::string(int row, int col)> cursorAddress;
  std::function<std::string(int n)> cursorRight;
  std::function<std::string(int n)> cursorLeft;
  std::function<std::string(int col)> columnAddress;
  std::function<std::string(int count)> eraseChars;
};

class OutputEncoder {
 public:
  // A smaller terminal shows a notice instead of the frame.
  static constexpr int kMinRows = 24;

  explicit OutputEncoder(TerminalCapabilities caps);

  // The terminal's size. The next frame clears the terminal and is sent whole.
  void resize(int rows, int cols);
  // Appends what makes the terminal show the frame, and the caret (or no
  // cursor). While the terminal shows the previous frame of the same screen,
  // only the cells the screen marks as written are compared.
  void encode(const Screen& screen, std::optional<Caret> caret);
  // Hides the cursor, before the first frame.
  void start();
  // Hands the terminal back: normal colours, the cursor shown at the bottom left.
  void finish();

  // The bytes to write; the caller writes them and clears the string.
  std::string& output() { return out_; }

 private:
  // Control strings of one number (a colour, a column, a distance), each made once when
  // first needed: making one runs the terminal library's formatter.
  template <size_t N>
  class MadeStrings {
   public:
    const std::string& get(const std::function<std::string(int)>& make, int n);

   private:
    std::array<std::string, N> text_;
    std::bitset<N> known_;
  };

  void emit(const std::string& s) { out_ += s; }
  void resetAttributes();
  void setColours(uint8_t pcFg, uint8_t pcBg);
  void moveTo(int row, int col);
  void putGlyph(const Cell& c);
  void setCursor(int visible);
  void clearFor(const Screen& screen);
  void encodeRow(const Screen& screen, int row, int from, int to);
  void drawNotice();
  Cell& shown(int row, int col) { return shown_[row * Screen::kCols + col]; }

  TerminalCapabilities caps_;
  MadeStrings<16> foreground_;
  MadeStrings<16> background_;
  MadeStrings<Screen::kCols> right_;
  MadeStrings<Screen::kCols> left_;
  MadeStrings<Screen::kCols> column_;
  std::string out_;
  // What the terminal shows: the cells of the last frame, valid_ when they
  // are known, last_ the screen they came from.
  std::array<Cell, Screen::kRows * Screen::kCols> shown_{};
  bool valid_ = false;
  const Screen* last_ = nullptr;
  bool tooSmall_ = false;
  int rows_ = 0;
  int cols_ = 0;
  // The terminal's state; -1 where it is not known.
  int cursorRow_ = -1;
  int cursorCol_ = -1;
  int fg_ = -1;
  int bg_ = -1;
  bool bold_ = false;
  int cursorVisible_ = -1;
};

}  // namespace tk
