/*
 * Routes keys and clicks to a form's controls, moves the focus between them and draws them, all
 * over the one controls_ list. handleKey and handleMouse move the focus through moveFocus, which
 * runs the focus handlers; ensureFocus sets it without them. Changes collect as damage, a
 * control's in damagedControls_ and the form's own in wholeDamaged_. takeDamage or markAllDrawn
 * must bring drawn_ up to date before draw, which looks up each control's place there by index.
 */
#include "toolkit/forms/form.h"

#include <algorithm>

#include "toolkit/forms/application.h"
#include "toolkit/screen/box_drawing.h"
#include "toolkit/text/cp437.h"

namespace tk {

namespace {

uint64_t gFormSerial = 0;

}  // namespace

Form::Form(Application& app, std::string name, std::string_view caption, const Props& props)
    : app_(&app),
      name_(std::move(name)),
      caption_(caption),
      props_(props),
      serial_(++gFormSerial) {}

void Form::setCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  wholeDamaged_ = true;
}

// Only the low four bits count: 23 is stored as 7, and setting 23 over 7 causes no redraw.
void Form::setBackColor(uint8_t c) {
  c = static_cast<uint8_t>(c & 15);
  if (c == props_.back) return;
  props_.back = c;
  wholeDamaged_ = true;
}

uint8_t Form::accessKeyColour() const {
  return app_->settings().accessKey;
}

FileSystem& Form::fileSystem() const {
  return app_->platform().fileSystem();
}

Rect Form::interiorRect() const {
  return screenRect().inside();
}

bool Form::fullScreen() const {
  return props_.row <= 0 && props_.col <= 0 && props_.row + props_.height >= Screen::kRows &&
         props_.col + props_.width >= Screen::kCols;
}

void Form::show() {
  app_->show(*this);
}
void Form::showModal() {
  app_->showModal(*this);
}
void Form::unload() {
  app_->unload(*this);
}

Control* Form::findControl(std::string_view name) const {
  for (Control* c : controls_) {
    const std::string& n = c->name();
    // The sizes must match first, because std::equal reads as many characters from name as n has.
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return toUpper(static_cast<uint8_t>(a)) == toUpper(static_cast<uint8_t>(b));
        })) {
      return c;
    }
  }
  return nullptr;
}

std::vector<Control*> Form::tabOrder() const {
  std::vector<Control*> order = controls_;
  // Stable, so controls with equal tab indexes keep the order they were added in. A copy is
  // sorted, since the order of controls_ decides what is drawn on top and what a click hits.
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
    return a->tabIndex() < b->tabIndex();
  });
  return order;
}

bool Form::moveFocus(Control* target) {
  if (!target || !target->focusable()) return false;
  if (changingFocus_) {
    // A LostFocus handler is sending the focus elsewhere: that wins.
    redirect_ = target;
    return false;
  }
  if (target == focused_) return true;
  Control* old = focused_;
  // The first focus of a form, and a move on a form that is not shown, run neither onLostFocus nor
  // onGotFocus.
  if (!old || !app_->isShown(*this)) {
    setFocused(target);
    target->focusArrived();
    return true;
  }
  changingFocus_ = true;
  redirect_ = nullptr;
  try {
    old->focusLeaving();
    if (old->onLostFocus) old->onLostFocus();
  } catch (...) {
    // If the flag stayed set, each later moveFocus would take itself for a redirect and leave the
    // focus where it is.
    changingFocus_ = false;
    redirect_ = nullptr;
    throw;
  }
  changingFocus_ = false;
  Control* dest = redirect_ ? redirect_ : target;
  redirect_ = nullptr;
  // The handler may have made either control unfocusable. A bad redirect falls back to target, and
  // a bad target to the old control, which then keeps the focus without an onGotFocus.
  if (!dest->focusable()) dest = target->focusable() ? target : old;
  if (dest == old) return false;
  setFocused(dest);
  dest->focusArrived();
  if (dest->onGotFocus) dest->onGotFocus();
  // onGotFocus may itself move the focus again, so arriving at target is not enough: it must still
  // be there.
  return dest == target && focused_ == target;
}

