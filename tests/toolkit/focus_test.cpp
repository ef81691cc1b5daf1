/*
 * Drives a probe form with scripted keys and clicks and checks which control ends up with the
 * focus and which events ran, in order. Input is queued on the driver first and handled when run()
 * is called, which also reports a failure from the script. The form's log grows through a whole
 * test and is not cleared between runs, so later checks look at its last entry or search all of
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probe_form.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/terminal/headless_driver.h"

namespace tk::test {
namespace {

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.registerForm("Probe", [](Application& a) { return std::make_unique<ProbeForm>(a); });
    form = static_cast<ProbeForm*>(&app.show("Probe"));
  }
  std::string focused() { return form->activeControl()->name(); }
  void run() {
    app.run();
    EXPECT_EQ(app.scriptFailure(), "");
  }
  HeadlessDriver driver;
  FakePlatform platform;
  // Declared after the driver and the platform because members are built in that order and this
  // one is given both.
  Application app{driver, platform};
  ProbeForm* form = nullptr;
};

TEST_F(FocusTest, LostFocusRunsBeforeGotFocus) {
  EXPECT_EQ(focused(), "First");
  driver.key(Key::Tab);
  run();
  EXPECT_EQ(form->log, (std::vector<std::string>{"First.LostFocus", "Second.GotFocus"}));
  EXPECT_EQ(focused(), "Second");
}

TEST_F(FocusTest, LostFocusSendingTheFocusBackKeepsItAndDropsTheClick) {
  form->refuseFirst = true;
  const Rect go = form->Go.screenRect();
  driver.click(go.row, go.col + 1);
  driver.then([this] { driver.type("o"); });  // the "refused" box
  run();
  EXPECT_EQ(focused(), "First");
  // One entry only: neither control logs a GotFocus, and Go logs no Click.
  EXPECT_EQ(form->log, (std::vector<std::string>{"First.LostFocus"}));
  ASSERT_EQ(app.messageLog().size(), 1u);

  // The same for an access key and for Tab: the focus stays, nothing is pressed.
  driver.alt('g');
  // Each refused move opens its own box and needs its own answer: one from the click above and two
  // here make the 3 counted below.
  driver.then([this] { driver.type("o"); });
  driver.then([this] { driver.key(Key::Tab); });
  driver.then([this] { driver.type("o"); });
  run();
  EXPECT_EQ(focused(), "First");
  EXPECT_EQ(app.messageLog().size(), 3u);
  for (const std::string& e : form->log) EXPECT_NE(e, "Go.Click");

  form->refuseFirst = false;
  // The same key as before now does both steps: it moves the focus to Go and presses it.
  driver.alt('g');
  run();
  EXPECT_EQ(focused(), "Go");
  EXPECT_EQ(form->log.back(), "Go.Click");
}

TEST_F(FocusTest, SharedAccessLetterCyclesAndUniqueLetterPresses) {
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    // Save and Show share the letter, so three presses give Save, Show and Save again, each moving
    // the focus without a Click.
    driver.alt('s');
    run();
    seen.push_back(focused());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Save", "Show", "Save"}));
  for (const std::string& e : form->log) EXPECT_EQ(e.find(".Click"), std::string::npos) << e;
  driver.key(Key::Enter);
  run();
  EXPECT_EQ(form->log.back(), "Save.Click");
  // A frame's access key goes to the next tab stop after it; an option's selects it.
  driver.alt('m');
  run();
  EXPECT_EQ(focused(), "OptA");
  // The log still ends with Save.Click: reaching OptA through the frame focuses it but does not
  // select it.
  EXPECT_EQ(form->log.back(), "Save.Click");
  driver.alt('b');
  run();
  EXPECT_TRUE(form->OptB.value());
  EXPECT_EQ(form->log.back(), "OptB.Click");
}

TEST_F(FocusTest, OptionGroupRunsClickOnlyWhenTheSelectionChanges) {
  form->OptA.setValue(true);
  // OptA is already selected, so this second call must add no Click.
  form->OptA.setValue(true);
  EXPECT_EQ(form->log, (std::vector<std::string>{"OptA.Click"}));
  form->OptB.setValue(true);
  EXPECT_FALSE(form->OptA.value());
  EXPECT_TRUE(form->OptB.value());
  // Arrows move the selection within the group.
  form->OptB.setFocus();
  driver.key(Key::Up);
  run();
  EXPECT_TRUE(form->OptA.value());
  EXPECT_EQ(focused(), "OptA");
  EXPECT_EQ(form->log.back(), "OptA.Click");
}

TEST_F(FocusTest, KeyPressSeesKeysFirstAndCanDiscardThem) {
  form->Second.setFocus();
  // The form discards x: its KeyPress 120 has no Change after it. Backspace also passes through
  // KeyPress, as 8, and removes b, which leaves a.
  driver.type("axb");
  driver.key(Key::Backspace);
  run();
  EXPECT_EQ(form->Second.text(), "a");
  const std::vector<std::string> expectedStart = {
      "First.LostFocus", "Second.GotFocus",     "Second.KeyPress 97",
      "Second.Change",   "Second.KeyPress 120", "Second.KeyPress 98",
      "Second.Change",   "Second.KeyPress 8",   "Second.Change"};
  EXPECT_EQ(form->log, expectedStart);
}

TEST_F(FocusTest, UnmappableCharacterBeepsAndNeverReachesTheControl) {
  form->Second.setFocus();
  driver.type("\xE2\x82\xAC");  // the euro sign has no PC byte
  driver.type("\xC3\xA9");      // e acute has one: 130
  run();
  EXPECT_EQ(driver.beepCount(), 1);
  // The box holds PC bytes, so the two UTF-8 bytes of e acute become the one byte 0x82, which is
  // 130.
  EXPECT_EQ(form->Second.text(), "\x82");
}

TEST_F(FocusTest, ClickOnTextBoxPlacesTheCaret) {
  const Rect r = form->First.screenRect();
  driver.click(r.row, r.col + 2);
  run();
  EXPECT_EQ(form->First.selStart(), 2);
  // A click further right than the text does not give position 9; the caret stops at 3.
  driver.click(r.row, r.col + 9);
  run();
  EXPECT_EQ(form->First.selStart(), 3);
  ASSERT_TRUE(driver.caret().has_value());
  EXPECT_EQ(driver.caret()->row, r.row);
}

TEST_F(FocusTest, FocusIsRememberedPerFormAcrossAModalBox) {
  form->Go.setFocus();
  // Queued before msgBox, which returns only when the box has been answered.
  driver.then([this] {
    EXPECT_EQ(app.activeForm()->name(), "MsgBox");
    driver.key(Key::Enter);
  });
  EXPECT_EQ(app.msgBox("hello", kOkOnly, "Title"), kAnswerOk);
  EXPECT_EQ(app.activeForm(), form);
  EXPECT_EQ(focused(), "Go");
}

}  // namespace
}  // namespace tk::test
