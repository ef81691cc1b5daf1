// Delete All, the help panel, the graph button, F1 and leaving the editor.
#include <memory>
#include <string>
#include <vector>

#include "database/editor_help_text.h"
#include "editor_fixture.h"

namespace numira::test {
namespace {

// Stands in for the forms of other folders that the editor shows by name.
class StandIn : public tk::Form {
 public:
  // The form fills the whole 25 by 80 screen, so it covers the editor while it is open.
  StandIn(tk::Application& app, SharedState& shared, const char* name)
      : tk::Form(app, name, name,
                 tk::Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 1, .fore = 15}),
        shared_(shared) {}
  // The mode is read at loading, so whoever shows the form must have set it before.
  void Form_Load() override { seenMode = shared_.state.navigationMode; }
  // Escape plays the part of a form that closes itself. The mode is reset before unload(), so no
  // member is used after the form is gone.
  bool Form_KeyDown(const tk::KeyEvent& ev) override {
    if (ev.key == tk::Key::Escape) {
      shared_.state.navigationMode = 0;
      unload();
    }
    return true;
  }
  // Stays -1 until the form has loaded, which no real request gives.
  int seenMode = -1;

 private:
  SharedState& shared_;
};

class ButtonsTest : public EditorTest {
 protected:
  // Only a factory is registered; the form is made when the editor shows it. The name is kept as a
  // pointer and must outlive the registration, which the literals passed here do.
  void standIn(const char* name) {
    h.app.registerForm(name, [this, name](tk::Application& a) {
      return std::make_unique<StandIn>(a, h.shared, name);
    });
  }
  // All records share one date, and the sixth number runs from 6 to 25. Numbers 1 to 5 are thus
  // counted 20 times each, and record 20 can be told by its 25.
  void twentyRecords() {
    setShape(6, 49);
    for (int i = 0; i < 20; ++i) addRecord("01-08-1995", {1, 2, 3, 4, 5, 6 + i});
    h.state().currentFileName = "SAMPLE.LOT";
    h.db().lotteryTitle = "Sample";
  }
};

// The screen rows are saved before the click, so a No must leave the picture as well as the data
// as it was.
TEST_F(ButtonsTest, DeleteAllAnsweredNoChangesNothing) {
  twentyRecords();
  open();
  std::vector<std::string> before;
  for (int row = 1; row <= 22; ++row) before.push_back(h.line(row));
  click("DelDbase");
  h.answer(tk::kAnswerNo);
  h.run();
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "Erase Database|Yes will delete the database file in memory."});
  EXPECT_EQ(h.lastMessage().buttons, tk::kYesNo);
  EXPECT_EQ(h.db().recordCount, 20);
  EXPECT_EQ(h.state().currentFileName, "SAMPLE.LOT");
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(h.line(row), before[row - 1]) << row;
}

// The counts in the database go to zero while the grid on the screen keeps its old figures until
// the next draw is added.
TEST_F(ButtonsTest, DeleteAllEmptiesTheDatabaseButKeepsTheGrid) {
  twentyRecords();
  open();
  // Set by hand to show that Delete All leaves the changed flag standing.
  h.state().fileChanged = 1;
  const std::string grid = h.cells(18) + h.cells(19) + h.cells(20);
  click("DelDbase");
  h.answer(tk::kAnswerYes);
  h.run();
  EXPECT_EQ(h.db().recordCount, 0);
  // The emptied slot is checked as well as the count, since records past recordCount would not
  // show in the list.
  EXPECT_EQ(h.db().records[20].drawDate, "");
  EXPECT_EQ(h.db().records[20].numbers[6], 0);
  EXPECT_EQ(h.db().numberCounts[1].count, 0);
  EXPECT_EQ(h.db().numberCounts[1].seen, 0);
  EXPECT_EQ(box("DbaseText").text(), "");
  EXPECT_EQ(box("InFileName").text(), "");
  EXPECT_EQ(h.db().lotteryTitle, "");
  EXPECT_EQ(h.state().currentFileName, "");
  EXPECT_EQ(caption("NumOfRecs"), " Records =  0");
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_EQ(h.cells(18) + h.cells(19) + h.cells(20), grid);
  // The settings can be changed again.
  box("NumCol").setFocus();
  h.driver.type("5\t");
  h.run();
  EXPECT_EQ(h.db().picksPerDraw, 5);
  EXPECT_EQ(visibleNumberBoxes(), 5);
  // The one message is the delete question; changing the number of columns raised no other.
  EXPECT_EQ(h.messageCount(), 1u);
}

