#pragma once
// Runs one decoded session through the real program, headless, and says which invariant broke;
// shared by the form-input fuzz target and the corpus regression test. Every form is
// registered as the program registers them, the program starts at the main menu with a fresh
// shared state, the events go through the real event loop, and the session ends as a terminal
// hang-up ends the program, inside whatever modal loop is open.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form_registry.h"
#include "core/lot_file.h"
#include "core/shared_state.h"
#include "core/count_numbers.h"
#include "fuzz/form_input_decoder.h"
#include "fuzz/form_input_sandbox.h"
#include "toolkit/forms/application.h"
#include "toolkit/terminal/headless_driver.h"
#include "toolkit/text/dates.h"

namespace numira::fuzz {

// The fuzzer's own checks need no coverage feedback of their own, which would only slow it.
#if defined(__clang__)
#define NUMIRA_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define NUMIRA_NO_COVERAGE
#endif

// Every cell in the 16 colours, the caret on the screen. Returns what is wrong, or "".
NUMIRA_NO_COVERAGE inline std::string CheckFrame(const tk::Screen& screen,
                                                 std::optional<tk::Caret> caret) {
  unsigned colours = 0;
  for (int r = 0; r < tk::Screen::kRows; ++r) {
    for (int c = 0; c < tk::Screen::kCols; ++c) colours |= screen.at(r, c).fg | screen.at(r, c).bg;
  }
  if (colours > 15) return "a colour out of 0-15 on the screen";
  if (caret && (caret->row < 0 || caret->row >= tk::Screen::kRows || caret->col < 0 ||
                caret->col >= tk::Screen::kCols)) {
    return "caret off the screen at row " + std::to_string(caret->row) + " col " +
           std::to_string(caret->col);
  }
  return "";
}

// The headless driver fed from the decoded events; checks every frame it is shown.
class SessionDriver : public tk::HeadlessDriver {
 public:
  explicit SessionDriver(const std::vector<tk::InputEvent>& events)
      : events_(events.begin(), events.end()) {}

  void present(const tk::Screen& screen, std::optional<tk::Caret> caret) override {
    tk::HeadlessDriver::present(screen, caret);
    if (failure.empty()) failure = CheckFrame(screen, caret);
  }

  tk::InputEvent nextEvent() override {
    if (!events_.empty()) {
      const tk::InputEvent ev = events_.front();
      events_.pop_front();
      return ev;
    }
    if (!hungUp_) {
      hungUp_ = true;
      if (atEnd) std::exchange(atEnd, nullptr)();
      hangUp();
    }
    return tk::HeadlessDriver::nextEvent();
  }

  std::string failure;
  // Runs when the events are used up, before the hang-up.
  std::function<void()> atEnd;

