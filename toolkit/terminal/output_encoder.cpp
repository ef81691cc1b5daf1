#include "toolkit/terminal/output_encoder.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "toolkit/screen/palette.h"
#include "toolkit/text/cp437.h"

namespace tk {

namespace {

bool isBlank(uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 255;
}

// Two cells look the same: blanks need only the same background.
bool looksSame(const Cell& a, const Cell& b) {
  if (a.bg != b.bg) return false;
  if (isBlank(a.ch) && isBlank(b.ch)) return true;
  return a.ch == b.ch && a.fg == b.fg;
}

// A run of blanks at least this long is erased with one sequence.
constexpr int kMinEraseRun = 6;

}  // namespace

OutputEncoder::OutputEncoder(TerminalCapabilities caps) : caps_(std::move(caps)) {}

void OutputEncoder::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  valid_ = false;
  tooSmall_ = false;
}

void OutputEncoder::resetAttributes() {
  emit(caps_.resetAttributes);
  fg_ = -1;
  bg_ = -1;
  bold_ = false;
}

void OutputEncoder::setColours(uint8_t pcFg, uint8_t pcBg) {
  if (!caps_.colours) return;
  const int f = caps_.manyColours ? pcToAnsi(pcFg) : pcToAnsi8(pcFg);
  const int b = caps_.manyColours ? pcToAnsi(pcBg) : pcToAnsi8(pcBg);
  const bool wantBold = !caps_.manyColours && pcFg >= 8;  // bright text on 8 colours
  if (bold_ && !wantBold) resetAttributes();
  if (wantBold && !bold_) {
    emit(caps_.boldOn);
    bold_ = true;
  }
  if (f != fg_) {
    emit(foreground_.get(caps_.foreground, f));
    fg_ = f;
  }
  if (b != bg_) {
    emit(background_.get(caps_.background, b));
    bg_ = b;
  }
}

template <size_t N>
const std::string& OutputEncoder::MadeStrings<N>::get(const std::function<std::string(int)>& make,
                                                      int n) {
  const auto i = static_cast<size_t>(n);
  if (!known_[i]) {
    if (make) text_[i] = make(n);
    known_[i] = true;
  }
  return text_[i];
}

void OutputEncoder::moveTo(int row, int col) {
  if (row == cursorRow_ && col == cursorCol_) return;
  // Along the row: the shorter of the move by a distance and the move to the column (a text
  // box scrolled by a key is drawn again from its left end); elsewhere: the address.
  const std::string* along = nullptr;
  if (row == cursorRow_ && cursorCol_ >= 0) {
    const std::string& by = col > cursorCol_ ? right_.get(caps_.cursorRight, col - cursorCol_)
                                             : left_.get(caps_.cursorLeft, cursorCol_ - col);
    const std::string& to = column_.get(caps_.columnAddress, col);
    if (!by.empty()) along = &by;
    if (!to.empty() && (!along || to.size() < along->size())) along = &to;
  }
  if (along) {
    emit(*along);
  } else if (caps_.cursorAddress) {
    emit(caps_.cursorAddress(row, col));
  }
  cursorRow_ = row;
  cursorCol_ = col;
}

void OutputEncoder::putGlyph(const Cell& c) {
  setColours(c.fg, c.bg);
  appendUtf8(out_, cp437ToUnicode(c.ch));
  // After the last column the cursor waits to wrap: its place is not known.
  cursorCol_ = cursorCol_ + 1 >= cols_ ? -1 : cursorCol_ + 1;
  if (cursorCol_ < 0) cursorRow_ = -1;
}

void OutputEncoder::setCursor(int visible) {
  if (visible == cursorVisible_) return;
  emit(visible ? caps_.cursorNormal : caps_.cursorInvisible);
  cursorVisible_ = visible;
}

void OutputEncoder::start() {
  setCursor(0);
}

void OutputEncoder::finish() {
  resetAttributes();
  setCursor(1);
  if (rows_ > 0) moveTo(rows_ - 1, 0);
}

