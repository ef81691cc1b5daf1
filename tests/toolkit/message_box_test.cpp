/*
 * Opens message boxes over a probe form and checks the answer returned, the screen drawn and the
 * entry left in the message log. msgBox() does not return until the box is answered, so the keys,
 * and any look at the screen while the box is up, are queued with then() before the call.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "probe_form.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/terminal/headless_driver.h"

namespace tk::test {
namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.registerForm("Probe", [](Application& a) { return std::make_unique<ProbeForm>(a); });
    app.show("Probe");
  }
  int ask(const std::string& text, int buttons, const std::string& keys) {
    driver.then([this, keys] { driver.type(keys); });
    const int answer = app.msgBox(text, buttons, "Title");
    EXPECT_EQ(app.scriptFailure(), "");
    return answer;
  }
  HeadlessDriver driver;
  FakePlatform platform;
  Application app{driver, platform};
};

TEST_F(MessageBoxTest, AnswersByLetterEnterAndEsc) {
  struct Case {
    int buttons;
    std::string keys;
    int answer;
  };
  // Enter takes Yes in a question unless Tab has moved on to No. Adding 64 to the buttons leaves
  // the answers as they were. Esc answers a box that has only OK.
  const Case cases[] = {
      {kYesNo, "y", kAnswerYes},      {kYesNo, "N", kAnswerNo},      {kYesNo, "\r", kAnswerYes},
      {kYesNo, "\t\r", kAnswerNo},    {kYesNo + 64, "n", kAnswerNo}, {kOkOnly, "o", kAnswerOk},
      {kOkOnly, "\r", kAnswerOk},     {kOkOnly, " ", kAnswerOk},     {kOkOnly, "\x1b", kAnswerOk},
      {kYesNo, "\x1bzy", kAnswerYes},  // Esc and other letters do nothing in a question
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ask("text", c.buttons, c.keys), c.answer) << c.buttons << " '" << c.keys << "'";
    EXPECT_EQ(app.messageLog().back().answer, c.answer);
  }
}

TEST_F(MessageBoxTest, CentredAndSizedToTheText) {
  std::string screen;
  driver.then([&] {
    // The screen is taken before the o is typed, because that key closes the box.
    screen = app.compose().text();
    driver.type("o");
  });
  app.msgBox(" first line\r\nsecond", kOkOnly, "Loading Error");
  std::istringstream lines(screen);
  std::string line;
  int row = 0;
  int titleRow = -1;
  int textRow = -1;
  while (std::getline(lines, line)) {
    if (line.find("Loading Error") != std::string::npos) titleRow = row;
    if (line.find(" first line") != std::string::npos) textRow = row;
    ++row;
  }
  ASSERT_GE(titleRow, 0);
  // One row lies between the title and the first line of text.
  EXPECT_EQ(textRow, titleRow + 2);
  EXPECT_NE(screen.find("second"), std::string::npos);
  EXPECT_NE(screen.find("OK"), std::string::npos);
  EXPECT_GE(titleRow, 8);
  EXPECT_LE(titleRow, 10);
  // The log keeps the text as passed, with its leading blank and line break.
  EXPECT_EQ(app.messageLog().back().text, " first line\r\nsecond");
  EXPECT_EQ(app.messageLog().back().title, "Loading Error");
}

TEST_F(MessageBoxTest, LongTextWrapsInsideTheScreen) {
  // There is no blank in these 200 characters, so wrapping has to break inside the word.
  const std::string text(200, 'q');
  std::string screen;
  driver.then([&] {
    screen = app.compose().text();
    driver.type("o");
  });
  app.msgBox(text, kOkOnly, "Help");
  size_t shown = 0;
  // Counts each q on the whole screen, so the title and the form behind must show none.
  for (size_t p = screen.find('q'); p != std::string::npos; p = screen.find('q', p + 1)) ++shown;
  EXPECT_EQ(shown, text.size());
}

}  // namespace
}  // namespace tk::test
