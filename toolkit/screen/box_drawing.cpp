/*
 * Draws box outlines and vertical scroll bars with Screen's fill and put, which clip, so neither
 * function checks the screen's edges. Order matters in the scroll bar: the thumb replaces a track
 * cell already drawn.
 */
#include "toolkit/screen/box_drawing.h"

#include <algorithm>

namespace tk {

void drawBox(Screen& screen, const Rect& r, uint8_t fg, uint8_t bg) {
  // Four separate corners need 2 by 2 cells; at exactly that size the side fills are empty.
  if (r.width < 2 || r.height < 2) return;
  const int bottom = r.row + r.height - 1;
  const int right = r.col + r.width - 1;
  // Each side is one clipped fill, so a box drawn into a small area costs little.
  screen.fill(Rect{r.row, r.col + 1, 1, r.width - 2}, kBoxHorizontal, fg, bg);
  screen.fill(Rect{bottom, r.col + 1, 1, r.width - 2}, kBoxHorizontal, fg, bg);
  screen.fill(Rect{r.row + 1, r.col, r.height - 2, 1}, kBoxVertical, fg, bg);
  screen.fill(Rect{r.row + 1, right, r.height - 2, 1}, kBoxVertical, fg, bg);
  screen.put(r.row, r.col, kBoxTopLeft, fg, bg);
  screen.put(r.row, right, kBoxTopRight, fg, bg);
  screen.put(bottom, r.col, kBoxBottomLeft, fg, bg);
  screen.put(bottom, right, kBoxBottomRight, fg, bg);
}

void drawScrollBar(Screen& screen, int row, int col, int height, int first, int visible, int total,
                   uint8_t fg, uint8_t bg) {
  if (height <= 0) return;
  if (height < 3) {
    for (int i = 0; i < height; ++i) screen.put(row + i, col, 0xB0, fg, bg);
    return;
  }
  screen.put(row, col, 0x1E, fg, bg);               // up arrow
  screen.put(row + height - 1, col, 0x1F, fg, bg);  // down arrow
  const int track = height - 2;
  for (int i = 0; i < track; ++i) screen.put(row + 1 + i, col, 0xB0, fg, bg);
  int thumb = 0;
  const int range = total - visible;
  // Scales first to the track, rounding to nearest: height 12 gives a track of 10, so first 40,
  // visible 20 and total 100 give (40 * 9 + 40) / 80 = 5. When everything fits, the thumb stays at
  // the top.
  if (range > 0)
    thumb = static_cast<int>((static_cast<long>(first) * (track - 1) + range / 2) / range);
  thumb = std::clamp(thumb, 0, track - 1);
  screen.put(row + 1 + thumb, col, 0xDB, fg, bg);
}

}  // namespace tk
