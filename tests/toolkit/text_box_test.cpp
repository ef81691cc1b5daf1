/*
 * Drives the text boxes of a ProbeForm through a real Application with a headless driver, then
 * checks text, caret, selection and the composed screen. Keys and clicks are queued on the driver
 * first and take effect in run(), so a test must call run() before it looks at their result. Calls
 * made directly on a box, such as setText or setFocus, work at once.
 */
#include "toolkit/controls/text_box.h"

#include <gtest/gtest.h>

#include <string>

#include "probe_form.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/terminal/headless_driver.h"

namespace tk::test {
namespace {

class TextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.registerForm("Probe", [](Application& a) { return std::make_unique<ProbeForm>(a); });
    // The cast holds because the factory registered above under this name makes a ProbeForm. The
    // pointer is borrowed and must not be deleted here.
    form = static_cast<ProbeForm*>(&app.show("Probe"));
  }
  // Handles the queued input and fails the test if the script reported a problem. It may be called
  // several times in one test; the form keeps its state between calls.
  void run() {
    app.run();
    EXPECT_EQ(app.scriptFailure(), "");
  }
  // One byte stands for one cell here, so a screen column can be used directly as an index into
  // the string.
  std::string row(int r) { return app.compose().bytes(r); }
  HeadlessDriver driver;
  FakePlatform platform;
  // Takes the driver and the platform, so it must be declared after them.
  Application app{driver, platform};
  ProbeForm* form = nullptr;
};

TEST_F(TextBoxTest, EditingAtTheCaret) {
  TextBox& box = form->First;
  box.setText("abcd");
  EXPECT_EQ(box.selStart(), 0);
  // End and Left put the caret at 3, so X gives "abcXd". Home and Delete leave "bcXd"; Right and
  // Backspace then remove the "b".
  driver.key(Key::End);
  driver.key(Key::Left);
  driver.type("X");
  driver.key(Key::Home);
  driver.key(Key::Delete);
  driver.key(Key::Right);
  driver.key(Key::Backspace);
  run();
  EXPECT_EQ(box.text(), "cXd");
  EXPECT_EQ(box.selStart(), 0);
}

TEST_F(TextBoxTest, SingleLineScrollsToShowTheCaret) {
  TextBox& box = form->Second;  // 5 cells wide
  box.setFocus();
  driver.type("abcdefgh");
  run();
  const Rect r = box.screenRect();
  // The caret after the eighth character needs a cell of its own, so the view starts at offset 4
  // and its fifth cell is blank.
  EXPECT_EQ(row(r.row).substr(r.col, 5), "efgh ");
  driver.key(Key::Home);
  run();
  EXPECT_EQ(row(r.row).substr(r.col, 5), "abcde");
}

TEST_F(TextBoxTest, MultiLineWrapsAtTheWidthAndBreaksAtCrLf) {
  TextBox& box = form->Notes;  // 12 wide, 4 high, scroll bar: 11 text columns
  box.setText("one two three four\r\nfive\r\n\r\nsix");
  const Rect r = box.screenRect();
  EXPECT_EQ(row(r.row).substr(r.col, 11), "one two    ");
  EXPECT_EQ(row(r.row + 1).substr(r.col, 11), "three four ");
  EXPECT_EQ(row(r.row + 2).substr(r.col, 11), "five       ");
  // The first paragraph wraps into two lines, and the empty paragraph counts as a line too.
  EXPECT_EQ(box.lineCount(), 5);
  // Enter in a multi-line box inserts a line break; Backspace removes it whole.
  box.setFocus();
  // End stops at offset 8, behind the blank that closes the first wrapped line, so the break goes
  // in between "two " and "three".
  driver.key(Key::End);
  driver.key(Key::Enter);
  run();
  EXPECT_EQ(box.text(), "one two \r\nthree four\r\nfive\r\n\r\nsix");
  driver.key(Key::Backspace);
  run();
  EXPECT_EQ(box.text(), "one two three four\r\nfive\r\n\r\nsix");
}

TEST_F(TextBoxTest, SelStartScrollsJustEnoughToShowTheCaret) {
  TextBox& box = form->Notes;
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  box.setText(text);
  EXPECT_EQ(box.topLine(), 0);
  // To line 20: it becomes the bottom line of the 4-line view.
  box.setSelStart(static_cast<int>(text.find("line 20")));
  EXPECT_EQ(box.topLine(), 17);
  // Back up to line 5: it becomes the top line, no further.
  box.setSelStart(static_cast<int>(text.find("line 5")));
  EXPECT_EQ(box.topLine(), 5);
  // Already in view: no scrolling.
  box.setSelStart(static_cast<int>(text.find("line 7")));
  EXPECT_EQ(box.topLine(), 5);
  const Rect r = box.screenRect();
  EXPECT_EQ(row(r.row).substr(r.col, 6), "line 5");
}

