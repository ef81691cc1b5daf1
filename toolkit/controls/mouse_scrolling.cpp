/*
 * Turns scroll bar clicks and wheel turns into signed line counts.
 */
#include "toolkit/controls/mouse_scrolling.h"

namespace tk {

int scrollBarStep(int clickRow, int barRow, int barHeight, int page) {
  if (clickRow == barRow) return -1;
  if (clickRow == barRow + barHeight - 1) return 1;
  // For a bar at row 5, 10 high, rows 6-9 page up and 10-13 down.
  return clickRow < barRow + barHeight / 2 ? -page : page;
}

int wheelLines(MouseAction action) {
  if (action == MouseAction::WheelUp) return -3;
  if (action == MouseAction::WheelDown) return 3;
  return 0;
}

}  // namespace tk
