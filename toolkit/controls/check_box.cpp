/*
 * Keeps an on/off mark that the keyboard, the mouse and the access key all turn over through
 * setValue, so the Click handler runs in one place.
 */
#include "toolkit/controls/check_box.h"

namespace tk {

CheckBox::CheckBox(ControlHost& host, std::string name, std::string_view caption,
                   const Props& props)
    : Control(host, std::move(name), props) {
  setCaption(caption);
}

void CheckBox::setValue(bool v) {
  // Setting the value it already has runs no handler, so a handler may set it again without
  // calling itself endlessly.
  if (value_ == v) return;
  // Changed before the click, so the handler reads the new value.
  change(value_, v);
  click();
}

void CheckBox::draw(Screen& screen, bool) const {
  drawMarkedCaption(screen, value_ ? "[X]" : "[ ]");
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

std::optional<std::pair<int, int>> CheckBox::caret() const { return markCaret(); }

}  // namespace tk
