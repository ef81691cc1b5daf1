#pragma once
// A headless run of the program for tests: the toolkit's application on the
// headless driver and fake platform, with a fresh shared state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/shared_state.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/terminal/headless_driver.h"

namespace numira::test {

struct Harness {
  tk::HeadlessDriver driver;
  tk::FakePlatform platform;
  SharedState shared;
  tk::Application app{driver, platform};

  LotteryDatabase& db() { return shared.database; }
  AppState& state() { return shared.state; }

  template <class F>
  void add(const std::string& name) {
    app.registerForm(name, [this](tk::Application& a) { return std::make_unique<F>(a, shared); });
  }
  template <class F>
  void addPlain(const std::string& name) {
    app.registerForm(name, [](tk::Application& a) { return std::make_unique<F>(a); });
  }

  // Runs the queued input and steps; fails the test when the script ran out
  // inside a modal loop.
  void run() {
    app.run();
    EXPECT_EQ(app.scriptFailure(), "");
  }

  // The screen as it stands now.
  std::string line(int row) { return app.compose().line(row); }
  std::string text() { return app.compose().text(); }
  // The row's PC bytes, one per column (for positions).
  std::string cells(int row) { return app.compose().bytes(row); }
  std::string fg(int row) { return app.compose().fgLine(row); }
  std::string bg(int row) { return app.compose().bgLine(row); }

  size_t messageCount() const { return app.messageLog().size(); }
  const tk::MessageRecord& lastMessage() const { return app.messageLog().back(); }

  // Answers the next message box (when it appears) with Yes, No or OK.
  void answer(int answer) {
    driver.then([this, answer] {
      driver.type(answer == tk::kAnswerYes ? "y" : answer == tk::kAnswerNo ? "n" : "o");
    });
  }
};

}  // namespace numira::test
