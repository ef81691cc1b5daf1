/*
 * Keeps all cells in one array, row after row, and one span of changed columns for each row. The
 * drawing methods cut their area to clip_, which setClip holds inside the screen, and so index
 * cells_ without further checks. Each write widens the row's span, even if the cell keeps its
 * value, until clearChanges empties it.
 */
#include "toolkit/screen/screen.h"

#include <algorithm>
#include <cstring>

#include "toolkit/text/cp437.h"

namespace tk {

// Block copies of a doubling run of the cell, instead of three byte stores a cell.
static void fillCells(Cell* p, int count, const Cell& cell) {
  if (count <= 0) return;
  p[0] = cell;
  // The first n cells are done and at most n more are copied from them, so source and target never
  // overlap, as memcpy requires. A row of 80 grows 1, 2, 4 and so on to 64, then takes the last
  // 16.
  for (int n = 1; n < count;) {
    const int k = std::min(n, count - n);
    std::memcpy(p + n, p, static_cast<size_t>(k) * sizeof(Cell));
    n += k;
  }
}

Screen::Screen() {
  clear();
}

void Screen::clear(uint8_t fg, uint8_t bg) {
  fillCells(cells_.data(), kRows * kCols, Cell{' ', fg, bg});
  // Clearing ignores the clip, so each row is marked over its full width.
  changed_.fill(Span{0, kCols});
}

void Screen::clearChanges() {
  changed_.fill(Span{});
}

void Screen::setClip(const Rect& r) {
  // A rectangle wholly off the screen leaves an empty clip, and drawing then does nothing.
  clip_ = r.intersect(Rect{0, 0, kRows, kCols});
}

void Screen::put(int row, int col, uint8_t ch, uint8_t fg, uint8_t bg) {
  if (!clip_.contains(row, col)) return;
  cells_[row * kCols + col] = Cell{ch, fg, bg};
  markChanged(row, col, col + 1);
}

void Screen::fill(const Rect& r, uint8_t ch, uint8_t fg, uint8_t bg) {
  const Rect c = r.intersect(clip_);
  if (c.empty()) return;
  // The first row filled, the others copied from it.
  Cell* first = &cells_[c.row * kCols + c.col];
  fillCells(first, c.width, Cell{ch, fg, bg});
  for (int row = c.row; row < c.row + c.height; ++row) {
    if (row > c.row) {
      std::memcpy(&cells_[row * kCols + c.col], first, static_cast<size_t>(c.width) * sizeof(Cell));
    }
    markChanged(row, c.col, c.col + c.width);
  }
}

void Screen::write(int row, int col, std::string_view text, uint8_t fg, uint8_t bg, int maxWidth) {
  if (row < clip_.row || row >= clip_.row + clip_.height) return;
  int n = static_cast<int>(text.size());
  if (maxWidth >= 0) n = std::min(n, maxWidth);
  // first and last index text, not columns: with col -3 and a clip starting at 0, first is 3, so
  // the hidden bytes are skipped and the others keep their columns.
  const int first = std::max(0, clip_.col - col);
  const int last = std::min(n, clip_.col + clip_.width - col);
  if (first >= last) return;
  for (int i = first; i < last; ++i) {
    cells_[row * kCols + col + i] = Cell{static_cast<uint8_t>(text[i]), fg, bg};
  }
  markChanged(row, col + first, col + last);
}

void Screen::shade(const Rect& r) {
  const Rect c = r.intersect(clip_);
  if (c.empty()) return;
  for (int row = c.row; row < c.row + c.height; ++row) {
    for (int col = c.col; col < c.col + c.width; ++col) {
      Cell& cell = cells_[row * kCols + col];
      cell.fg = 8;
      cell.bg = 0;
    }
    markChanged(row, c.col, c.col + c.width);
  }
}

std::string Screen::line(int row) const {
  std::string out;
  // Only a starting size: a glyph outside ASCII takes several UTF-8 bytes, so an index into this
  // string is not a column, unlike in bytes().
  out.reserve(kCols);
  for (int col = 0; col < kCols; ++col) appendUtf8(out, cp437ToUnicode(at(row, col).ch));
  return out;
}

std::string Screen::bytes(int row) const {
  std::string out(kCols, ' ');
  for (int col = 0; col < kCols; ++col) out[col] = static_cast<char>(at(row, col).ch);
  return out;
}

std::string Screen::text() const {
  std::string out;
  for (int row = 0; row < kRows; ++row) {
    if (row) out += '\n';
    out += line(row);
  }
  return out;
}

static char hexDigit(uint8_t v) {
  return "0123456789abcdef"[v & 15];
}

std::string Screen::fgLine(int row) const {
  std::string out(kCols, '0');
  for (int col = 0; col < kCols; ++col) out[col] = hexDigit(at(row, col).fg);
  return out;
}

std::string Screen::bgLine(int row) const {
  std::string out(kCols, '0');
  for (int col = 0; col < kCols; ++col) out[col] = hexDigit(at(row, col).bg);
  return out;
}

}  // namespace tk
