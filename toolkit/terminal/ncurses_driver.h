#pragma once
// The terminal driver over ncursesw. Its .cpp is the one file of the program
// that includes curses.
#include <memory>

#include "toolkit/terminal/driver.h"

namespace tk {

class NcursesDriver : public Driver {
 public:
  // Takes over the terminal (alternate screen, raw keys, mouse); the destructor
  // hands it back. Install the signal handlers first.
  NcursesDriver();
  ~NcursesDriver() override;
  NcursesDriver(const NcursesDriver&) = delete;
  NcursesDriver& operator=(const NcursesDriver&) = delete;

  void present(const Screen& screen, std::optional<Caret> caret) override;
  InputEvent nextEvent() override;
  std::optional<InputEvent> waitEvent(int milliseconds) override;
  void beep() override;
  bool endRequested() const override;
  int endSignal() const override;

  // SIGTERM, SIGINT, SIGQUIT, SIGHUP and SIGWINCH only set a flag and wake the
  // event loop.
  static void installSignalHandlers();
  // Ends the process as the signal would have had it not been caught (without
  // a core file); the exit status is 128 + the number should it survive that.
  [[noreturn]] static void endBySignal(int signal);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tk
