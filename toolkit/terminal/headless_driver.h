#pragma once
// The driver for tests: input comes from a queue of keys and clicks, and from
// a script of steps that run whenever the queue is empty, inside whatever
// modal loop is current. Frames are kept for inspection, and each is checked
// against the same frame drawn whole.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/terminal/driver.h"

namespace tk {

class HeadlessDriver : public Driver {
 public:
  void present(const Screen& screen, std::optional<Caret> caret) override;
  InputEvent nextEvent() override;
  // A queued event; with none queued, the next step runs first (so a step can look at work
  // in progress or move the fake clock); nothing when neither is left. Time moves only when a
  // step moves it, so a wait of milliseconds with nothing left to run ends the script.
  std::optional<InputEvent> waitEvent(int milliseconds) override;
  void beep() override { ++beeps_; }
  // A hang-up or a terminate waiting in the queue.
  bool endRequested() const override;
  int endSignal() const override { return signal_; }
  bool checksDamage() const override { return checkDamage; }
  // Benchmarks switch the check off to measure what the program does.
  bool checkDamage = true;

  // Queues input.
  void key(Key k, bool alt = false, bool ctrl = false);
  // Each character of the UTF-8 text as a typed key ("\r" is Enter, "\t" Tab).
  void type(std::string_view utf8);
  void alt(char letter);
  void click(int row, int col);
  void doubleClick(int row, int col);
  void wheel(int row, int col, bool up);
  void resize();
  void hangUp();
  // Asks the program to end as this signal (SIGTERM, SIGINT, SIGQUIT) would.
  void terminate(int signal);
  // A step runs when the queue is empty; it may inspect anything and queue more.
  void then(std::function<void()> step);

  bool idle() const { return queue_.empty() && steps_.empty(); }
  int beepCount() const { return beeps_; }
  int presentCount() const { return presents_; }
  // The last frame shown.
  const Screen& screen() const { return screen_; }
  std::optional<Caret> caret() const { return caret_; }

 private:
  std::deque<InputEvent> queue_;
  std::deque<std::function<void()>> steps_;
  Screen screen_;
  std::optional<Caret> caret_;
  int signal_ = 0;
  int beeps_ = 0;
  int presents_ = 0;
};

}  // namespace tk