TEST_F(TextBoxTest, KeysAndWheelMoveThroughALongText) {
  TextBox& box = form->Notes;
  std::string text;
  for (int i = 0; i < 10; ++i) text += "row" + std::to_string(i) + "\r\n";
  box.setText(text);
  box.setFocus();
  driver.key(Key::Down);
  driver.key(Key::Down);
  driver.key(Key::End);
  run();
  EXPECT_EQ(box.selStart(), static_cast<int>(text.find("row2") + 4));
  // A page is the box's 4 lines: the caret goes from row2 to row6 and keeps its column, 4.
  driver.key(Key::PageDown);
  run();
  EXPECT_EQ(box.selStart(), static_cast<int>(text.find("row6") + 4));
  // With the last flag set, Home goes to the start of the whole text instead of the start of the
  // row.
  driver.key(Key::Home, false, true);
  run();
  EXPECT_EQ(box.selStart(), 0);
  EXPECT_EQ(box.topLine(), 0);
  const Rect r = box.screenRect();
  // The wheel moves the view by 3 lines and leaves the caret behind, out of sight.
  driver.wheel(r.row, r.col, false);
  run();
  EXPECT_EQ(box.topLine(), 3);
  EXPECT_EQ(box.selStart(), 0);
}

TEST_F(TextBoxTest, ControlBytesShowAsGlyphs) {
  // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part of
  // the \x01 escape.
  form->First.setText(
      std::string("a\x01"
                  "b\x1b",
                  4));
  const Rect r = form->First.screenRect();
  // line() gives UTF-8, where each of these glyphs takes three bytes, so the test searches the row
  // instead of cutting it by column.
  const std::string shown = app.compose().line(r.row);
  EXPECT_NE(shown.find("a\xE2\x98\xBA"
                       "b\xE2\x86\x90"),
            std::string::npos);  // a smiley b arrow
}

}  // namespace
}  // namespace tk::test

namespace tk::test {
namespace {

TEST_F(TextBoxTest, FocusByKeyboardSelectsTheTextAndTypingReplacesIt) {
  form->Second.setText("12-22");
  driver.key(Key::Tab);  // from First to Second
  run();
  EXPECT_EQ(form->Second.selStart(), 0);
  EXPECT_EQ(form->Second.selLength(), 5);
  const Rect r = form->Second.screenRect();
  // The box's own background is 14, so the zeros come from the selection.
  EXPECT_EQ(app.compose().bgLine(r.row).substr(r.col, 5), "00000");  // shown reversed
  driver.type("x");  // discarded by the KeyPress handler: the selection stays
  driver.type("9");
  run();
  EXPECT_EQ(form->Second.text(), "9");
  EXPECT_EQ(form->Second.selLength(), 0);

  struct Case {
    Key key;
    const char* text;
    int caret;
  };
  // Backspace and Delete remove the whole selection and nothing more. Left drops it at its start,
  // Right and End at its end, with the text unchanged.
  for (const Case c :
       {Case{Key::Backspace, "", 0}, Case{Key::Delete, "", 0}, Case{Key::Left, "abc", 0},
        Case{Key::Right, "abc", 3}, Case{Key::End, "abc", 3}}) {
    // Leaving Second first makes the later setFocus() a new arrival, which selects the new text
    // again.
    form->First.setFocus();
    form->Second.setText("abc");
    form->Second.setFocus();
    driver.key(c.key);
    run();
    EXPECT_EQ(form->Second.text(), c.text) << static_cast<int>(c.key);
    EXPECT_EQ(form->Second.selStart(), c.caret) << static_cast<int>(c.key);
    EXPECT_EQ(form->Second.selLength(), 0) << static_cast<int>(c.key);
  }
}

TEST_F(TextBoxTest, AClickPlacesTheCaretInsteadOfSelecting) {
  form->Second.setText("abcd");
  const Rect r = form->Second.screenRect();
  driver.click(r.row, r.col + 2);
  // Had the click selected the text, X would have replaced all four characters.
  driver.type("X");
  run();
  EXPECT_EQ(form->Second.text(), "abXcd");
}

TEST_F(TextBoxTest, MultiLineBoxesDoNotSelectOnFocus) {
  form->Notes.setText("some\r\ntext");
  form->Notes.setFocus();
  EXPECT_EQ(form->Notes.selLength(), 0);
  driver.type("X");
  run();
  EXPECT_EQ(form->Notes.text(), "Xsome\r\ntext");
}

}  // namespace
}  // namespace tk::test
