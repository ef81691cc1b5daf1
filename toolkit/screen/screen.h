#pragma once
// The 80 x 25 text screen: cells of a PC character byte with a foreground and
// a background colour of the 16-colour PC palette.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tk {

struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

struct Rect {
  int row = 0;
  int col = 0;
  int height = 0;
  int width = 0;
  bool contains(int r, int c) const {
    return r >= row && r < row + height && c >= col && c < col + width;
  }
  // Whether all of o lies in the rectangle (an empty o does).
  bool contains(const Rect& o) const {
    return o.empty() || (o.row >= row && o.col >= col && o.row + o.height <= row + height &&
                         o.col + o.width <= col + width);
  }
  bool empty() const { return height <= 0 || width <= 0; }
  // The cells within a border one cell wide.
  Rect inside() const { return Rect{row + 1, col + 1, height - 2, width - 2}; }
  Rect intersect(const Rect& o) const {
    const int top = std::max(row, o.row);
    const int left = std::max(col, o.col);
    const int bottom = std::min(row + height, o.row + o.height);
    const int right = std::min(col + width, o.col + o.width);
    return Rect{top, left, std::max(0, bottom - top), std::max(0, right - left)};
  }
  bool operator==(const Rect&) const = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Screen();
  void clear(uint8_t fg = 7, uint8_t bg = 0);

  const Cell& at(int row, int col) const { return cells_[row * kCols + col]; }
  // Drawing is clipped to the current clip rectangle (the whole screen by default).
  void put(int row, int col, uint8_t ch, uint8_t fg, uint8_t bg);
  void fill(const Rect& r, uint8_t ch, uint8_t fg, uint8_t bg);
  // Writes the bytes of text from (row, col), at most maxWidth of them (all when negative).
  void write(int row, int col, std::string_view text, uint8_t fg, uint8_t bg, int maxWidth = -1);
  // Dims the cells of r as a drop shadow does (dark grey on black, characters kept).
  void shade(const Rect& r);

  Rect clip() const { return clip_; }
  void setClip(const Rect& r);

  // The columns [first, last) of a row written since the marks were last
  // cleared (first == last: none). A terminal driver compares only these.
  std::pair<int, int> changedSpan(int row) const {
    return {changed_[row].first, changed_[row].last};
  }
  void clearChanges();

  // The text of a row as UTF-8, the PC glyphs of every byte.
  std::string line(int row) const;
  // The PC bytes of a row: one per column.
  std::string bytes(int row) const;
  // All rows joined by '\n'.
  std::string text() const;
  // One hex digit (0-f) per cell: the foreground or the background colour.
  std::string fgLine(int row) const;
  std::string bgLine(int row) const;

 private:
  struct Span {
    int8_t first = 0;
    int8_t last = 0;
  };
  void markChanged(int row, int first, int last) {
    Span& s = changed_[row];
    if (s.first == s.last) {
      s = Span{static_cast<int8_t>(first), static_cast<int8_t>(last)};
      return;
    }
    if (first < s.first) s.first = static_cast<int8_t>(first);
    if (last > s.last) s.last = static_cast<int8_t>(last);
  }

  std::array<Cell, kRows * kCols> cells_;
  Rect clip_{0, 0, kRows, kCols};
  std::array<Span, kRows> changed_{};
};

// Restores the screen's clip rectangle when it goes out of scope.
class ClipScope {
 public:
  ClipScope(Screen& s, const Rect& r) : screen_(s), saved_(s.clip()) {
    s.setClip(saved_.intersect(r));
  }
  ~ClipScope() { screen_.setClip(saved_); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Screen& screen_;
  Rect saved_;
};

}  // namespace tk
