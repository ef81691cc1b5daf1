// The editor's layout, colours, design texts and tab order as it opens.
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace numira::test {
namespace {

using LayoutTest = EditorTest;

// With no records and no shape set, opening fills in 6 numbers out of 49 and the design title, and
// writes them to the database as well as to the boxes.
TEST_F(LayoutTest, EmptyDatabaseOpensWithSixBoxesAndTodaysDate) {
  open();
  EXPECT_EQ(h.app.activeForm()->name(), "Lbase");
  EXPECT_EQ(h.db().picksPerDraw, 6);
  EXPECT_EQ(h.db().highestNumber, 49);
  EXPECT_EQ(h.db().lotteryTitle, "          Title");
  EXPECT_EQ(h.state().dateFormat, "MM-DD-YYYY");
  EXPECT_EQ(box("InDate").text(), "12-22-2026");
  EXPECT_EQ(visibleNumberBoxes(), 6);
  // The list is 14 columns plus 5 for each number, so 14 + 5 * 6 = 44. The heading label above it
  // has to keep the same width.
  EXPECT_EQ(control("DbaseText").width(), 44);
  EXPECT_EQ(control("Label3").width(), 44);
  EXPECT_FALSE(control("HelpBoxD").visible());
  EXPECT_EQ(focused(), "InFileName");
}

TEST_F(LayoutTest, ControlsStandWhereTheyBelongInTheirColours) {
  open();
  // Screen row and column of each control's first cell: the interior begins at 1, 1.
  struct Place {
    const char* text;  // what the row shows from the first cell
    int row;
    int col;
    int width;
    // Colours are read as one hex digit per screen cell.
    char back;
  };
  // An empty text checks the colour of the row only, as with the grid rows 18 to 22.
  const std::vector<Place> places = {
      {" Records = 0", 1, 2, 16, 'b'},
      {"          Title", 1, 27, 28, 'e'},
      {" Number of choices in lottery", 3, 2, 30, 'b'},
      {"  6", 3, 32, 4, 'e'},
      {" Numbers in lottery range from 1 to", 3, 38, 36, 'b'},
      {" 49", 3, 74, 4, 'e'},
      {" ", 5, 2, 1, 'e'},
      {"12-22-2026", 5, 3, 11, 'e'},
      {"    Date       1    2    3    4    5    6   ", 6, 2, 44, '7'},
      {"                   Distribution of numbers in database", 17, 1, 78, '7'},
      {"", 18, 1, 78, 'b'},
      {"", 19, 1, 78, '7'},
      {"", 20, 1, 78, 'b'},
      {"", 21, 1, 78, '7'},
      {"", 22, 1, 78, 'b'},
      {"Exit", 23, 2, 6, '7'},
      {"Graph", 23, 10, 7, '7'},
      {"Delete All", 23, 19, 12, '7'},
      {"Correct Record", 23, 34, 16, '7'},
      {"Help", 23, 52, 12, '7'},
      {"Add Record", 23, 66, 12, '7'},
  };
  // The title box has the focus, its text selected (shown reversed).
  EXPECT_EQ(h.bg(1).substr(27, 28), std::string(15, '0') + std::string(13, 'e'));
  // The design title is 15 characters long, so the selection covers 15 of the 28 cells and the
  // other 13 keep the box's own colour.
  EXPECT_EQ(h.fg(1).substr(27, 15), std::string(15, 'e'));
  for (const Place& p : places) {
    const std::string text = p.text;
    // The title row was checked above; its selected cells would fail the plain colour check.
    if (p.row == 1 && p.col == 27) continue;
    EXPECT_EQ(h.bg(p.row).substr(p.col, p.width), std::string(p.width, p.back)) << p.text;
    // Black text; the buttons' access keys stand out in the access-key colour.
    if (p.row != 23) {
      // Row 23 is left out because an access key in a caption has another colour than the letters
      // around it.
      EXPECT_EQ(h.fg(p.row).substr(p.col, text.size()), std::string(text.size(), '0')) << p.text;
    }
    const std::string cells = h.cells(p.row).substr(p.col, p.width);
    if (text.size() >= 4 && text[0] != ' ') {
      // The date box takes this branch too, since its text is long and does not start with a
      // space.
      EXPECT_NE(cells.find(text), std::string::npos) << p.text;  // a button's centred caption
    } else {
      EXPECT_EQ(cells.substr(0, text.size()), text) << p.text;
    }
  }
  for (int i = 0; i < 6; ++i) {
    // The boxes are 4 wide and 5 apart from column 15: box 2 covers 25 to 28, and column 29 shows
    // the form.
    EXPECT_EQ(h.bg(5).substr(15 + 5 * i, 4), "eeee") << i;
    EXPECT_EQ(h.bg(5)[19 + 5 * i], '9') << i;
  }
  // Four more boxes can stand in these 20 columns. While hidden they must leave the form's colour.
  EXPECT_EQ(h.bg(5).substr(45, 20), std::string(20, '9'));
  for (int row = 7; row <= 15; ++row) EXPECT_EQ(h.bg(row).substr(2, 44), std::string(44, 'b'));
  // Column 46 is the first one right of the list, which covers 2 to 45.
  EXPECT_EQ(h.bg(7)[46], '9');
  EXPECT_NE(h.line(0).find("Database"), std::string::npos);
}

TEST_F(LayoutTest, TabFollowsTheDesignOrder) {
  open();
  // The focus starts in InFileName, so the order ends there and closes the ring. Hidden number
  // boxes are not stops.
  const std::vector<std::string> order = {
      "NumCol",    "HighNum",   "InDate",    "InNum0",    "InNum1",     "InNum2",    "InNum3",
      "InNum4",    "InNum5",    "Calc",      "Help3But",  "CorrectRec", "DelDbase",  "ShowGrp",
      "ExitDbase", "DbaseText", "GridText1", "GridText2", "GridText3",  "InFileName"};
  for (const std::string& name : order) {
    // One Tab per run, so that each box's checks on leaving are over before the focus is read.
    h.driver.key(tk::Key::Tab);
    h.run();
    EXPECT_EQ(focused(), name);
  }
  EXPECT_EQ(h.messageCount(), 0u);
}

}  // namespace
}  // namespace numira::test
