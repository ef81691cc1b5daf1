/*
 * Owns the loaded forms, the stack of shown ones and the event loop that feeds the topmost. Each
 * round of the loop draws, waits for input, a timer or idle work, and dispatches; modal forms and
 * message boxes run a nested loop and raise modalDepth_, which also decides whose timers and idle
 * work may run. Unloaded forms wait in a graveyard, because their handlers may still be on the
 * call stack, and are destroyed when no modal loop is active. Drawing repeats only damaged areas
 * unless the stack or the settings changed.
 */
#include "toolkit/forms/application.h"

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "toolkit/forms/message_box.h"
#include "toolkit/text/cp437.h"
#include "toolkit/text/errors.h"

namespace tk {

Application::Application(Driver& driver, Platform& platform)
    : driver_(driver), platform_(platform), printer_(platform.printerPort()) {}

Application::~Application() {
  // The stack holds plain pointers, so it is emptied before the forms it points to are destroyed.
  stack_.clear();
  graveyard_.clear();
  loaded_.clear();
}

void Application::registerForm(const std::string& name, FormFactory factory) {
  factories_[name] = std::move(factory);
}

Form* Application::loadedForm(std::string_view name) const {
  const auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second.get();
}

bool Application::isLoaded(const Form* form) const {
  // Compares addresses only and never reads through the pointer, so it can be asked about a form
  // that is already gone.
  return std::any_of(loaded_.begin(), loaded_.end(),
                     [form](const auto& entry) { return entry.second.get() == form; });
}

bool Application::isShown(const Form& form) const {
  return std::find(stack_.begin(), stack_.end(), &form) != stack_.end();
}

Form& Application::load(std::string_view name) {
  if (Form* f = loadedForm(name)) return *f;
  const auto factory = factories_.find(name);
  if (factory == factories_.end()) {
    throw Error(ErrorCode::Unexpected, "No form named " + std::string(name));
  }
  // The form is entered before Form_Load runs, so a handler that asks for it by name gets this
  // instance and does not create a second one.
  auto [it, inserted] = loaded_.emplace(std::string(name), factory->second(*this));
  Form& form = *it->second;
  form.Form_Load();
  return form;
}

Form& Application::show(std::string_view name) {
  const bool loading = loadedForm(name) == nullptr;
  Form& form = load(name);
  // Load may have ended the program or unloaded the form again, or shown it
  // itself and then other forms over it, which stay in front.
  if (isLoaded(&form) && !(loading && isShown(form))) show(form);
  return form;
}

void Application::show(Form& form) {
  if (ended_) return;
  // Taken out before it is added, so a form is on the stack once and showing it again brings it to
  // the front.
  stack_.erase(std::remove(stack_.begin(), stack_.end(), &form), stack_.end());
  stack_.push_back(&form);
  form.ensureFocus();
}

void Application::showModal(std::string_view name) {
  Form& form = load(name);
  // Form_Load may have unloaded the form, and then there is nothing to wait for.
  if (isLoaded(&form)) showModal(form);
}

void Application::showModal(Form& form) {
  if (ended_ || aborting_) return;
  show(form);
  ++modalDepth_;
  // Returns when the form is unloaded, not when it is merely covered by another; the end of the
  // program or of a script also ends the wait.
  loop([this, &form] { return !isLoaded(&form); });
  --modalDepth_;
}

void Application::unload(std::string_view name) {
  if (Form* f = loadedForm(name)) unload(*f);
}

void Application::unload(Form& form) {
  stack_.erase(std::remove(stack_.begin(), stack_.end(), &form), stack_.end());
  const auto it = std::find_if(loaded_.begin(), loaded_.end(),
                               [&form](const auto& entry) { return entry.second.get() == &form; });
  if (it != loaded_.end()) {
    // The instance may still be running a handler: it is destroyed later, at
    // the top of the event loop.
    graveyard_.push_back(std::move(it->second));
    loaded_.erase(it);
  }
  // The form now on top may have no focused control yet, or one that can't keep the focus.
  if (Form* top = activeForm()) top->ensureFocus();
}

Control& Application::control(std::string_view formName, std::string_view controlName) {
  Form& form = load(formName);
  Control* c = form.findControl(controlName);
  if (!c) throw Error(ErrorCode::Unexpected, "No control named " + std::string(controlName));
  return *c;
}

int Application::msgBox(std::string_view text, int buttons, std::string_view title) {
  // An index rather than a reference, because messages shown while this one waits can grow the log
  // and move its records.
  const size_t entry = messageLog_.size();
  messageLog_.push_back(MessageRecord{std::string(title), std::string(text), buttons, 0});
  // With no loop left to answer the box, the message is only logged, with answer 0.
  if (ended_ || aborting_) return 0;
  MessageBoxForm box(*this, text, buttons, title);
  stack_.push_back(&box);
  box.ensureFocus();
  ++modalDepth_;
  loop([&box] { return box.closed(); });
  --modalDepth_;
  // The box is a local object and not among the loaded forms, so its pointer must leave the stack
  // before this function returns.
  stack_.erase(std::remove(stack_.begin(), stack_.end(), &box), stack_.end());
  if (Form* top = activeForm()) top->ensureFocus();
  messageLog_[entry].answer = box.answer();
  return box.answer();
}

void Application::start(std::string_view startForm) {
  show(startForm);
}

void Application::run() {
  loop([] { return false; });
  // Covers an end called from a timer or idle slice, where the loop stops without reaching its own
  // collection.
  if (ended_) {
    stack_.clear();
    collectGarbage();
  }
}

void Application::loop(const std::function<bool()>& done) {
  while (!ended_ && !aborting_) {
    // Tested before drawing, so a modal form that has just closed is not waited for again.
    if (done()) return;
    present();
    InputEvent ev{};
    // Idle work runs only at the depth where it was started: a message box over it suspends it
    // until the box closes.
    const bool working = idleSlice_ && idleDepth_ == modalDepth_;
    const std::optional<int64_t> due = nextTimerDue();
    if (working || due) {
      int wait = 0;
      if (!working) {
        // A timer due at 5000 when the clock shows 4700 gives a wait of 300; an overdue one gives
        // 0. With idle work the wait stays 0, so slices follow each other without delay.
        wait = static_cast<int>(
            std::clamp<int64_t>(*due - platform_.steadyMilliseconds(), 0, INT32_MAX));
      }
      const std::optional<InputEvent> waiting = driver_.waitEvent(wait);
      // Timers and slices run only when no input is waiting, one of each per round, which keeps
      // the program responsive during long work.
      if (!waiting) {
        runDueTimer();
        if (working) runIdleSlice();
        continue;
      }
      ev = *waiting;
    } else {
      ev = driver_.nextEvent();
    }
    if (ev.type == EventType::EndOfScript) {
      // A modal wait without further input could never end, so all loops are aborted and the
      // reason is kept.
      if (modalDepth_ > 0) {
        const Form* top = activeForm();
        scriptFailure_ = "the script ran out while the modal form '" +
                         (top ? top->name() : std::string("?")) + "' was waiting for input";
        aborting_ = true;
      }
      return;
    }
    dispatch(ev);
    // Within a modal loop, an outer handler may belong to a form in the graveyard, so nothing is
    // destroyed there.
    if (modalDepth_ == 0) collectGarbage();
  }
}

// There is one slot for idle work, and new work replaces the old. The slice returns true while
// more remains.
void Application::startIdleWork(const void* owner, std::function<bool()> slice) {
  idleOwner_ = owner;
  idleSlice_ = std::move(slice);
  idleDepth_ = modalDepth_;
}

void Application::stopIdleWork(const void* owner) {
  // Only the current owner can stop the work, so a late call can't end what another has started
  // since.
  if (idleOwner_ != owner) return;
  idleSlice_ = nullptr;
  idleOwner_ = nullptr;
}

void Application::startTimer(const void* owner, int milliseconds, std::function<void()> work) {
  // Each owner has one timer at most: starting it again replaces the old one.
  stopTimer(owner);
  timers_.push_back(
      Timer{owner, platform_.steadyMilliseconds() + milliseconds, modalDepth_, std::move(work)});
}

void Application::stopTimer(const void* owner) {
  std::erase_if(timers_, [owner](const Timer& t) { return t.owner == owner; });
}

bool Application::timerRunning(const void* owner) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [owner](const Timer& t) { return t.owner == owner; });
}