// A correction is left pending, with navigationMode at 1, when Delete All is chosen. It must be
// dropped with the records, so that the next draw is appended as record 1 and not stored as a
// correction.
TEST_F(ButtonsTest, AfterDeleteAllTheNextDrawIsRecordOne) {
  twentyRecords();
  open();
  click("CorrectRec");
  h.driver.then([this] { h.driver.type("01-08-1995\r\r"); });
  h.run();
  ASSERT_EQ(h.state().navigationMode, 1);
  click("DelDbase");
  h.answer(tk::kAnswerYes);
  h.run();
  EXPECT_EQ(h.state().navigationMode, 0);
  addDraw("03-04-1996", {"11", "12", "13", "14", "15", "16"});
  EXPECT_EQ(h.db().recordCount, 1);
  EXPECT_EQ(h.db().records[1].drawDate, "03-04-1996");
  EXPECT_EQ(box("InDate").text(), "03-11-1996");
  EXPECT_EQ(caption("NumOfRecs"), " Records =  1");
  EXPECT_EQ(h.db().numberCounts[1].count, 0);
  // The new draw redraws the grid from the new counts alone. The field of 11 covers cells 39 to
  // 42, so its 1 stands after 42 blanks, and 16 ends at cell 62 of 78.
  EXPECT_EQ(box("GridText1").text(),
            std::string(42, ' ') + "1   1   1   1   1   1" + std::string(15, ' '));
}

// The same key opens and closes the panel. The rows beneath are saved first, because closing must
// bring back the list and the grid unchanged.
TEST_F(ButtonsTest, HelpPanelOpensWithTheInstructionsAndCloses) {
  twentyRecords();
  open();
  std::vector<std::string> beneath;
  for (int row = 7; row <= 22; ++row) beneath.push_back(h.line(row));
  h.driver.alt('h');
  h.run();
  EXPECT_EQ(caption("Help3But"), "Close &Help");
  EXPECT_TRUE(control("HelpBoxD").visible());
  EXPECT_EQ(focused(), "HelpBoxD");
  const std::vector<std::string> paragraphs = {
      std::string(23, ' ') + "Start a new File",
      "Input boxes have yellow background. In Title box type the lottery name.",
      "Type over the pre-programmed 6 and 49 numbers with those of your lottery if they are "
      "different.",
      "Type in starting date, press <Enter> to move to next column. Type in numbers until all "
      "columns filled.",
      "Click 'Add Record' button, record will be moved to the Database and numbers counted.",
      "New date auto generated 7 days after date in previous record. If your draw is other than "
      "weekly, Type in the date.",
      "Click 'Graph' for chart of numbers.",
      "Click 'Delete All' to delete database file from memory.",
      "Click 'Correct Record', enter the record Date, record will be shown in top line, make "
      "changes, click 'Add Record'.",
      "How many times a number appears in Database will show under its number in 'Distribution "
      "of Numbers in Database' grid.",
      "To save your database file return to main menu and click on 'Save File to Disk'.",
      "Load the Sample.LOT file with 'Load a File from Disk' and try out all the features.",
      "For more detailed information press F1.",
      std::string(37, ' ') + "End",
  };
  std::string expected;
  // The separator goes before each paragraph but the first, so the text has no blank line at
  // either end.
  for (const std::string& p : paragraphs) expected += (expected.empty() ? "" : "\r\n\r\n") + p;
  EXPECT_EQ(box("HelpBoxD").text(), expected);
  EXPECT_EQ(EditorHelpText(), expected);
  // The panel covers the list and the grid, rows 7 to 22 of the screen.
  EXPECT_EQ(h.cells(7).substr(1, 40), std::string(23, ' ') + "Start a new File ");
  EXPECT_EQ(h.bg(22).substr(1, 77), std::string(77, 'b'));
  // It cannot be edited: keys beep and change nothing.
  h.driver.type("x\r");
  h.driver.key(tk::Key::Delete);
  h.run();
  // One beep each for the x, the Enter and the Delete.
  EXPECT_EQ(h.driver.beepCount(), 3);
  EXPECT_EQ(box("HelpBoxD").text(), expected);
  h.driver.alt('h');
  h.run();
  EXPECT_EQ(caption("Help3But"), "&Help");
  EXPECT_FALSE(control("HelpBoxD").visible());
  // The focus cannot stay on the hidden panel, so it goes to the button.
  EXPECT_EQ(focused(), "Help3But");
  for (int row = 7; row <= 22; ++row) EXPECT_EQ(h.line(row), beneath[row - 7]) << row;
}

