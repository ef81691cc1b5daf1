#include "toolkit/controls/frame.h"

#include "toolkit/controls/access_key.h"
#include "toolkit/screen/box_drawing.h"

namespace tk {

Frame::Frame(ControlHost& host, std::string name, std::string_view caption, const Props& props)
    : Control(host, std::move(name), props) {
  setCaption(caption);
}

void Frame::draw(Screen& screen, bool) const {
  const Rect r = screenRect();
  screen.fill(r, ' ', foreColor(), backColor());
  // An area inside the border (a control's in the frame, as for a typed key) leaves the border.
  if (r.inside().contains(screen.clip())) return;
  drawBox(screen, r, foreColor(), backColor());
  drawCaption(screen, r.row, r.col + 1, r.width - 2, foreColor(), backColor());
}

}  // namespace tk
