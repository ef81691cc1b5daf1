/*
 * Blanks the whole rectangle, then lays the border and the caption over it, so the order of the
 * drawing calls matters.
 */
#include "toolkit/frame.h"

#include "toolkit/access_key.h"
#include "toolkit/box_drawing.h"

namespace tk {

Frame::Frame(ControlHost& host, std::string name, std::string_view caption, const Props& props)
    : Control(host, std::move(name), props) {
  setCaption(caption);
}

void Frame::draw(Screen& screen, bool) const {
  const Rect r = screenRect();
  screen.fill(r, ' ', foreColor(), backColor());
  drawBox(screen, r, foreColor(), backColor());
  // One column in and two narrower, this span leaves out both corners.
  drawCaption(screen, r.row, r.col + 1, r.width - 2, foreColor(), backColor());
}

}  // namespace tk