void Form::focusNext(bool backwards) {
  std::vector<Control*> stops;
  for (Control* c : tabOrder()) {
    if (c->focusable() && c->tabStop()) stops.push_back(c);
  }
  if (stops.empty()) return;
  const auto it = std::find(stops.begin(), stops.end(), focused_);
  const int n = static_cast<int>(stops.size());
  int next = 0;
  if (it != stops.end()) {
    const int at = static_cast<int>(it - stops.begin());
    // Adding n keeps the backward step from going negative: with 3 stops, going back from 0 gives
    // (0 + 3 - 1) % 3 = 2.
    next = backwards ? (at + n - 1) % n : (at + 1) % n;
  } else if (backwards) {
    next = n - 1;
  }
  moveFocus(stops[next]);
}

void Form::ensureFocus() {
  if (focused_ && focused_->focusable()) return;
  setFocused(nullptr);
  for (Control* c : tabOrder()) {
    if (c->focusable() && c->tabStop()) {
      setFocused(c);
      c->focusArrived();
      return;
    }
  }
  // With no tab stop to take, any focusable control will do; if there is none either, focused_
  // stays null.
  for (Control* c : tabOrder()) {
    if (c->focusable()) {
      setFocused(c);
      c->focusArrived();
      return;
    }
  }
}

void Form::setFocused(Control* c) {
  if (c == focused_) return;
  if (focused_) focused_->invalidate();
  focused_ = c;
  if (c) c->invalidate();
}

bool Form::activateControl(Control* c) {
  if (c->canFocus()) {
    // A LostFocus handler that sends the focus elsewhere also prevents the press, yet the key
    // counts as used.
    if (moveFocus(c)) c->activate();
    return true;
  }
  // A label or frame passes its access key on to the next tab stop after it.
  const std::vector<Control*> order = tabOrder();
  auto it = std::find(order.begin(), order.end(), c);
  for (++it; it != order.end(); ++it) {
    if ((*it)->focusable() && (*it)->tabStop()) {
      moveFocus(*it);
      return true;
    }
  }
  return true;
}

bool Form::handleAccessKey(char letter) {
  letter = static_cast<char>(toLower(static_cast<uint8_t>(letter)));
  const std::vector<Control*> order = tabOrder();
  std::vector<Control*> matches;
  for (Control* c : order) {
    if (c->visible() && c->enabled() && c->accessKey() == letter) matches.push_back(c);
  }
  if (matches.empty()) return false;
  if (matches.size() == 1) return activateControl(matches.front());
  // Several controls share the letter: each press moves on to the next of
  // them in tab order, without pressing it; Enter then presses.
  const auto focusAt = std::find(order.begin(), order.end(), focused_);
  Control* next = matches.front();
  // With matches at tab positions 1 and 4, focus at 1 moves to 4. From 4 no match follows, so next
  // stays the first one, at 1.
  if (focusAt != order.end()) {
    for (auto it = focusAt + 1; it != order.end(); ++it) {
      if (std::find(matches.begin(), matches.end(), *it) != matches.end()) {
        next = *it;
        break;
      }
    }
  }
  if (next->canFocus()) {
    moveFocus(next);
  } else {
    activateControl(next);
  }
  return true;
}

bool Form::handleKey(const KeyEvent& ev) {
  if (Form_KeyDown(ev)) return true;
  // Alt with a character ends here even when no control has the letter, so it is never passed to
  // the focused control as typing.
  if (ev.alt && ev.key == Key::Char) return handleAccessKey(static_cast<char>(ev.byte));
  if (ev.key == Key::Tab) {
    focusNext(false);
    return true;
  }
  if (ev.key == Key::BackTab) {
    focusNext(true);
    return true;
  }
  if (ev.key == Key::Escape && cancelButton && cancelButton->visible() && cancelButton->enabled()) {
    cancelButton->click();
    return true;
  }
  ensureFocus();
  if (Control* target = focused_; target && target->handleKey(ev)) {
    // What a control does with a key it used shows in its own cells (the form
    // is kept until the event loop is back, so target is still there).
    target->invalidate();
    return true;
  }
  // An Esc that neither the cancel button nor the focused control used is still delivered as
  // character 27.
  if (ev.key == Key::Escape && focused_) {
    focused_->keyPress(27);
    return true;
  }
  return false;
}

