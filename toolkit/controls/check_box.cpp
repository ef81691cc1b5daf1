#include "toolkit/controls/check_box.h"

namespace tk {

CheckBox::CheckBox(ControlHost& host, std::string name, std::string_view caption,
                   const Props& props)
    : Control(host, std::move(name), props) {
  setCaption(caption);
}

void CheckBox::setValue(bool v) {
  if (value_ == v) return;
  change(value_, v);
  click();
}

void CheckBox::draw(Screen& screen, bool) const {
  const Rect r = screenRect();
  const uint8_t fg = enabled() ? foreColor() : 8;
  screen.fill(r, ' ', fg, backColor());
  const int row = r.row + (r.height - 1) / 2;
  screen.write(row, r.col, value_ ? "[X]" : "[ ]", fg, backColor());
  drawCaption(screen, row, r.col + 4, r.width - 4, fg, backColor());
}

bool CheckBox::handleKey(const KeyEvent& ev) {
  if (ev.key == Key::Char && ev.byte == ' ' && !ev.alt) {
    setValue(!value_);
    return true;
  }
  return false;
}

void CheckBox::handleMouse(const MouseEvent& ev, int, int) {
  // The second click of a double click turns it back, as a second click does.
  if (ev.action == MouseAction::Press || ev.action == MouseAction::DoubleClick) setValue(!value_);
}

bool CheckBox::activate() {
  setValue(!value_);
  return true;
}

std::optional<std::pair<int, int>> CheckBox::caret() const {
  const Rect r = screenRect();
  return std::make_pair(r.row + (r.height - 1) / 2, r.col + 1);
}

}  // namespace tk
