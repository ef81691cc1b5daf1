#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "probe_form.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/terminal/headless_driver.h"

namespace tk::test {
namespace {

// A dialog that counts its loads and closes itself from its own handler.
class Dialog : public Form {
 public:
  Dialog(Application& app, int& loads)
      : Form(app, "Dialog", "Dialog",
             Props{.row = 5, .col = 10, .height = 8, .width = 30, .back = 9}),
        loads_(loads) {
    Close.onClick = [this] {
      unload();
      Close.setCaption("still alive");  // the instance outlives its own handler
    };
    Fail.onClick = [] { throw std::runtime_error("broken handler"); };
  }
  void Form_Load() override { ++loads_; }
  CommandButton Close{*this, "Close", "&Close", Props{.row = 1, .col = 1, .height = 1, .width = 9}};
  CommandButton Fail{*this, "Fail", "&Fail",
                     Props{.row = 3, .col = 1, .height = 1, .width = 9, .tabIndex = 1}};
  Label Note{*this, "Note", "", Props{.row = 5, .col = 1, .height = 1, .width = 20}};

 private:
  int& loads_;
};

class EventLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.registerForm("Probe", [](Application& a) { return std::make_unique<ProbeForm>(a); });
    app.registerForm("Dialog",
                     [this](Application& a) { return std::make_unique<Dialog>(a, loads); });
    app.show("Probe");
  }
  HeadlessDriver driver;
  FakePlatform platform;
  Application app{driver, platform};
  int loads = 0;
};

TEST_F(EventLoopTest, ModalDialogRunsUntilUnloadedAndLoadsAfreshEachTime) {
  app.control("Dialog", "NOTE").setCaption("set by the caller");
  EXPECT_EQ(loads, 1);
  std::string note;
  driver.then([&] {
    note = app.compose().text();
    driver.alt('c');
  });
  app.showModal("Dialog");
  EXPECT_EQ(loads, 1);  // showing a loaded form does not load it again
  EXPECT_NE(note.find("set by the caller"), std::string::npos);
  EXPECT_EQ(app.loadedForm("Dialog"), nullptr);
  EXPECT_EQ(app.activeForm()->name(), "Probe");

  driver.then([&] { driver.alt('c'); });
  app.showModal("Dialog");
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(app.scriptFailure(), "");
}

TEST_F(EventLoopTest, ScriptRunningOutInsideAModalLoopFailsClearly) {
  app.showModal("Dialog");
  EXPECT_NE(app.scriptFailure().find("'Dialog'"), std::string::npos);
  // Once failed, further modal boxes return at once instead of hanging.
  EXPECT_EQ(app.msgBox("x", kOkOnly, "t"), 0);
}

TEST_F(EventLoopTest, AHandlerFailureWithoutItsOwnPathIsShownAndTheProgramGoesOn) {
  driver.then([&] { driver.alt('f'); });
  driver.then([&] { driver.type("o"); });
  driver.then([&] { driver.alt('c'); });
  app.showModal("Dialog");
  EXPECT_EQ(app.scriptFailure(), "");
  ASSERT_EQ(app.messageLog().size(), 1u);
  EXPECT_EQ(app.messageLog()[0].title, "Error");
  EXPECT_EQ(app.messageLog()[0].text, "broken handler");
}

TEST_F(EventLoopTest, HangUpEndsTheProgramFromInsideAModalLoop) {
  driver.then([&] { driver.hangUp(); });
  EXPECT_EQ(app.msgBox("question", kYesNo, "t"), 0);
  EXPECT_TRUE(app.ended());
  EXPECT_EQ(app.activeForm(), nullptr);
}

TEST_F(EventLoopTest, ShadowOnlyWhenSwitchedOn) {
  driver.then([&] {
    const Screen& s = app.compose();
    EXPECT_EQ(s.at(13, 12).bg, 0);  // below the dialog, shifted right by two
    EXPECT_EQ(s.at(13, 12).fg, 8);
    app.settings().shadow = false;
    EXPECT_EQ(app.compose().at(13, 12).bg, 9);
    driver.alt('c');
  });
  app.showModal("Dialog");
}