 private:
  std::deque<tk::InputEvent> events_;
  bool hungUp_ = false;
};

// A database of count draws of picks numbers from 1 to highest, dated a week apart.
inline std::string MadeUpDatabase(int count, int picks, int highest) {
  std::string text = std::to_string(count) + "," + std::to_string(picks) + "," +
                     std::to_string(highest) + ",\"Made up\"\r\n";
  const int32_t first = tk::daySerial(1995, 1, 7);
  for (int r = 0; r < count; ++r) {
    text += "\"\",\"" + tk::formatDate(first + 7 * r, "MM-DD-YYYY") + "\"";
    for (int i = 1; i <= 10; ++i) {
      text += "," + std::to_string(i <= picks ? (r * 7 + i * (highest / picks)) % highest + 1 : 0);
    }
    text += "\r\n";
  }
  return text;
}

inline void FillStartDatabase(StartDatabase which, const Sandbox& sandbox, SharedState& shared) {
  std::string text;
  switch (which) {
    case StartDatabase::Empty:
      return;
    case StartDatabase::Sample:
      text = sandbox.sample();
      break;
    case StartDatabase::OneDrawOfTen:
      text = MadeUpDatabase(1, 10, 60);
      break;
    case StartDatabase::AlmostFull:
      text = MadeUpDatabase(999, 6, 49);
      break;
  }
  // As a load leaves it: the editor it ends in has counted the numbers.
  LotteryDatabase& db = shared.database;
  if (!ParseLotFile(text, db)) throw std::runtime_error("a start database does not load");
  CountNumbers(db);
  shared.state.currentFileName = which == StartDatabase::Sample ? "SAMPLE.LOT" : "MADEUP.LOT";
}

inline bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

// What must hold of the shared state whatever the user did. The session's draws come from the
// editor and the sandbox's files, so every stored number lies in 0-60.
inline std::string CheckSharedState(const SharedState& shared) {
  const LotteryDatabase& db = shared.database;
  const AppState& st = shared.state;
  if (!InRange(db.recordCount, 0, kRecordRows - 1)) return "recordCount out of range";
  if (!InRange(db.picksPerDraw, 0, kMaxPicks)) return "picksPerDraw out of range";
  if (!InRange(db.highestNumber, 0, kMaxNumber)) return "highestNumber out of range";
  for (int r = 0; r < kRecordRows; ++r) {
    const DrawRecord& record = db.records[r];
    const bool stored = r >= 1 && r <= db.recordCount;
    for (const int16_t n : record.numbers) {
      if (!InRange(n, 0, stored ? kMaxNumber : 0))
        return "row " + std::to_string(r) + " holds " + std::to_string(n);
    }
    if (!stored && (!record.drawDate.empty() || !record.spareText.empty())) {
      return "row " + std::to_string(r) + " is not stored but has a date";
    }
  }
  if (st.navigationMode != 0 && st.navigationMode != 1 && st.navigationMode != 6) {
    return "navigationMode " + std::to_string(st.navigationMode);
  }
  if (!InRange(st.fileChanged, 0, 1)) return "fileChanged " + std::to_string(st.fileChanged);
  if (!InRange(st.entryStarted, 0, 1)) return "entryStarted " + std::to_string(st.entryStarted);
  return "";
}

using SessionObserver = std::function<void(tk::Application&, SharedState&)>;

// Runs the session the bytes describe in a freshly reset sandbox; atEnd, when given, sees the
// program after the last event (or after it ended, when the user left it). Returns "" when no
// invariant broke, otherwise what broke.
inline std::string RunFormSession(std::string_view bytes, const Sandbox& sandbox,
                                  const SessionObserver& atEnd = {}) {
  const Session session = DecodeSession(bytes);
  sandbox.reset(!session.setup.noDocument);
  SessionDriver driver(session.events);
  SandboxPlatform platform(sandbox);
  platform.order = session.setup.order;
  if (session.setup.lastToday) platform.todaySerial = tk::daySerial(9999, 12, 31);
  platform.printer.offline = session.setup.printerOffline;
  if (session.setup.printerFailsPartWay) platform.printer.failAtWrite = 3;
  auto shared = std::make_unique<SharedState>();
  {
    tk::Application app(driver, platform);
    if (atEnd) driver.atEnd = [&] { atEnd(app, *shared); };
    try {
      registerForms(app, *shared);
      app.start("Lotomenu");
      FillStartDatabase(session.setup.database, sandbox, *shared);
      app.run();
      if (driver.atEnd) std::exchange(driver.atEnd, nullptr)();
    } catch (const std::exception& e) {
      return std::string("exception escaped the event loop: ") + e.what();
    }
    if (!driver.failure.empty()) return driver.failure;
    if (driver.presentCount() == 0) return "no frame was shown";
    for (int r = 0; r < tk::Screen::kRows; ++r) {
      if (driver.screen().bytes(r).size() != tk::Screen::kCols) return "a row is not 80 cells";
    }
    if (!app.ended()) return "the program did not end at the hang-up";
    for (const std::string& file : platform.sandboxFiles.written) {
      auto again = std::make_unique<LotteryDatabase>();
      if (!ParseLotFile(file, *again)) return "a saved file does not load: " + file.substr(0, 200);
    }
    for (const tk::MessageRecord& m : app.messageLog()) {
      // The event loop's box for an exception no handler caught.
      if (m.title == "Error") return "an uncaught error was shown: " + m.text;
    }
  }
  return CheckSharedState(*shared);
}

}  // namespace numira::fuzz
