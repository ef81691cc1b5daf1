/*
 * Plays scripted input: events leave queue_ in the order they were queued, and a step from steps_
 * runs only when that queue is empty. EndOfScript tells the caller that neither is left. present
 * copies the whole screen, so the kept frame does not change with later drawing.
 */
#include "toolkit/terminal/headless_driver.h"

#include <algorithm>

namespace tk {

void HeadlessDriver::present(const Screen& screen, std::optional<Caret> caret) {
  screen_ = screen;
  caret_ = caret;
  ++presents_;
}

InputEvent HeadlessDriver::nextEvent() {
  // A step may queue nothing, so steps run until one supplies an event or none remain.
  while (queue_.empty() && !steps_.empty()) {
    auto step = std::move(steps_.front());
    // The step leaves the list before it runs: it may add steps or enter a loop that calls
    // nextEvent again, which would otherwise start the same step twice.
    steps_.pop_front();
    step();
  }
  if (queue_.empty()) return InputEvent{EventType::EndOfScript, {}, {}};
  InputEvent ev = queue_.front();
  queue_.pop_front();
  return ev;
}

std::optional<InputEvent> HeadlessDriver::waitEvent(int milliseconds) {
  // Runs one step at most, unlike nextEvent, so the caller regains control after each step even
  // when it queued no event.
  if (queue_.empty() && !steps_.empty()) {
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
    if (queue_.empty()) return std::nullopt;
  }
  if (queue_.empty()) {
    if (milliseconds > 0) return InputEvent{EventType::EndOfScript, {}, {}};
    return std::nullopt;
  }
  InputEvent ev = queue_.front();
  queue_.pop_front();
  return ev;
}

void HeadlessDriver::key(Key k, bool alt, bool ctrl) {
  queue_.push_back(InputEvent{EventType::Key, KeyEvent{k, 0, 0, alt, ctrl}, {}});
}

void HeadlessDriver::type(std::string_view utf8) {
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = b;
    int extra = 0;
    // The lead byte gives the number of bytes to follow and the top bits of the character. For C3
    // A9, C3 leaves 3 with one byte to come, and (3 << 6) | 0x29 is E9.
    if (b >= 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else if (b >= 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if (b >= 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    }
    // The second condition keeps a sequence cut off by the end of the text from reading past it.
    for (int k = 0; k < extra && i + 1 < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    }
    ++i;
    if (cp == '\r' || cp == '\n') {
      key(Key::Enter);
    } else if (cp == '\t') {
      key(Key::Tab);
    } else if (cp == 8) {
      key(Key::Backspace);
    } else if (cp == 27) {
      key(Key::Escape);
    } else {
      queue_.push_back(InputEvent{EventType::Key, KeyEvent{Key::Char, cp, 0, false, false}, {}});
    }
  }
}

void HeadlessDriver::alt(char letter) {
  queue_.push_back(InputEvent{
      EventType::Key, KeyEvent{Key::Char, static_cast<char32_t>(letter), 0, true, false}, {}});
}

void HeadlessDriver::click(int row, int col) {
  queue_.push_back(InputEvent{EventType::Mouse, {}, MouseEvent{MouseAction::Press, row, col}});
}

void HeadlessDriver::doubleClick(int row, int col) {
  // The plain press comes first, as InputDecoder also reports a double click: Press, then
  // DoubleClick.
  click(row, col);
  queue_.push_back(
      InputEvent{EventType::Mouse, {}, MouseEvent{MouseAction::DoubleClick, row, col}});
}

void HeadlessDriver::wheel(int row, int col, bool up) {
  queue_.push_back(
      InputEvent{EventType::Mouse,
                 {},
                 MouseEvent{up ? MouseAction::WheelUp : MouseAction::WheelDown, row, col}});
}

void HeadlessDriver::resize() {
  queue_.push_back(InputEvent{EventType::Resize, {}, {}});
}

void HeadlessDriver::hangUp() {
  queue_.push_back(InputEvent{EventType::HangUp, {}, {}});
}

void HeadlessDriver::terminate(int signal) {
  // Set at once, so endSignal answers before the event is taken from the queue.
  signal_ = signal;
  queue_.push_back(InputEvent{EventType::Terminate, {}, {}});
}

bool HeadlessDriver::endRequested() const {
  // Searches the whole queue, so an ending behind other input is already seen. Once that event is
  // taken this is false again, while endSignal keeps its number.
  return std::any_of(queue_.begin(), queue_.end(), [](const InputEvent& ev) {
    return ev.type == EventType::HangUp || ev.type == EventType::Terminate;
  });
}

void HeadlessDriver::then(std::function<void()> step) {
  steps_.push_back(std::move(step));
}

}  // namespace tk