TEST_F(EventLoopTest, PauseShowsTheScreenFirst) {
  const int before = driver.presentCount();
  app.pause(40);
  EXPECT_EQ(driver.presentCount(), before + 1);
  EXPECT_EQ(platform.pauses, std::vector<int>{40});
}

// A hang-up arriving during an animation: the remaining frames neither wait nor
// show, and the loop then ends the program.
TEST_F(EventLoopTest, PausesNoLongerWaitOnceTheEndIsRequested) {
  auto& probe = static_cast<ProbeForm&>(*app.activeForm());
  int frames = 0;
  probe.Go.onClick = [&] {
    for (frames = 0; frames < 24; ++frames) {
      if (frames == 3) driver.hangUp();
      app.pause(40);
    }
  };
  driver.alt('g');
  const int before = driver.presentCount();
  app.run();
  EXPECT_EQ(frames, 24);
  EXPECT_EQ(platform.pauses, (std::vector<int>{40, 40, 40}));
  // A frame before each of the two events, and three of the animation.
  EXPECT_EQ(driver.presentCount() - before, 2 + 3);
  EXPECT_TRUE(app.ended());
}

// Which signal ended the program: the first one counts, and an ending the
// program chose itself is none.
TEST_F(EventLoopTest, TheEndingSignalIsKeptFromTheFirstEnding) {
  EXPECT_EQ(app.endSignal(), 0);
  driver.then([&] { driver.terminate(SIGQUIT); });
  EXPECT_EQ(app.msgBox("question", kYesNo, "t"), 0);
  EXPECT_EQ(app.endSignal(), SIGQUIT);
  app.end();  // a handler ending the program afterwards changes nothing
  EXPECT_EQ(app.endSignal(), SIGQUIT);

  HeadlessDriver other;
  Application hungUp{other, platform};
  other.hangUp();
  hungUp.run();
  EXPECT_EQ(hungUp.endSignal(), SIGHUP);

  HeadlessDriver quiet;
  Application byItself{quiet, platform};
  byItself.end();
  EXPECT_TRUE(byItself.ended());
  EXPECT_EQ(byItself.endSignal(), 0);
}

// A timer runs once its wait has passed on the steady clock, at the modal depth it was asked at;
// asking again starts the wait again, and stopping it or ending the program drops it.
TEST_F(EventLoopTest, ATimerRunsOnceWhenItsWaitHasPassedAndAskingAgainRestartsTheWait) {
  int runs = 0;
  const auto at = [&](int64_t ms, int expectedRuns, const char* when) {
    driver.then([&, ms] { platform.steadyClock = ms; });
    driver.then([&, expectedRuns, when] { EXPECT_EQ(runs, expectedRuns) << when; });
  };
  app.startTimer(this, 100, [&] { ++runs; });
  at(99, 0, "before its wait has passed");
  at(100, 1, "when it has");
  at(1000, 1, "once only");
  app.run();

  app.startTimer(this, 100, [&] { ++runs; });  // due at 1100
  platform.steadyClock = 1050;
  app.startTimer(this, 100, [&] { ++runs; });  // asked again: due at 1150
  at(1120, 1, "asked again, the wait starts again");
  at(1150, 2, "after the second wait");
  app.run();

  app.startTimer(this, 10, [&] { ++runs; });
  app.stopTimer(this);
  EXPECT_FALSE(app.timerRunning(this));
  at(2000, 2, "stopped");
  app.run();
  EXPECT_EQ(app.scriptFailure(), "");

  // One asked for beneath a message box waits until the box is closed.
  std::vector<std::string> log;
  static_cast<ProbeForm&>(*app.activeForm()).Go.onClick = [&] {
    app.startTimer(&log, 0, [&] { log.push_back("beneath"); });
    app.msgBox("wait", kOkOnly, "t");
    log.push_back("box closed");
  };
  driver.alt('g');
  driver.then([&] {
    EXPECT_TRUE(log.empty()) << "ran under the box";
    driver.type("o");
  });
  app.run();
  EXPECT_EQ(log, (std::vector<std::string>{"box closed", "beneath"}));

  app.startTimer(this, 0, [&] { ++runs; });
  app.end();
  EXPECT_FALSE(app.timerRunning(this));
}

}  // namespace
}  // namespace tk::test
