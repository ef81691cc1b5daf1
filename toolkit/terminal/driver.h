#pragma once
// The seam between the event loop and a terminal: show a frame, hand over the
// next input event, sound the bell. The ncurses driver and the headless driver
// are its two implementations.
#include <optional>

#include "toolkit/screen/screen.h"
#include "toolkit/terminal/input_event.h"

namespace tk {

struct Caret {
  int row = 0;
  int col = 0;
};

class Driver {
 public:
  virtual ~Driver() = default;
  // Shows the frame and the caret, if any. Only the cells the screen marks as
  // written since the previous frame can differ from it (Screen::changedSpan).
  virtual void present(const Screen& screen, std::optional<Caret> caret) = 0;
  // Waits for the next input event.
  virtual InputEvent nextEvent() = 0;
  // The next input event if one comes within milliseconds; 0 only looks at what is waiting
  // (work between events). Nothing when none came.
  virtual std::optional<InputEvent> waitEvent(int milliseconds) = 0;
  virtual void beep() = 0;
  // True once the terminal has hung up or the program was asked to end, before
  // the event loop has seen it: pauses then no longer wait.
  virtual bool endRequested() const { return false; }
  // The number of the signal that asked the program to end (SIGHUP, SIGTERM,
  // SIGINT, SIGQUIT), 0 when none did; a terminal can also go away without one.
  virtual int endSignal() const { return 0; }
  // True for drivers under test: every frame composed from the damaged
  // controls is compared with the same frame drawn whole, and a difference
  // stops the program.
  virtual bool checksDamage() const { return false; }
};

}  // namespace tk