void Form::handleMouse(const MouseEvent& original) {
  MouseEvent ev = original;
  Control* hit = nullptr;
  // Backwards, because draw paints later controls over earlier ones and the click belongs to the
  // one on top. Parts cut off by the border cannot be hit.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control* c = *it;
    if (c->visible() && c->screenRect().intersect(interiorRect()).contains(ev.row, ev.col)) {
      hit = c;
      break;
    }
  }
  if (!hit || !hit->enabled()) {
    lastPressed_ = nullptr;
    return;
  }
  const bool wheel = ev.action == MouseAction::WheelUp || ev.action == MouseAction::WheelDown;
  if (!wheel) {
    // A double click counts only on the control that got its first click (a
    // drop-down list that closed on that click leaves another control there).
    if (ev.action == MouseAction::DoubleClick && hit != lastPressed_)
      ev.action = MouseAction::Press;
    lastPressed_ = hit;
  }
  // A click reaches a control only when the focus really arrived there.
  if (!wheel && hit->canFocus() && !moveFocus(hit)) return;
  hit->handleMouse(ev, ev.row, ev.col);
  hit->invalidate();
}

void Form::draw(Screen& screen, bool active) const {
  const Rect r = screenRect();
  // Drawing only a damaged area skips what lies outside it.
  if (screen.clip().intersect(r).empty()) return;
  ClipScope clip(screen, r);
  screen.fill(r, ' ', props_.fore, props_.back);
  // An area inside the border (a control's, as for a typed key) leaves the border and the title.
  const Rect in = interiorRect();
  if (!in.contains(screen.clip())) {
    drawBox(screen, r, props_.fore, props_.back);
    const ScreenSettings& s = app_->settings();
    const uint8_t titleBack = active ? s.titleBack : 7;
    const uint8_t titleFore = active ? s.titleFore : 8;
    screen.fill(Rect{r.row, r.col, 1, r.width}, ' ', titleFore, titleBack);
    // In a form 40 wide, a caption of 10 starts 15 columns in; one of 50 is cut to 38 and starts 1
    // column in.
    const int len = std::min<int>(static_cast<int>(caption_.size()), r.width - 2);
    screen.write(r.row, r.col + (r.width - len) / 2, caption_, titleFore, titleBack, len);
  }

  // Each control where it was last drawn, which is where it is now: the damage is taken
  // before a frame is drawn (Application::compose).
  const Rect inner = screen.clip().intersect(in);
  for (size_t i = 0; i < controls_.size(); ++i) {
    const Rect area = inner.intersect(drawn_[i]);
    if (area.empty()) continue;
    const Control* c = controls_[i];
    ClipScope controlClip(screen, area);
    c->draw(screen, active && c == focused_ && c->focusable());
  }
}

Rect Form::drawnAreaOf(const Control& c) const {
  return c.visible() ? interiorRect().intersect(c.screenRect()) : Rect{};
}

void Form::takeDamage(std::vector<Rect>& areas) {
  // A differing count means controls were added since the last frame, so the indexes of drawn_ no
  // longer cover controls_.
  if (wholeDamaged_ || drawn_.size() != controls_.size()) {
    areas.push_back(screenRect());
    markAllDrawn();
    return;
  }
  for (Control* c : damagedControls_) {
    Rect& drawn = drawn_[static_cast<size_t>(std::find(controls_.begin(), controls_.end(), c) -
                                             controls_.begin())];
    const Rect now = drawnAreaOf(*c);
    // A control that moved yields two areas: the old one, to show what lay beneath it, and the new
    // one. One that stayed put yields its area once, and a hidden one only the place it left.
    if (!drawn.empty()) areas.push_back(drawn);
    if (!now.empty() && now != drawn) areas.push_back(now);
    drawn = now;
    c->markDrawn();
  }
  damagedControls_.clear();
}

void Form::markAllDrawn() {
  drawn_.resize(controls_.size());
  for (size_t i = 0; i < controls_.size(); ++i) {
    drawn_[i] = drawnAreaOf(*controls_[i]);
    controls_[i]->markDrawn();
  }
  damagedControls_.clear();
  wholeDamaged_ = false;
}

bool Form::drawnAreasCurrent() const {
  if (drawn_.size() != controls_.size()) return false;
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (drawn_[i] != drawnAreaOf(*controls_[i])) return false;
  }
  return true;
}

std::optional<Caret> Form::caret() const {
  if (!focused_ || !focused_->focusable()) return std::nullopt;
  const auto pos = focused_->caret();
  if (!pos) return std::nullopt;
  // A caret on cells the border cuts off is not reported.
  if (!interiorRect().contains(pos->first, pos->second)) return std::nullopt;
  return Caret{pos->first, pos->second};
}

}  // namespace tk
