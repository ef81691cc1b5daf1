// The title box and the two setting boxes: the first key replacing the shown
// value, the formatting on leaving, the refusals, and the sizing of the entry row.
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace numira::test {
namespace {

using SettingsTest = EditorTest;

// Each case types into one setting box, leaves it with Tab, and looks at the box, the stored
// setting and the sizes that follow from it.
TEST_F(SettingsTest, LeavingASettingBoxFormatsAndApplies) {
  struct Case {
    const char* box;
    const char* typed;
    const char* shown;
    int picks;
    int highest;
    int boxes;
    int listWidth;
  };
  // Values too high are cut to the limit: 12 numbers become 10, and a highest number of 75 becomes
  // 60. The list width is 14 + 5 per number, so 7 gives 49, 10 gives 64 and 1 gives 19. Changing
  // the highest number resizes nothing.
  const std::vector<Case> cases = {
      {"NumCol", "7", "  7", 7, 49, 7, 49},   {"NumCol", "12", " 10", 10, 49, 10, 64},
      {"NumCol", "1", "  1", 1, 49, 1, 19},   {"HighNum", "60", " 60", 6, 60, 6, 44},
      {"HighNum", "75", " 60", 6, 60, 6, 44}, {"HighNum", "020", " 20", 6, 20, 6, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    // At 0 the next key empties a setting box first. The flag outlives the form, so it is set anew
    // for each case.
    h.state().entryStarted = 0;
    open();
    box(c.box).setFocus();
    h.driver.type(c.typed);
    h.driver.type("\t");
    h.run();
    EXPECT_EQ(box(c.box).text(), c.shown);
    EXPECT_EQ(h.db().picksPerDraw, c.picks);
    EXPECT_EQ(h.db().highestNumber, c.highest);
    EXPECT_EQ(visibleNumberBoxes(), c.boxes);
    EXPECT_EQ(control("DbaseText").width(), c.listWidth);
    EXPECT_EQ(control("Label3").width(), c.listWidth);
    EXPECT_EQ(h.state().entryStarted, 0);
    EXPECT_EQ(h.messageCount(), 0u);
    // The next case needs a fresh opening, which with no records brings the shape back to 6 and
    // 49; otherwise the 1 from the third case would still stand in the fourth.
    form().unload();
  }
}

TEST_F(SettingsTest, ZeroIsRefusedAndTheSettingRestored) {
  open();
  box("HighNum").setFocus();
  // The refusal puts the old value back but does not hold the focus: the Tab still arrives at the
  // date box, which itself would keep the focus on a bad date.
  h.driver.type("0\t");
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(messages(), std::vector<std::string>{"Help| Cannot use 0"});
  EXPECT_EQ(box("HighNum").text(), " 49");
  EXPECT_EQ(h.db().highestNumber, 49);
  EXPECT_EQ(h.state().entryStarted, 0);
  EXPECT_EQ(focused(), "InDate");
}

TEST_F(SettingsTest, FirstKeyEmptiesTheBoxEvenWhenTheFilterRefusesIt) {
  open();
  box("NumCol").setFocus();
  h.driver.type("x");
  h.run();
  // The box is emptied before the filter sees the key, so the refused letter costs the shown
  // value.
  EXPECT_EQ(box("NumCol").text(), "");
  EXPECT_EQ(h.driver.beepCount(), 1);
  EXPECT_EQ(h.state().entryStarted, 1);
  h.driver.type("\t");
  // An empty box counts as 0 on leaving, hence the same message as for a typed zero.
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(messages(), std::vector<std::string>{"Help| Cannot use 0"});
  EXPECT_EQ(box("NumCol").text(), "  6");
  EXPECT_EQ(h.db().picksPerDraw, 6);
}

TEST_F(SettingsTest, EveryDepartureIsRefusedWhileRecordsExist) {
  setShape(6, 49);
  for (int i = 0; i < 3; ++i) addRecord("01-08-1995", {1, 2, 3, 4, 5, 6});
  open();
  // The refresh writes one space and the number, while leaving the box pads to three columns. That
  // is why the same 6 reads differently further down.
  EXPECT_EQ(box("NumCol").text(), " 6");  // the display refresh shows the stored settings
  EXPECT_EQ(box("HighNum").text(), " 49");
  // The first Tab goes from the title to NumCol and the second leaves it. Nothing was typed, yet
  // the departure alone is refused.
  h.driver.type("\t\t");  // through NumCol without typing
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(messages(),
            std::vector<std::string>{"Help| Cannot change while  3 records exist in database."});
  EXPECT_EQ(box("NumCol").text(), "  6");
  EXPECT_EQ(focused(), "HighNum");
  // 55 would be allowed in an empty database, so the refusal comes from the records and not from
  // the value.
  h.driver.type("55\t");
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.messageCount(), 2u);
  EXPECT_EQ(box("HighNum").text(), " 49");
  EXPECT_EQ(h.db().highestNumber, 49);
  EXPECT_EQ(h.state().entryStarted, 0);
}

TEST_F(SettingsTest, EnterInASettingBoxGoesToTheFirstNumber) {
  open();
  box("NumCol").setFocus();
  h.driver.type("5\r");
  h.run();
  // Enter jumps over the date box, where Tab would have stopped.
  EXPECT_EQ(focused(), "InNum0");
  EXPECT_EQ(visibleNumberBoxes(), 5);
  box("HighNum").setFocus();
  h.driver.type("\r");  // Enter alone does not empty the box
  h.run();
  EXPECT_EQ(box("HighNum").text(), " 49");
  EXPECT_EQ(focused(), "InNum0");
}

TEST_F(SettingsTest, TitleReplacesTheDesignTextAndIsStoredOnLeaving) {
  open();
  // The title is selected on opening, so the first letter replaces it. The quotes are refused with
  // a beep and the rest of the text closes up.
  h.driver.type("Lotto, \"6/49\"\r");
  h.run();
  EXPECT_EQ(box("InFileName").text(), "Lotto, 6/49");
  EXPECT_EQ(h.driver.beepCount(), 2);  // the two double quotes
  EXPECT_EQ(h.db().lotteryTitle, "Lotto, 6/49");
  EXPECT_EQ(focused(), "InNum0");
  // Leaving the title keeps the flag, so the setting box is not emptied.
  EXPECT_EQ(h.state().entryStarted, 1);
}

TEST_F(SettingsTest, TitleRefusesControlCharactersButEdits) {
  open();
  h.driver.type("Pick");
  h.driver.key(tk::Key::Escape);
  // The space ends the hex escape; without it the 3 would be read as part of the character code.
  // Escape and this character give the two beeps, and Backspace then removes the 3.
  h.driver.type("\x01 3");
  h.driver.key(tk::Key::Backspace);
  h.driver.type("6\t");
  h.run();
  EXPECT_EQ(h.db().lotteryTitle, "Pick 6");
  EXPECT_EQ(h.driver.beepCount(), 2);
}

TEST_F(SettingsTest, SettingBoxAfterTheTitleEditsTheShownValue) {
  open();
  // Typing in the title already sets the flag, so the first key in HighNum edits the shown 49
  // instead of emptying the box.
  h.driver.type("Lotto");
  const tk::Rect r = control("HighNum").screenRect();
  // Three cells in puts the caret behind the 9. Backspace leaves \" 4\" and the 5 makes it 45.
  h.driver.click(r.row, r.col + 3);  // the caret after " 49"
  h.driver.key(tk::Key::Backspace);
  h.driver.type("5\t");
  h.run();
  EXPECT_EQ(box("HighNum").text(), " 45");
  EXPECT_EQ(h.db().highestNumber, 45);
  EXPECT_EQ(h.db().lotteryTitle, "Lotto");
}

TEST_F(SettingsTest, HiddenBoxesKeepWhatWasTypedIntoThem) {
  open();
  num(3).setFocus();
  // Box index 3 is the fourth number; the Tab pads its text to three columns.
  h.driver.type("17\t");
  h.run();
  box("NumCol").setFocus();
  // Two numbers hide the boxes from index 2 on. Hiding must not clear them, as the 17 is expected
  // back when the row grows to four.
  h.driver.type("2\t");
  h.run();
  EXPECT_EQ(visibleNumberBoxes(), 2);
  EXPECT_FALSE(num(3).visible());
  box("NumCol").setFocus();
  h.driver.type("4\t");
  h.run();
  EXPECT_TRUE(num(3).visible());
  EXPECT_EQ(num(3).text(), " 17");
}

TEST_F(SettingsTest, ShapeChangedToOneAddsSingleNumberDraws) {
  open();
  box("NumCol").setFocus();
  h.driver.type("1\t");
  h.run();
  // Stops here if the shape did not change, as the draw below has only one number to type.
  ASSERT_EQ(h.db().picksPerDraw, 1);
  addDraw("01-08-1995", {"9"});
  // With six numbers, a second box never typed in stops Add Record silently. A shape of one has no
  // second box, so that check must not hold it back.
  EXPECT_EQ(h.db().recordCount, 1);
  EXPECT_EQ(h.db().records[1].numbers[1], 9);
  EXPECT_EQ(box("DbaseText").text(), " 01-08-1995    9\r\n");
}

}  // namespace
}  // namespace numira::test
