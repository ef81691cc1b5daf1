/*
 * Keeps at most one button of a group selected, with no group object: the members are found by
 * walking the host's controls and comparing their frame. Keys, mouse and activation all end in
 * choose(), which leaves the selecting to setValue.
 */
#include "toolkit/controls/option_button.h"

#include <vector>

namespace tk {

OptionButton::OptionButton(ControlHost& host, std::string name, std::string_view caption,
                           const Props& props)
    : Control(host, std::move(name), props) {
  setCaption(caption);
}

bool OptionButton::sameGroup(const Control* other) const {
  auto* o = dynamic_cast<const OptionButton*>(other);
  return o && o != this && o->props().frame == props().frame;
}

void OptionButton::setValue(bool v) {
  if (!v) {
    change(value_, false);
    return;
  }
  if (value_) return;
  // The others are cleared before this one is set and Click runs last, so the handler finds the
  // group settled. Clearing returns early in setValue and runs no Click.
  for (Control* c : host().controls()) {
    if (sameGroup(c)) static_cast<OptionButton*>(c)->setValue(false);
  }
  change(value_, true);
  click();
}

void OptionButton::choose() {
  if (value_) {
    click();
  } else {
    setValue(true);
  }
}

void OptionButton::draw(Screen& screen, bool) const {
  drawMarkedCaption(screen, value_ ? "(\x07)" : "( )");
}

bool OptionButton::handleKey(const KeyEvent& ev) {
  if (ev.key == Key::Char && ev.byte == ' ' && !ev.alt) {
    choose();
    return true;
  }
  if (ev.key == Key::Up || ev.key == Key::Down) {
    // The arrows move the selection within the group, in the group's order on the form.
    std::vector<OptionButton*> group;
    for (Control* c : host().controls()) {
      if ((c == this || sameGroup(c)) && c->focusable())
        group.push_back(static_cast<OptionButton*>(c));
    }
    size_t at = 0;
    while (at < group.size() && group[at] != this) ++at;
    // A lone button still consumes the arrow key.
    if (group.size() < 2 || at == group.size()) return true;
    // Both directions wrap; adding the size before subtracting keeps the unsigned sum from
    // underflowing: Up from 0 of 3 gives 2.
    const size_t next =
        ev.key == Key::Down ? (at + 1) % group.size() : (at + group.size() - 1) % group.size();
    // The selection follows only if the focus could move.
    if (host().moveFocus(group[next])) group[next]->choose();
    return true;
  }
  return false;
}

void OptionButton::handleMouse(const MouseEvent& ev, int, int) {
  if (ev.action == MouseAction::Press || ev.action == MouseAction::DoubleClick) choose();
  if (ev.action == MouseAction::DoubleClick) fire(onDblClick);
}

bool OptionButton::activate() {
  choose();
  return true;
}

std::optional<std::pair<int, int>> OptionButton::caret() const { return markCaret(); }

}  // namespace tk