std::optional<int64_t> Application::nextTimerDue() const {
  std::optional<int64_t> due;
  for (const Timer& t : timers_) {
    if (t.depth == modalDepth_ && (!due || t.due < *due)) due = t.due;
  }
  return due;
}

void Application::runDueTimer() {
  // Without a timer the clock is not read: a test's fake clock moves at each reading.
  if (timers_.empty()) return;
  const int64_t now = platform_.steadyMilliseconds();
  // Takes the first due timer in starting order; others that are due run in later rounds.
  const auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) {
    return t.depth == modalDepth_ && t.due <= now;
  });
  if (it == timers_.end()) return;
  // The work may start or stop timers itself: it is taken out before it runs.
  const std::function<void()> work = std::move(it->work);
  timers_.erase(it);
  try {
    work();
  } catch (const std::exception& e) {
    msgBox(e.what(), kOkOnly, "Error");
  }
}

void Application::runIdleSlice() {
  // The slice may stop or replace the work itself: keep it alive while it runs.
  const std::function<bool()> slice = idleSlice_;
  const void* owner = idleOwner_;
  bool more = false;
  try {
    more = slice();
  } catch (const std::exception& e) {
    stopIdleWork(owner);
    msgBox(e.what(), kOkOnly, "Error");
    return;
  }
  // The slice may have handed the slot to another owner, whose work must go on.
  if (!more && idleOwner_ == owner) stopIdleWork(owner);
}