// Clears the terminal in the most common background of the frame (when the
// terminal clears in the current colour), so the first frame sends only what
// stands out from it.
void OutputEncoder::clearFor(const Screen& screen) {
  resetAttributes();
  int counts[16] = {};
  for (int r = 0; r < Screen::kRows; ++r) {
    for (int c = 0; c < Screen::kCols; ++c) ++counts[screen.at(r, c).bg & 15];
  }
  const uint8_t common = static_cast<uint8_t>(std::max_element(counts, counts + 16) - counts);
  const bool clearsInColour = caps_.backColorErase && caps_.colours;
  if (clearsInColour) setColours(0, common);
  emit(caps_.clearScreen);
  cursorRow_ = 0;
  cursorCol_ = 0;
  shown_.fill(Cell{' ', 0, clearsInColour ? common : uint8_t{0}});
  valid_ = clearsInColour;  // otherwise every cell is sent
}

void OutputEncoder::drawNotice() {
  resetAttributes();
  emit(caps_.clearScreen);
  cursorRow_ = cursorCol_ = 0;
  const std::string_view notice[] = {"Numira needs a terminal of", "at least 80 columns x 24 rows.",
                                     "Please enlarge this window."};
  const int top = std::max(0, (rows_ - 3) / 2);
  for (int i = 0; i < 3 && top + i < rows_; ++i) {
    const int len = std::min(static_cast<int>(notice[i].size()), cols_);
    moveTo(top + i, std::max(0, (cols_ - len) / 2));
    out_.append(notice[i].substr(0, static_cast<size_t>(len)));
    cursorRow_ = cursorCol_ = -1;
  }
  setCursor(0);
}

// Sends the cells of [from, to) in the row that differ from what is shown.
void OutputEncoder::encodeRow(const Screen& screen, int row, int from, int to) {
  // Erasing a run of blanks costs one sequence when the terminal erases in the
  // current colour.
  const bool erase = caps_.eraseChars && caps_.backColorErase && caps_.colours;
  for (int col = from; col < to; ++col) {
    const Cell& c = screen.at(row, col);
    if (valid_ && looksSame(c, shown(row, col))) continue;
    if (erase && isBlank(c.ch)) {
      int run = 1;
      while (col + run < Screen::kCols && isBlank(screen.at(row, col + run).ch) &&
             screen.at(row, col + run).bg == c.bg) {
        ++run;
      }
      if (run >= kMinEraseRun) {
        moveTo(row, col);
        setColours(c.fg, c.bg);
        emit(caps_.eraseChars(run));
        col += run - 1;
        continue;
      }
    }
    // Writing the terminal's last cell would scroll a terminal without the wrap glitch.
    if (row == rows_ - 1 && col == cols_ - 1 && caps_.autoRightMargin && !caps_.eatNewlineGlitch)
      continue;
    moveTo(row, col);
    putGlyph(c);
  }
  std::copy(&screen.at(row, from), &screen.at(row, from) + (to - from), &shown(row, from));
}

void OutputEncoder::encode(const Screen& screen, std::optional<Caret> caret) {
  if (rows_ < kMinRows || cols_ < Screen::kCols) {
    if (!tooSmall_) drawNotice();
    tooSmall_ = true;
    valid_ = false;
    return;
  }
  tooSmall_ = false;
  // Another screen than last time: its marks say nothing about what is shown.
  bool whole = &screen != last_;
  if (!valid_) {
    clearFor(screen);
    whole = true;
  }
  const int rows = std::min(rows_, Screen::kRows);
  for (int row = 0; row < rows; ++row) {
    const auto [from, to] = whole ? std::pair{0, Screen::kCols} : screen.changedSpan(row);
    if (from < to) encodeRow(screen, row, from, to);
  }
  last_ = &screen;
  valid_ = true;
  const bool showCaret = caret && caret->row < rows;
  if (showCaret) moveTo(caret->row, caret->col);
  setCursor(showCaret ? 1 : 0);
}

}  // namespace tk
