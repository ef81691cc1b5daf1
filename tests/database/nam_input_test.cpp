/*
 * Drives the small input dialog without the editor around it. The typing is queued first, because
 * showing the dialog modally returns only when it has closed; its answer is then read from the
 * shared inputText, where an empty text stands for no answer.
 */
#include "database/nam_input.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace numira {
namespace {

class NamInputTest : public ::testing::Test {
 protected:
  void SetUp() override { h.add<NamInput>("NamInput"); }
  // Shows the dialog modally from a step, types, and returns inputText.
  std::string ask(const std::string& keys, const char* prompt = nullptr) {
    // A leftover value, so that an empty result proves the dialog cleared it.
    h.state().inputText = "stale";
    if (prompt) h.app.control("NamInput", "FDNAM").setCaption(prompt);
    h.driver.then([this, keys] { h.driver.type(keys); });
    h.app.showModal("NamInput");
    EXPECT_EQ(h.app.scriptFailure(), "");
    return h.state().inputText;
  }
  test::Harness h;
};

TEST_F(NamInputTest, EnterTwiceAcceptsTheTextAsTyped) {
  EXPECT_EQ(ask(" 01-08-1995 \r\r"), " 01-08-1995 ");
  // The form is unloaded on accepting, and the spaces around the date are kept.
  EXPECT_EQ(h.app.loadedForm("NamInput"), nullptr);
}

TEST_F(NamInputTest, EmptyOkCancelAndEscAllGiveEmptyText) {
  // The caller cannot tell an empty OK from a cancel.
  EXPECT_EQ(ask("\r\r"), "");
  EXPECT_EQ(ask("abc\x1b"), "");
  h.driver.then([this] {
    h.driver.type("abc");
    // Alt+C presses Cancel.
    h.driver.alt('c');
  });
  h.state().inputText = "stale";
  h.app.showModal("NamInput");
  EXPECT_EQ(h.state().inputText, "");
}

TEST_F(NamInputTest, PromptSetByCallerLastsOneShowing) {
  std::string shown;
  h.driver.then([&] { shown = h.line(17); });
  EXPECT_EQ(ask("lottery\r\r", " Word to find."), "lottery");
  EXPECT_NE(shown.find(" Word to find."), std::string::npos);
  // No prompt is set this time, so the design text must return.
  h.driver.then([&] { shown = h.line(17); });
  ask("\r\r");
  EXPECT_NE(shown.find(" Date of record to be corrected."), std::string::npos);
}

TEST_F(NamInputTest, LayoutAndFocus) {
  h.driver.then([&] {
    EXPECT_EQ(h.app.activeForm()->activeControl()->name(), "InFName");
    // Form at row 16, col 21: interior from row 17, col 22.
    EXPECT_EQ(h.cells(16).substr(21, 35).find("Input"), 15u);
    // The text box is 11 cells wide, room for a ten-character date and the caret.
    EXPECT_EQ(h.bg(18).substr(32, 11), std::string(11, 'e'));
    EXPECT_NE(h.cells(20).substr(22 + 25, 6).find("OK"), std::string::npos);
    EXPECT_NE(h.cells(20).substr(22 + 2, 8).find("Cancel"), std::string::npos);
    h.driver.type("\x1b");
  });
  h.app.showModal("NamInput");
}

}  // namespace
}  // namespace numira