void Application::end() {
  idleSlice_ = nullptr;
  idleOwner_ = nullptr;
  timers_.clear();
  ended_ = true;
  stack_.clear();
  // Forms are moved, not destroyed, since one of their handlers may have called this. Setting
  // ended_ makes each nested loop return in turn.
  for (auto& entry : loaded_) graveyard_.push_back(std::move(entry.second));
  loaded_.clear();
}

void Application::collectGarbage() {
  graveyard_.clear();
}

void Application::dispatch(InputEvent ev) {
  switch (ev.type) {
    case EventType::HangUp:
    case EventType::Terminate:
      if (!ended_) {
        const int sig = driver_.endSignal();
        // The driver's own signal number comes first; without one it is derived from the event
        // type.
        endSignal_ = sig != 0 ? sig : ev.type == EventType::HangUp ? SIGHUP : SIGTERM;
      }
      end();
      return;
    case EventType::Resize:
    case EventType::EndOfScript:
      return;
    case EventType::Key:
    case EventType::Mouse:
      break;
  }
  Form* form = activeForm();
  if (!form) return;
  try {
    if (ev.type == EventType::Key) {
      KeyEvent& key = ev.key;
      if (key.key == Key::Char) {
        // Control codes have the same value in both character sets and skip the conversion.
        if (key.codePoint < 32) {
          key.byte = static_cast<uint8_t>(key.codePoint);
        } else if (const auto b = unicodeToCp437(key.codePoint)) {
          key.byte = *b;
        } else {
          beep();  // the PC character set has no such character
          return;
        }
      }
      form->handleKey(key);
    } else {
      // Clicks outside the active form are dropped and do not reach the forms beneath it.
      if (form->screenRect().contains(ev.mouse.row, ev.mouse.col)) form->handleMouse(ev.mouse);
    }
  } catch (const std::exception& e) {
    // A handler without a failure path of its own: report it, carry on.
    msgBox(e.what(), kOkOnly, "Error");
  }
}

size_t Application::firstVisibleForm() const {
  // Only the forms from the topmost full-screen one upwards can be seen.
  for (size_t i = stack_.size(); i-- > 0;) {
    if (stack_[i]->fullScreen()) return i;
  }
  return 0;
}

void Application::composeArea(Screen& screen, const Rect& area) const {
  // Whole forms are drawn, but the clip limits the effect to the area, so cells outside keep their
  // content.
  ClipScope clip(screen, area);
  screen.fill(area, ' ', 7, 0);
  for (size_t i = firstVisibleForm(); i < stack_.size(); ++i) {
    const Form* f = stack_[i];
    const bool active = i + 1 == stack_.size();
    f->draw(screen, active);
    if (active && settings_.shadow && !f->fullScreen()) {
      const Rect r = f->screenRect();
      // For a form at row 5, column 10, 8 high and 30 wide, the shadow lies on row 13 from column
      // 12 and on columns 40-41 from row 6.
      screen.shade(Rect{r.row + r.height, r.col + 2, 1, r.width});
      screen.shade(Rect{r.row + 1, r.col + r.width, r.height, 2});
    }
  }
}

