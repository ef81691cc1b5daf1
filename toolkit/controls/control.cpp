/*
 * Shared behaviour behind the concrete controls: registering with the host, placing cells,
 * reporting damage, running events and painting captions. Stored positions are relative to the
 * host's interior, so screenRect() is worked out afresh on each call. Property changes go through
 * invalidate(), which tells the host once and then stays quiet until markDrawn() clears the flag.
 */
#include "toolkit/controls/control.h"

#include "toolkit/controls/access_key.h"

namespace tk {

Control::Control(ControlHost& host, std::string name, const Props& props)
    : host_(&host), name_(std::move(name)), props_(props) {
  // The derived part is not constructed yet, so the host may keep this pointer here but must not
  // call draw() or rely on overrides.
  host.addControl(this);
  invalidate();
}

Rect Control::screenRect() const {
  const Rect in = host_->interiorRect();
  return Rect{in.row + props_.row, in.col + props_.col, props_.height, props_.width};
}

void Control::setCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  invalidate();
  // The derived class adjusts first, so a Change handler already sees it up to date.
  captionChanged();
  fire(onChange);
}

char Control::accessKey() const {
  return parseAccessKey(caption_).key;
}

bool Control::focusable() const {
  return canFocus() && props_.visible && props_.enabled;
}

bool Control::hasFocus() const {
  return host_->activeControl() == this;
}

void Control::setFocus() {
  host_->moveFocus(this);
}

void Control::invalidate() {
  if (damaged_) return;
  damaged_ = true;
  host_->controlChanged(*this);
}

void Control::handleMouse(const MouseEvent& ev, int, int) {
  if (ev.action == MouseAction::Press) {
    click();
  } else if (ev.action == MouseAction::DoubleClick) {
    click();
    fire(onDblClick);
  }
}

int16_t Control::keyPress(int16_t code) {
  if (onKeyPress) onKeyPress(code);
  return code;
}

void Control::drawCaption(Screen& screen, int row, int col, int maxWidth, uint8_t fg,
                          uint8_t bg) const {
  const AccessKeyCaption c = parseAccessKey(caption_);
  screen.write(row, col, c.text, fg, bg, maxWidth);
  // The index test keeps the coloured letter from landing beyond a caption cut at maxWidth.
  if (c.keyIndex >= 0 && c.keyIndex < maxWidth && props_.enabled) {
    screen.put(row, col + c.keyIndex, static_cast<uint8_t>(c.text[c.keyIndex]),
               host_->accessKeyColour(), bg);
  }
}

void Control::drawMarkedCaption(Screen& screen, std::string_view mark) const {
  const Rect r = screenRect();
  const uint8_t fg = enabled() ? foreColor() : 8;
  screen.fill(r, ' ', fg, backColor());
  const int row = r.row + (r.height - 1) / 2;
  screen.write(row, r.col, mark, fg, backColor());
  drawCaption(screen, row, r.col + 4, r.width - 4, fg, backColor());
}

std::pair<int, int> Control::markCaret() const {
  const Rect r = screenRect();
  return {r.row + (r.height - 1) / 2, r.col + 1};
}

}  // namespace tk
