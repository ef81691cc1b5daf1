#pragma once
// The forms toolkit's application: the registry of forms by name, the stack of
// shown forms, the event loop with its nested modal loops, message boxes, the
// printer and the screen-wide settings.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/forms/form.h"
#include "toolkit/platform/platform.h"
#include "toolkit/platform/printer.h"
#include "toolkit/screen/screen.h"
#include "toolkit/terminal/driver.h"

namespace tk {

struct ScreenSettings {
  uint8_t titleBack = 1;
  uint8_t titleFore = 15;
  uint8_t accessKey = 14;
  bool shadow = true;  // the active window's drop shadow
  bool operator==(const ScreenSettings&) const = default;
};

// Message box button sets; adding 64 (the information icon) changes nothing.
inline constexpr int kOkOnly = 0;
inline constexpr int kYesNo = 4;
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

struct MessageRecord {
  std::string title;
  std::string text;
  int buttons = 0;
  int answer = 0;  // 0 while open or when the program ended meanwhile
};

class Application {
 public:
  using FormFactory = std::function<std::unique_ptr<Form>(Application&)>;

  Application(Driver& driver, Platform& platform);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void registerForm(const std::string& name, FormFactory factory);
  bool hasForm(std::string_view name) const { return factories_.find(name) != factories_.end(); }

  // Loads a form (constructs it and runs Form_Load) unless it is loaded.
  Form& load(std::string_view name);
  // Loads if needed, puts it on top and gives it the input; returns at once.
  Form& show(std::string_view name);
  // Shows it and runs a nested event loop until it is unloaded.
  void showModal(std::string_view name);
  // Discards the instance; the next showing builds a fresh one.
  void unload(std::string_view name);
  void show(Form& form);
  void showModal(Form& form);
  void unload(Form& form);
  Form* loadedForm(std::string_view name) const;
  bool isShown(const Form& form) const;
  // A control of another form by its name in capitals; loads that form first.
  Control& control(std::string_view formName, std::string_view controlName);
  // The form that receives input.
  Form* activeForm() const { return stack_.empty() ? nullptr : stack_.back(); }

  // A modal message box: text (CR LF breaks the line), button set, title.
  int msgBox(std::string_view text, int buttons, std::string_view title);
  const std::vector<MessageRecord>& messageLog() const { return messageLog_; }

  // Loads and shows the start-up form.
  void start(std::string_view startForm);
  // Runs the event loop until the program ends (or, headless, the script is done).
  void run();
  // Ends the program: every form is closed.
  void end();
  bool ended() const { return ended_; }
  // The signal that ended the program from outside: the driver's, SIGHUP when
  // the terminal went away without one; 0 while it runs or when it ended itself.
  int endSignal() const { return endSignal_; }
  // Set when a headless script ran out inside a modal loop.
  const std::string& scriptFailure() const { return scriptFailure_; }

  // Work done in slices between events, so that the screen stays live: while no input waits,
  // the event loop (at the modal depth where the work began) calls slice() until it returns
  // false or the owner stops it. One piece of work at a time; a new one replaces the old.
  void startIdleWork(const void* owner, std::function<bool()> slice);
  // Stops the owner's work, if it is running.
  void stopIdleWork(const void* owner);
  bool idleWorkRunning() const { return static_cast<bool>(idleSlice_); }
  // Work done once, after a wait: when milliseconds have passed on the steady clock and no input
  // waits, the event loop (at the modal depth where it was asked for) calls work. One per owner:
  // asking again starts the wait again, so work asked for at each key runs when typing pauses.
  void startTimer(const void* owner, int milliseconds, std::function<void()> work);
  // Drops the owner's timer, if it has one.
  void stopTimer(const void* owner);
  bool timerRunning(const void* owner) const;

  // Shows the screen now, from inside a handler that takes a while.
  void refresh();
  // Shows the screen, then holds the program for about this long; does neither
  // once the program is to end.
  void pause(int milliseconds);
  void beep() { driver_.beep(); }
  ScreenSettings& settings() { return settings_; }
  // 0 default, 11 hourglass. A terminal has no pointer shapes; it is kept for the forms.
  void setMousePointer(int shape) { mousePointer_ = shape; }
  int mousePointer() const { return mousePointer_; }
  Printer& printer() { return printer_; }
  Platform& platform() { return platform_; }
  // The platform's date parser, in the system's date order.
  std::optional<int32_t> parseDate(std::string_view text);

  // Draws every shown form into the screen and returns it. Only what changed
  // since the last call is drawn again: the controls that reported a change,
  // or everything when the shown forms or the settings changed.
  const Screen& compose();

 private:
  // Runs events until done() holds, the program ends or a script fails.
  void loop(const std::function<bool()>& done);
  void dispatch(InputEvent ev);
  void runIdleSlice();
  // The time the first timer of this modal depth is due; nothing when it has none.
  std::optional<int64_t> nextTimerDue() const;
  // Runs one timer of this modal depth that is due, if any.
  void runDueTimer();
  void collectGarbage();
  void present();
  bool isLoaded(const Form* form) const;
  // The first form that can be seen: the topmost full-screen one.
  size_t firstVisibleForm() const;
  // Draws the shown forms into area of screen (clipped to it).
  void composeArea(Screen& screen, const Rect& area) const;
  // Whether the shown forms or the settings differ from the last frame composed.
  bool layoutChanged() const;
  // Stops the program when the frame composed from damage differs from one drawn whole.
  void checkAgainstWholeFrame() const;

  Driver& driver_;
  Platform& platform_;
  Printer printer_;
  ScreenSettings settings_;
  std::map<std::string, FormFactory, std::less<>> factories_;
  std::map<std::string, std::unique_ptr<Form>, std::less<>> loaded_;
  std::vector<Form*> stack_;  // shown forms, bottom to top
  std::vector<std::unique_ptr<Form>> graveyard_;
  std::vector<MessageRecord> messageLog_;
  Screen screen_;
  // What the last frame was composed from, to tell when all must be drawn again.
  std::vector<uint64_t> composedForms_;
  ScreenSettings composedSettings_;
  bool composed_ = false;
  std::vector<Rect> damage_;
  int modalDepth_ = 0;
  std::function<bool()> idleSlice_;
  const void* idleOwner_ = nullptr;
  int idleDepth_ = 0;
  struct Timer {
    const void* owner = nullptr;
    int64_t due = 0;  // on the steady clock
    int depth = 0;
    std::function<void()> work;
  };
  std::vector<Timer> timers_;
  int mousePointer_ = 0;
  bool ended_ = false;
  int endSignal_ = 0;
  bool aborting_ = false;
  std::string scriptFailure_;
};

}  // namespace tk
