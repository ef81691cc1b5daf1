/*
 * Draws a push button with a centred caption and runs its Click handler on Enter, Space or the
 * access key.
 */
#include "toolkit/controls/command_button.h"

#include <algorithm>

#include "toolkit/controls/access_key.h"

namespace tk {

CommandButton::CommandButton(ControlHost& host, std::string name, std::string_view caption,
                             const Props& props)
    : Control(host, std::move(name), props) {
  setCaption(caption);
}

void CommandButton::draw(Screen& screen, bool focused) const {
  const Rect r = screenRect();
  const uint8_t fg = enabled() ? foreColor() : 8;
  screen.fill(r, ' ', fg, backColor());
  // With an even height the caption takes the upper of the two middle rows: height 2 gives the
  // first row.
  const int row = r.row + (r.height - 1) / 2;
  // Measured without the "&" markers, which take no room on the screen; counting them would put
  // the caption off centre.
  const int len = static_cast<int>(parseAccessKey(caption()).text.size());
  // A caption wider than the button starts at its left edge instead of before it.
  const int col = r.col + std::max(0, (r.width - len) / 2);
  drawCaption(screen, row, col, r.width, fg, backColor());
  // The focused button is marked at both ends, where the caption leaves room.
  if (focused && len + 2 <= r.width) {
    screen.put(row, r.col, 0x10, fg, backColor());
    screen.put(row, r.col + r.width - 1, 0x11, fg, backColor());
  }
}

bool CommandButton::handleKey(const KeyEvent& ev) {
  // Space with Alt is not taken and is reported as unhandled.
  if (ev.key == Key::Enter || (ev.key == Key::Char && ev.byte == ' ' && !ev.alt)) {
    click();
    return true;
  }
  return false;
}

bool CommandButton::activate() {
  click();
  return true;
}

}  // namespace tk