bool Application::layoutChanged() const {
  if (!composed_ || settings_ != composedSettings_ || composedForms_.size() != stack_.size())
    return true;
  for (size_t i = 0; i < stack_.size(); ++i) {
    // Compares serials, not addresses, as a new form can occupy the address of a destroyed one.
    if (stack_[i]->serial() != composedForms_[i]) return true;
  }
  return false;
}

// Damaged areas that overlap are drawn once, as their bounding box; many
// scattered areas are drawn as one box around them all.
static void mergeAreas(std::vector<Rect>& areas) {
  constexpr size_t kMaxAreas = 8;
  auto bound = [](const Rect& a, const Rect& b) {
    // Rows 2-4, columns 0-9 joined with rows 4-6, columns 5-14 give rows 2-6, columns 0-14.
    const int top = std::min(a.row, b.row);
    const int left = std::min(a.col, b.col);
    const int bottom = std::max(a.row + a.height, b.row + b.height);
    const int right = std::max(a.col + a.width, b.col + b.width);
    return Rect{top, left, bottom - top, right - left};
  };
  for (size_t i = 0; i < areas.size(); ++i) {
    for (size_t j = i + 1; j < areas.size();) {
      if (!areas[i].intersect(areas[j]).empty()) {
        areas[i] = bound(areas[i], areas[j]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        // The grown box may now touch areas already passed over, so the comparison starts again.
        j = i + 1;
      } else {
        ++j;
      }
    }
  }
  if (areas.size() > kMaxAreas) {
    Rect all = areas.front();
    for (const Rect& r : areas) all = bound(all, r);
    areas.assign(1, all);
  }
}

const Screen& Application::compose() {
  const Rect whole{0, 0, Screen::kRows, Screen::kCols};
  if (layoutChanged()) {
    // A whole drawing covers all pending damage, which is therefore marked as done.
    for (Form* f : stack_) f->markAllDrawn();
    composeArea(screen_, whole);
    composedForms_.clear();
    for (const Form* f : stack_) composedForms_.push_back(f->serial());
    composedSettings_ = settings_;
    composed_ = true;
  } else {
    damage_.clear();
    for (Form* f : stack_) f->takeDamage(damage_);
    mergeAreas(damage_);
    // Damage may reach past the screen's edge and is cut to it.
    for (const Rect& area : damage_) composeArea(screen_, area.intersect(whole));
  }
  if (driver_.checksDamage()) checkAgainstWholeFrame();
  return screen_;
}

void Application::checkAgainstWholeFrame() const {
  for (const Form* f : stack_) {
    if (f->drawnAreasCurrent()) continue;
    std::fprintf(stderr, "damage tracking missed a control of the form '%s' that changed\n",
                 f->name().c_str());
    std::abort();
  }
  // Draws everything afresh on a second screen and stops at the first cell that differs from the
  // one built up from damage.
  Screen whole;
  composeArea(whole, Rect{0, 0, Screen::kRows, Screen::kCols});
  for (int r = 0; r < Screen::kRows; ++r) {
    for (int c = 0; c < Screen::kCols; ++c) {
      if (whole.at(r, c) == screen_.at(r, c)) continue;
      std::fprintf(stderr,
                   "damage tracking left a stale cell at row %d, column %d: '%c' %d/%d shown, "
                   "'%c' %d/%d drawn whole\n",
                   r, c, screen_.at(r, c).ch, screen_.at(r, c).fg, screen_.at(r, c).bg,
                   whole.at(r, c).ch, whole.at(r, c).fg, whole.at(r, c).bg);
      std::abort();
    }
  }
}

void Application::present() {
  compose();
  std::optional<Caret> caret;
  if (Form* top = activeForm()) caret = top->caret();
  driver_.present(screen_, caret);
  // Cleared only after the driver has had the screen, so the next round reports new changes alone.
  screen_.clearChanges();
}

void Application::refresh() {
  if (!ended_) present();
}

void Application::pause(int milliseconds) {
  // An animation still running when the program is to end finishes at once.
  if (ended_ || driver_.endRequested()) return;
  refresh();
  platform_.pause(milliseconds);
}

std::optional<int32_t> Application::parseDate(std::string_view text) {
  // The qualifier is needed: inside the class the plain name finds this member and not the free
  // function.
  return tk::parseDate(text, platform_.dateOrder());
}

}  // namespace tk