// Unlike the help panel, these boxes swallow editing keys without a beep.
TEST_F(ButtonsTest, RecordListAndGridCannotBeEdited) {
  twentyRecords();
  open();
  const std::string list = box("DbaseText").text();
  const std::string grid = box("GridText1").text();
  box("DbaseText").setFocus();
  h.driver.type("12\r");
  h.driver.key(tk::Key::Backspace);
  h.driver.key(tk::Key::Down);
  h.run();
  EXPECT_EQ(box("DbaseText").text(), list);
  // Down moves the caret from 0 to the second line, which starts at 43: 41 characters and the line
  // end.
  EXPECT_EQ(box("DbaseText").selStart(), 43);  // moving still works
  box("GridText1").setFocus();
  h.driver.type("9");
  h.driver.key(tk::Key::Delete);
  h.run();
  EXPECT_EQ(box("GridText1").text(), grid);
  EXPECT_EQ(h.driver.beepCount(), 0);
}

TEST_F(ButtonsTest, GraphNeedsRecords) {
  // The graph form is registered, so its absence below comes from the empty database and not from
  // an unknown name.
  standIn("Lgraph");
  open();
  h.driver.alt('g');
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(messages(), std::vector<std::string>{"Help| No Records."});
  EXPECT_EQ(h.app.loadedForm("Lgraph"), nullptr);
  EXPECT_EQ(h.app.activeForm()->name(), "Lbase");
}

// The pending correction must not survive the visit to the graph. If it did, the later click on
// Calc would store over record 20 and the count would stay at 20.
TEST_F(ButtonsTest, GraphOpensOverTheEditorAndDropsAPendingCorrection) {
  standIn("Lgraph");
  twentyRecords();
  open();
  click("CorrectRec");
  h.driver.then([this] { h.driver.type("01-08-1995\r\r"); });
  h.run();
  h.driver.alt('g');
  h.run();
  EXPECT_EQ(h.app.activeForm()->name(), "Lgraph");
  EXPECT_NE(h.app.loadedForm("Lbase"), nullptr);
  h.driver.key(tk::Key::Escape);  // the graph closes, resetting the request word
  h.run();
  EXPECT_EQ(h.app.activeForm()->name(), "Lbase");
  click("Calc");
  h.run();
  EXPECT_EQ(h.db().recordCount, 21);  // appended, not stored over record 20
}

TEST_F(ButtonsTest, F1OpensTheHowToViewerWhenThereIsOne) {
  open();
  h.driver.key(tk::Key::F1);
  h.run();
  EXPECT_EQ(h.app.activeForm()->name(), "Lbase");  // no viewer registered: nothing happens
  standIn("GetRicher");
  h.driver.key(tk::Key::F1);
  h.run();
  ASSERT_EQ(h.app.activeForm()->name(), "GetRicher");
  // The cast is unchecked, so the name is asserted first. The 6 was read at loading, which shows
  // that the editor sets the mode before it shows the viewer.
  EXPECT_EQ(static_cast<StandIn*>(h.app.activeForm())->seenMode, 6);
  EXPECT_EQ(h.messageCount(), 0u);
}

// The editor is left with a half-typed number, the help panel open and the mode at 1. Reopening
// must show none of these, only what the database holds.
TEST_F(ButtonsTest, ExitReturnsToTheMenuAndReopeningRebuilds) {
  twentyRecords();
  open();
  num(0).setFocus();
  h.driver.type("33");
  h.driver.alt('h');
  h.run();
  h.state().navigationMode = 1;
  click("ExitDbase");
  h.run();
  EXPECT_EQ(h.app.loadedForm("Lbase"), nullptr);
  EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
  EXPECT_EQ(h.state().navigationMode, 0);
  EXPECT_EQ(h.db().recordCount, 20);
  // Alt+V is pressed in the main menu, which is active again, and opens the editor anew.
  h.driver.alt('v');
  h.run();
  ASSERT_EQ(h.app.activeForm()->name(), "Lbase");
  EXPECT_EQ(caption("NumOfRecs"), " Records =  20");
  // The newest record is on top, so this is record 20 with its sixth number 6 + 19 = 25.
  EXPECT_EQ(box("DbaseText").text().substr(0, 43), " 01-08-1995    1    2    3    4    5   25\r\n");
  EXPECT_EQ(box("InDate").text(), "01-15-1995");
  EXPECT_EQ(num(0).text(), "");
  EXPECT_FALSE(control("HelpBoxD").visible());
  EXPECT_EQ(caption("Help3But"), "&Help");
  // The box shows the lottery title, not the current file name, which is SAMPLE.LOT.
  EXPECT_EQ(box("InFileName").text(), "Sample");
}

}  // namespace
}  // namespace numira::test
