// Ctrl+Z and Ctrl+Y in the editor: each change to the database taken back and made
// again, what the editor then shows, and what the keys do in its boxes.
#include <memory>
#include <string>
#include <vector>

#include "core/lot_file.h"
#include "editor_fixture.h"

namespace numira::test {
namespace {

// Adds the undo and redo keys and a picture of the screen, so a test can compare what the user
// sees before and after as well as the stored data.
class UndoTest : public EditorTest {
 protected:
  // The control characters that Ctrl+Z and Ctrl+Y send. They are only queued here; h.run() carries
  // them out.
  void undo() { h.driver.type("\x1a"); }
  void redo() { h.driver.type("\x19"); }
  // The rows of the record list, the grid and the record count label.
  std::vector<std::string> display() {
    // Rows 6 to 22 run from the list's heading to the last row of the grid. The note on row 2 is
    // left out, since it differs after each undo.
    std::vector<std::string> rows{caption("NumOfRecs")};
    for (int row = 6; row <= 22; ++row) rows.push_back(h.line(row));
    return rows;
  }
  std::string note() { return caption("UndoNote"); }
};

TEST_F(UndoTest, TwoDrawsUndoneGiveBackTheEmptyEditorAndOneRedoneComesBack) {
  open();
  // Taken before any change, to be compared once both draws are undone.
  const std::vector<std::string> empty = display();
  addDraw("05-18-2024", {"1", "2", "3", "4", "5", "6"});
  addDraw("05-25-2024", {"7", "8", "9", "10", "11", "12"});
  ASSERT_EQ(h.db().recordCount, 2);
  // Undoes the second draw and keeps the screen with one draw on it. The redo further down has to
  // reproduce exactly this picture.
  const std::vector<std::string> one = [&] {
    undo();
    h.run();
    return display();
  }();
  EXPECT_EQ(note(), "Undone: Add Record 05-25-2024");
  EXPECT_EQ(h.db().recordCount, 1);
  // Undoing the second draw offers its date again, so it can be retyped at once.
  EXPECT_EQ(box("InDate").text(), "05-25-2024") << "the date proposed again";
  undo();
  h.run();
  EXPECT_EQ(note(), "Undone: Add Record 05-18-2024");
  EXPECT_EQ(h.db().recordCount, 0);
  EXPECT_EQ(display(), empty);
  // The flag goes back with the data, so an editor returned to its start has nothing to save.
  EXPECT_EQ(h.state().fileChanged, 0) << "back where the editor started";
  redo();
  h.run();
  EXPECT_EQ(note(), "Redone: Add Record 05-18-2024");
  EXPECT_EQ(display(), one);
  EXPECT_EQ(caption("NumOfRecs"), " Records =  1");
  // The number counts follow the records: 1 is counted again after the redo, while 7 from the
  // second draw stays at 0.
  EXPECT_EQ(h.db().numberCounts[1].count, 1);
  EXPECT_EQ(h.db().numberCounts[7].count, 0);
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_EQ(h.messageCount(), 0u) << "no box";
  EXPECT_EQ(h.driver.beepCount(), 0);
  // On the free row below the title, clear of every other control.
  EXPECT_NE(h.line(2).find("Redone: Add Record 05-18-2024"), std::string::npos);
}

TEST_F(UndoTest, NothingToUndoBeepsAndSaysSo) {
  open();
  // No change has been made yet, so both keys answer with a note and a beep, and no message box
  // stops the user.
  undo();
  h.run();
  EXPECT_EQ(note(), "Nothing to undo.");
  EXPECT_EQ(h.driver.beepCount(), 1);
  redo();
  h.run();
  EXPECT_EQ(note(), "Nothing to redo.");
  EXPECT_EQ(h.driver.beepCount(), 2);
  EXPECT_EQ(h.messageCount(), 0u);
}

// The keys are commands: no box takes them as typed text, and a setting box waiting for
// its first key is not emptied by them.
TEST_F(UndoTest, TheKeysNeverEditTheBoxTheyAreTypedIn) {
  open();
  retype("InNum", "12", 0);
  h.run();
  for (const char* name : {"NumCol", "HighNum", "InDate", "InNum"}) {
    // The number boxes share one name and need an index; -1 stands for a control without one.
    const int index = std::string(name) == "InNum" ? 0 : -1;
    control(name, index).setFocus();
    tk::TextBox& b = static_cast<tk::TextBox&>(control(name, index));
    const std::string before = b.text();
    // Set to 0 so that a setting box would be emptied by its next typed key. The undo keys must
    // neither do that nor use the flag up.
    h.state().entryStarted = 0;
    undo();
    redo();
    h.run();
    EXPECT_EQ(b.text(), before) << name;
    EXPECT_EQ(h.state().entryStarted, 0) << name;
  }
  // The typed 12 was padded when its box lost the focus, and it is still there after all the key
  // presses.
  EXPECT_EQ(num(0).text(), " 12");
  EXPECT_EQ(h.messageCount(), 0u);
}

TEST_F(UndoTest, ATitleTypedIsUndoneEvenBeforeItIsTaken) {
  h.db().lotteryTitle = "Lotto";
  open();
  ASSERT_EQ(focused(), "InFileName");
  // The title is stored only on leaving the box, and nothing leaves it here. Undo therefore has to
  // take the typed text as a change first and then take it back; otherwise there would be nothing
  // to undo.
  h.driver.type("Pick 6");
  undo();
  h.run();
  EXPECT_EQ(note(), "Undone: Title");
  EXPECT_EQ(box("InFileName").text(), "Lotto");
  EXPECT_EQ(h.db().lotteryTitle, "Lotto");
  redo();
  h.run();
  // The redo brings back text that was never confirmed, so the undo kept it.
  EXPECT_EQ(box("InFileName").text(), "Pick 6");
  EXPECT_EQ(h.db().lotteryTitle, "Pick 6");
}

TEST_F(UndoTest, ACorrectionIsUndone) {
  setShape(6, 49);
  addRecord("01-08-1995", {1, 2, 3, 4, 5, 6});
  addRecord("01-15-1995", {7, 8, 9, 10, 11, 12});
  open();
  const std::string list = box("DbaseText").text();
  click("CorrectRec");
  // The keys wait for a later step so that they land in the date dialog and not in the editor.
  h.driver.then([this] { h.driver.type("01-08-1995\r\r"); });
  h.run();
  retype("InNum", "33", 1);
  click("Calc");
  h.run();
  // Box index 1 is number slot 2, so the 2 of the first record is now 33. Without this change the
  // undo below would prove nothing.
  ASSERT_EQ(h.db().records[1].numbers[2], 33);
  undo();
  h.run();
  EXPECT_EQ(note(), "Undone: Correct Record 01-08-1995");
  EXPECT_EQ(h.db().records[1].numbers[2], 2);
  EXPECT_EQ(box("DbaseText").text(), list);
  // Taking the correction back also has to take 33 out of the counts.
  EXPECT_EQ(h.db().numberCounts[33].count, 0);
}

TEST_F(UndoTest, DeleteAllIsUndoneWithTheTitleAndTheFileName) {
  setShape(6, 49);
  // The sixth number runs from 6 to 25, so the 20 records on one date are still all different.
  for (int i = 0; i < 20; ++i) addRecord("01-08-1995", {1, 2, 3, 4, 5, 6 + i});
  h.db().lotteryTitle = "Sample";
  h.state().currentFileName = "SAMPLE.LOT";
  open();
  // The file text stands for the whole database, so one comparison covers the title, the settings
  // and every record.
  const std::string before = FormatLotFile(h.db());
  const std::string list = box("DbaseText").text();
  click("DelDbase");
  // Delete All asks first; the Yes is queued for that question.
  h.answer(tk::kAnswerYes);
  h.run();
  ASSERT_EQ(h.db().recordCount, 0);
  undo();
  h.run();
  EXPECT_EQ(note(), "Undone: Delete All");
  EXPECT_EQ(FormatLotFile(h.db()), before);
  // The file name is kept in the state and not in the database, so the undo has to restore both.
  EXPECT_EQ(h.state().currentFileName, "SAMPLE.LOT");
  EXPECT_EQ(box("InFileName").text(), "Sample");
  EXPECT_EQ(box("DbaseText").text(), list);
  EXPECT_EQ(caption("NumOfRecs"), " Records =  20");
  redo();
  h.run();
  EXPECT_EQ(h.db().recordCount, 0);
  // The redo empties the file name again too, as the deletion did.
  EXPECT_EQ(h.state().currentFileName, "");
  EXPECT_EQ(box("DbaseText").text(), "");
}

TEST_F(UndoTest, TheSettingsAreUndoneWithTheEntryRow) {
  open();
  retype("NumCol", "8");
  h.driver.type("\t");
  h.run();
  ASSERT_EQ(h.db().picksPerDraw, 8);
  // Both the setting and the entry row have grown, so the undo has two things to bring back: the
  // stored 6 and the size of the row.
  ASSERT_EQ(visibleNumberBoxes(), 8);
  undo();
  h.run();
  EXPECT_EQ(note(), "Undone: Settings");
  EXPECT_EQ(h.db().picksPerDraw, 6);
  EXPECT_EQ(box("NumCol").text(), "  6");
  EXPECT_EQ(visibleNumberBoxes(), 6);
  // The list shrinks with the row: 14 + 5 * 6 = 44, down from 54 for eight numbers.
  EXPECT_EQ(box("DbaseText").width(), 44);
}

// Started with a file, the program undoes that load back to the empty start, whose shape
// was never set: the editor shows it as an opening does.
TEST_F(UndoTest, TheLoadAtStartUpUndoneLeavesAnEditorReadyForTyping) {
  auto file = std::make_unique<LotteryDatabase>();
  file->picksPerDraw = 5;
  file->highestNumber = 35;
  file->lotteryTitle = "Five";
  file->recordCount = 1;
  file->records[1].drawDate = "01-08-1995";
  for (int p = 1; p <= 5; ++p) file->records[1].numbers[p] = static_cast<int16_t>(p);
  // The load goes through the history before the editor opens, so the first undo in the editor
  // finds it there.
  h.shared.history.replaceDatabase(h.shared, *file, "Load FIVE.LOT");
  open();
  ASSERT_EQ(visibleNumberBoxes(), 5);
  undo();
  h.run();
  EXPECT_EQ(note(), "Undone: Load FIVE.LOT");
  EXPECT_EQ(h.db().recordCount, 0);
  // The database before the load has no shape of its own, so the editor must fill in 6 and 49, or
  // no number box would be ready for typing.
  EXPECT_EQ(h.db().picksPerDraw, 6);
  EXPECT_EQ(h.db().highestNumber, 49);
  EXPECT_EQ(box("NumCol").text(), "  6");
  EXPECT_EQ(box("HighNum").text(), " 49");
  EXPECT_EQ(visibleNumberBoxes(), 6);
  redo();
  h.run();
  EXPECT_EQ(visibleNumberBoxes(), 5);
  // With a record back in the database the refresh writes the setting, with one space in front,
  // while the defaults above are padded to three columns.
  EXPECT_EQ(box("NumCol").text(), " 5");
  EXPECT_EQ(caption("NumOfRecs"), " Records =  1");
}

TEST_F(UndoTest, AnUndoDropsAPendingCorrection) {
  setShape(6, 49);
  addRecord("01-08-1995", {1, 2, 3, 4, 5, 6});
  open();
  addDraw("01-15-1995", {"7", "8", "9", "10", "11", "12"});
  click("CorrectRec");
  h.driver.then([this] { h.driver.type("01-15-1995\r\r"); });
  h.run();
  // Record 2 is found and waits for its correction. It is also the draw that the undo is about to
  // remove.
  ASSERT_EQ(h.state().navigationMode, 1);
  undo();
  h.run();
  EXPECT_EQ(h.db().recordCount, 1);
  // The mode has to fall back to 0 here, since the record that the correction points at no longer
  // exists.
  EXPECT_EQ(h.state().navigationMode, 0);
  click("Calc");
  h.run();
  EXPECT_EQ(h.db().recordCount, 2) << "the typed draw is added, not stored over a row gone";
}

}  // namespace
}  // namespace numira::test
