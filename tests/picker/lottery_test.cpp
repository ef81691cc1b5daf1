/*
 * Exercises the number picker form from outside: keys, clicks and message answers are queued on a
 * headless driver, running the application plays them, and the tests then compare control texts,
 * screen cells, messages, printer jobs and shared state. The fixture registers the form but leaves
 * opening it to the tests, because the form takes its starting shape from the database as it
 * loads. The entries drawn are random, so they are checked by count, order and permitted range
 * instead of by value. The last test uses a platform that records the screen at each pause, which
 * exposes the light animation frame by frame.
 */
#include "picker/lottery.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"

namespace numira {
namespace {

// Screen rows of the setting boxes (form interior row + 1); they all start at column 35.
constexpr int kColsRow = 2;
constexpr int kHighRow = 4;
constexpr int kRowsRow = 6;
constexpr int kBoxCol = 35;

class LotteryTest : public ::testing::Test {
 protected:
  void SetUp() override { h.add<Lottery>("Lottery"); }

  void Open() {
    h.app.show("Lottery");
    h.run();
  }
  // Valid only while the form is loaded: after Exit, loadedForm gives null, so a test must call
  // Open again before it uses this or the helpers built on it.
  tk::Form& Form() { return *h.app.loadedForm("Lottery"); }
  tk::Control& Control(const char* name) { return *Form().findControl(name); }
  tk::TextBox& Box(const char* name) { return static_cast<tk::TextBox&>(Control(name)); }
  tk::OptionButton& Option(int n) {
    return static_cast<tk::OptionButton&>(Control(("Option" + std::to_string(n)).c_str()));
  }
  std::string Focused() { return h.app.activeForm()->activeControl()->name(); }
  // Also checks that the logged messages are titled "Help". A test that brings up the printer
  // question, titled "Printer", has to look at lastMessage instead. The log grows through a test,
  // so back() is the newest text.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const tk::MessageRecord& m : h.app.messageLog()) {
      EXPECT_EQ(m.title, "Help") << m.text;
      texts.push_back(m.text);
    }
    return texts;
  }

  // Clicks into a setting box and types; the leave rule runs when the focus moves on.
  void TypeInto(int row, const std::string& keys) {
    // Only queues the events. Without a Tab or Enter in keys the box keeps the focus until a later
    // click or Alt+C moves it, and its text is not yet right-justified.
    h.driver.click(row, kBoxCol);
    h.driver.type(keys);
  }
  void Calculate() {
    // Plays the queue to its end, so a test that expects a message box must queue the answer
    // before calling this.
    h.driver.alt('c');
    h.run();
  }

  // A database of highest numbers whose number n was drawn counts[n - 1] times.
  void Database(int picks, const std::vector<int>& counts, const std::string& title = "Lotto") {
    // Any count above zero would do here: the form refuses its database options when there are no
    // records. The draws themselves are not filled in, only the counts.
    h.db().recordCount = 40;
    h.db().picksPerDraw = static_cast<int16_t>(picks);
    h.db().highestNumber = static_cast<int16_t>(counts.size());
    h.db().lotteryTitle = title;
    // Row n of the table belongs to number n, so counts[6] is the count of number 7. Rows above
    // counts.size() keep what they held.
    for (size_t n = 1; n <= counts.size(); ++n) {
      h.db().numberCounts[n].count = static_cast<int16_t>(counts[n - 1]);
    }
  }
  // Number n drawn n times: the ranking is number order, so the blocks are known.
  void CountsInNumberOrder(int picks, int highest) {
    std::vector<int> counts;
    for (int n = 1; n <= highest; ++n) counts.push_back(n);
    Database(picks, counts);
  }

  // The entries shown, parsed from the results box (one vector per entry line).
  std::vector<std::vector<int>> ShownEntries() {
    const std::string& text = Box("TextBox").text();
    std::vector<std::vector<int>> entries;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      // A carriage return left at the end of the line is white space to the stream, so the blank
      // lines between entries give no numbers and are dropped below.
      std::istringstream numbers(line);
      std::vector<int> entry;
      for (int n; numbers >> n;) entry.push_back(n);
      if (!entry.empty()) entries.push_back(entry);
    }
    return entries;
  }
  void ExpectEntries(size_t count, size_t picks, const std::set<int>& allowed) {
    const auto entries = ShownEntries();
    // A failed ASSERT leaves this helper only; the calling test goes on. It is needed here because
    // the loops below would otherwise pass without checking anything when no entry is shown.
    ASSERT_EQ(entries.size(), count);
    for (const auto& entry : entries) {
      ASSERT_EQ(entry.size(), picks);
      for (size_t i = 0; i < entry.size(); ++i) {
        EXPECT_TRUE(allowed.count(entry[i])) << entry[i];
        // Strictly rising order also proves that no number occurs twice within an entry.
        if (i > 0) EXPECT_LT(entry[i - 1], entry[i]);
      }
    }
  }

  test::Harness h;
};

std::set<int> Range(int first, int last) {
  std::set<int> numbers;
  for (int n = first; n <= last; ++n) numbers.insert(n);
  return numbers;
}

TEST_F(LotteryTest, OpensWithoutDatabaseInTheLayoutValues) {
  // Stale values are planted before the form loads, so that the checks below show that loading
  // clears both the text buffers and the ranking.
  h.state().textBuffers[2] = "left over";
  h.db().rankedNumbers[5] = {5, 9};
  Open();
  EXPECT_EQ(h.line(0).find("Dori-v-Odevir"), 33u);
  EXPECT_EQ(Box("InColNum").text(), "  6");
  EXPECT_EQ(Box("InHighNum").text(), " 49");
  // The layout's own text has a trailing blank. Once the leave rule or Calculate has rewritten the
  // box, the same value reads "  1", three characters wide.
  EXPECT_EQ(Box("inNumRows").text(), "  1 ");
  EXPECT_EQ(Control("LotoName").caption(), "");
  EXPECT_EQ(Control("Header").caption(), "   1   2   3   4   5   6");
  EXPECT_EQ(Control("Header").width(), 26);
  EXPECT_EQ(Control("TextBox").width(), 26);
  EXPECT_TRUE(Option(1).value());
  EXPECT_FALSE(Option(4).value());
  EXPECT_EQ(h.shared.picker.selectionMode, SelectionMode::CompleteRange);
  EXPECT_EQ(h.shared.picker.picksPerEntry, 6);
  EXPECT_EQ(h.state().textBuffers[2], "");
  EXPECT_EQ(h.db().rankedNumbers[5].number, 0);
  EXPECT_EQ(Focused(), "InColNum");
  EXPECT_FALSE(Control("HelpBox").visible());
  EXPECT_TRUE(h.app.messageLog().empty());

  // On screen: the labels and yellow boxes, the frames, the resting lights.
  EXPECT_EQ(h.cells(kColsRow).substr(3, 36), " Number of picks in the lottery   6 ");
  EXPECT_EQ(h.bg(kColsRow).substr(kBoxCol, 4), "000e");  // focused: its text selected
  // Byte 7 is the bullet of the PC character set, here the mark of the selected Option1.
  EXPECT_EQ(h.cells(2).find("(\x07) The complete lottery range"), 44u);
  EXPECT_EQ(h.cells(1).find("Pick Random Numbers from"), 43u);
  EXPECT_NE(h.cells(9).find("File in Memory"), std::string::npos);
  // Six lights of three cells each fill columns 55 to 72, on two rows.
  for (int row : {17, 18}) EXPECT_EQ(h.bg(row).substr(55, 18), "ccceeebbbaaafffddd");
  EXPECT_NE(h.cells(23).find("Exit to Menu"), std::string::npos);
  EXPECT_NE(h.cells(23).find("Calculate"), std::string::npos);
}

TEST_F(LotteryTest, OpensWithTheDatabaseShape) {
  CountsInNumberOrder(5, 39);
  // Has to follow CountsInNumberOrder, which sets the title to "Lotto".
  h.db().lotteryTitle = "Lotto 5/39";
  Open();
  EXPECT_EQ(Box("InColNum").text(), " 5");
  EXPECT_EQ(Box("InHighNum").text(), " 39");
  EXPECT_EQ(Box("inNumRows").text(), "  1 ");
  EXPECT_EQ(Control("LotoName").caption(), "Lotto 5/39");
  EXPECT_EQ(Control("Header").caption(), "   1   2   3   4   5");
  // Four columns a number and two more: 4 * 5 + 2 = 22, against 26 for six picks.
  EXPECT_EQ(Control("Header").width(), 22);
  EXPECT_EQ(Control("TextBox").width(), 22);
  EXPECT_EQ(h.shared.picker.picksPerEntry, 5);
  EXPECT_EQ(h.shared.picker.selectionMode, SelectionMode::CompleteRange);
  EXPECT_NE(h.cells(10).find("Lotto 5/39"), std::string::npos);
}

TEST_F(LotteryTest, FirstKeyReplacesTheBoxAndEnterMovesOn) {
  Open();
  h.driver.type("x");  // dropped with a beep, but it still empties the box
  h.run();
  EXPECT_EQ(h.driver.beepCount(), 1);
  EXPECT_EQ(Box("InColNum").text(), "");
  // The flag says that the box has already been emptied for this entry. The "12" typed next is
  // therefore added digit by digit; if the flag were lost, the 2 would wipe out the 1.
  EXPECT_EQ(h.state().entryStarted, 1);
  h.driver.type("12\r");
  h.run();
  EXPECT_EQ(Box("InColNum").text(), " 12");  // the leave rule right-justifies
  EXPECT_EQ(Focused(), "InHighNum");
  EXPECT_EQ(h.state().entryStarted, 0);
  h.driver.type("\r");  // Enter alone keeps the text
  h.run();
  EXPECT_EQ(Box("InHighNum").text(), " 49");
  EXPECT_EQ(Focused(), "inNumRows");
  h.driver.type("45678\r");  // a longer number keeps its first three digits
  h.run();
  // 456 is far above the six entries allowed, yet leaving the box accepts it without a message.
  // The upper limits are applied by Calculate.
  EXPECT_EQ(Box("inNumRows").text(), "456");
  EXPECT_EQ(Focused(), "CalcRandNo");
  // Still the one beep from the "x": the surplus digits 7 and 8 were dropped silently.
  EXPECT_EQ(h.driver.beepCount(), 1);
  EXPECT_TRUE(h.app.messageLog().empty());
}

TEST_F(LotteryTest, LeavingABoxBelowOnePutsItsSettingBack) {
  Open();
  // Before the first Calculate only the number of picks has a setting; the others are 0.
  struct Case {
    int row;
    const char* box;
    const char* keys;
    const char* restored;
  };
  // A lone Backspace counts as the first key, so it empties the box, and an empty box is treated
  // like a 0. A setting of 0 is put back as three blanks, not as a digit.
  const Case before[] = {{kColsRow, "InColNum", "0\t", "  6"},
                         {kHighRow, "InHighNum", "\b\t", "   "},
                         {kRowsRow, "inNumRows", "00\t", "   "}};
  for (const Case& c : before) {
    TypeInto(c.row, c.keys);
    h.answer(tk::kAnswerOk);
    h.run();
    EXPECT_EQ(Messages().back(), " Cannot use 0");
    EXPECT_EQ(Box(c.box).text(), c.restored);
    EXPECT_EQ(h.state().entryStarted, 0);
  }
  EXPECT_EQ(h.messageCount(), 3u);

  // Calculate reads the blanks as 0 and corrects them to 1.
  h.answer(tk::kAnswerOk);
  Calculate();
  EXPECT_EQ(Box("InHighNum").text(), "  1");
  EXPECT_EQ(Box("inNumRows").text(), "  1");
  EXPECT_EQ(h.shared.picker.highestPick, 1);
  EXPECT_EQ(h.shared.picker.entryCount, 1);
  // 6 picks from the numbers 1 to 1 cannot be found.
  EXPECT_EQ(Messages().back(), " Not enough data");

  // Now each box is put back to what the last Calculate used.
  TypeInto(kHighRow, "9\t");
  h.run();
  // The 9 was accepted on leaving but never used by a Calculate, so it is no setting. This 0 must
  // bring back the 1 from the last Calculate, not the 9.
  TypeInto(kHighRow, "0\t");
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(Box("InHighNum").text(), "  1");
}

TEST_F(LotteryTest, CalculateCorrectsTheSettingsIntoTheirRanges) {
  struct Case {
    const char *cols, *high, *rows;
    const char *shownCols, *shownHigh, *shownRows;
    int picks, highest, entries;
  };
  // The first two cases exceed the limits of 10 picks, highest number 60 and 6 entries: 12/999/9
  // becomes 10/60/6. The third stays unchanged, with one pick and six entries at the edges of
  // their ranges.
  const Case cases[] = {
      {"4", "75", "3", "  4", " 60", "  3", 4, 60, 3},
      {"12", "999", "9", " 10", " 60", "  6", 10, 60, 6},
      {"1", "10", "6", "  1", " 10", "  6", 1, 10, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cols) + "/" + c.high + " x" + c.rows);
    Open();
    TypeInto(kColsRow, c.cols);
    TypeInto(kHighRow, c.high);
    TypeInto(kRowsRow, c.rows);
    Calculate();
    EXPECT_EQ(Box("InColNum").text(), c.shownCols);
    EXPECT_EQ(Box("InHighNum").text(), c.shownHigh);
    EXPECT_EQ(Box("inNumRows").text(), c.shownRows);
    EXPECT_EQ(h.shared.picker.picksPerEntry, c.picks);
    EXPECT_EQ(h.shared.picker.highestPick, c.highest);
    EXPECT_EQ(h.shared.picker.entryCount, c.entries);
    EXPECT_EQ(Control("TextBox").width(), 4 * c.picks + 2);
    EXPECT_EQ(Control("Header").width(), 4 * c.picks + 2);
    ExpectEntries(c.entries, c.picks, Range(1, c.highest));
    // The form keeps the header in buffer 1 and the entries in buffer 2, and after a Calculate the
    // controls show exactly those texts.
    EXPECT_EQ(Control("Header").caption(), h.state().textBuffers[1]);
    EXPECT_EQ(Box("TextBox").text(), h.state().textBuffers[2]);
    EXPECT_TRUE(h.app.messageLog().empty());
    // Unloads the form, so that the next pass opens a new one with the layout's values instead of
    // the corrected ones.
    Control("Exit1").click();
    h.run();
  }
}

TEST_F(LotteryTest, SixEntriesOfTenFillTheResultsBox) {
  Open();
  TypeInto(kColsRow, "10");
  TypeInto(kRowsRow, "6");
  Calculate();
  const auto& results = Box("TextBox");
  EXPECT_EQ(results.width(), 42);
  // Six entries and the seven blank lines around them make 13 lines, which just fit without
  // scrolling.
  EXPECT_EQ(results.visibleLines(), 13);
  EXPECT_EQ(results.topLine(), 0);
  ExpectEntries(6, 10, Range(1, 49));
  // Screen rows 10 to 22: an empty line, then each entry and an empty line.
  EXPECT_EQ(h.cells(9).substr(2, 40), "   1   2   3   4   5   6   7   8   9  10");
  const auto entries = ShownEntries();
  for (int i = 0; i < 13; ++i) {
    std::ostringstream line;
    if (i % 2 == 1) {
      for (int n : entries[i / 2]) line << (n < 10 ? "   " : "  ") << n;
    } else {
      line << std::string(40, ' ');
    }
    EXPECT_EQ(h.cells(10 + i).substr(2, 40), line.str()) << "row " << 10 + i;
    EXPECT_EQ(h.bg(10 + i).substr(2, 43), std::string(42, 'b') + "9");
  }
}

TEST_F(LotteryTest, TwoCalculatesGiveTwoDifferentSets) {
  Open();
  TypeInto(kRowsRow, "6");
  Calculate();
  const std::string first = Box("TextBox").text();
  Calculate();
  EXPECT_NE(Box("TextBox").text(), first);
  // Six entries and not twelve: the second Calculate replaces the first set instead of adding to
  // it.
  ExpectEntries(6, 6, Range(1, 49));
}

TEST_F(LotteryTest, DatabaseModesTakeTheShapeFromTheDatabaseAndDrawFromTheirBlock) {
  struct Case {
    int option;
    SelectionMode mode;
    int first, last;
  };
  // Counts in number order: ranked position n holds number n.
  const Case cases[] = {{2, SelectionMode::TopThird, 33, 49},
                        {3, SelectionMode::MiddleThird, 1, 16},
                        {4, SelectionMode::BottomThird, 17, 32}};
  // 49 / 3 gives blocks of 16, 16 and 17 ranked positions, the remainder going to the most drawn.
  // MiddleThird draws from the lowest positions, 1 to 16, and BottomThird from 17 to 32, so
  // expectations must go by these ranges and not by the names.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    CountsInNumberOrder(6, 49);
    Open();
    // The 8 and the 30 must lose to the database's 6 and 49 in these modes. Only the number of
    // entries is taken from its box.
    TypeInto(kColsRow, "8");
    TypeInto(kHighRow, "30");
    TypeInto(kRowsRow, "6");
    h.driver.click(c.option == 2 ? 4 : c.option == 3 ? 5 : 6, 46);
    h.run();
    EXPECT_EQ(h.shared.picker.selectionMode, c.mode);
    Calculate();
    EXPECT_EQ(Box("InColNum").text(), "  6");
    EXPECT_EQ(Box("InHighNum").text(), " 49");
    EXPECT_EQ(h.shared.picker.picksPerEntry, 6);
    EXPECT_EQ(h.shared.picker.highestPick, 49);
    ExpectEntries(6, 6, Range(c.first, c.last));
    // A successful Calculate leaves the chosen option selected; a failed one goes back to Option1.
    EXPECT_TRUE(Option(c.option).value());
    EXPECT_TRUE(h.app.messageLog().empty());
    Control("Exit1").click();
    h.run();
  }
}

TEST_F(LotteryTest, DatabaseOptionsAreRefusedWithoutRecords) {
  Open();
  for (int option : {2, 3, 4}) {
    SCOPED_TRACE(option);
    h.driver.click(option == 2 ? 4 : option == 3 ? 5 : 6, 46);
    h.answer(tk::kAnswerOk);
    h.run();
    EXPECT_EQ(Messages().back(), "No Database");
    EXPECT_TRUE(Option(1).value());
    EXPECT_FALSE(Option(option).value());
    EXPECT_EQ(h.shared.picker.selectionMode, SelectionMode::CompleteRange);
    // The refusal also moves the focus to Option1, so the arrow key below starts from there.
    EXPECT_EQ(Focused(), "Option1");
  }
  // The arrow key from Option1 tries the next one and comes back.
  h.driver.key(tk::Key::Down);
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.messageCount(), 4u);
  EXPECT_TRUE(Option(1).value());
  EXPECT_EQ(Focused(), "Option1");
}

TEST_F(LotteryTest, ClickOnTheFourthLightChoosesTheMiddleBlockQuietly) {
  CountsInNumberOrder(6, 49);
  Open();
  // Column 65 is 10 cells into the lights, and 10 / 3 = 3 counted from zero, hence the fourth
  // light.
  h.driver.click(17, 65);  // Picture4
  h.run();
  EXPECT_EQ(h.shared.picker.selectionMode, SelectionMode::BottomThird);
  // The light changes the mode without touching the buttons, so Option1 still looks selected while
  // the mode is BottomThird. Calculate follows the mode, as the range 17 to 32 below shows.
  EXPECT_TRUE(Option(1).value());
  EXPECT_EQ(Focused(), "InColNum");
  TypeInto(kRowsRow, "6");
  Calculate();
  ExpectEntries(6, 6, Range(17, 32));
}

TEST_F(LotteryTest, ClickOnTheFourthLightWithoutRecordsIsRefusedWithoutMovingTheFocus) {
  Open();
  // The lower row and the first cell of the same light: 64 - 55 = 9, and 9 / 3 = 3.
  h.driver.click(18, 64);
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(Messages(), std::vector<std::string>{"No Database"});
  EXPECT_EQ(h.shared.picker.selectionMode, SelectionMode::CompleteRange);
  EXPECT_TRUE(Option(1).value());
  // A refused click on an option moves the focus to Option1; here it stays in the box where it
  // was.
  EXPECT_EQ(Focused(), "InColNum");
}

TEST_F(LotteryTest, FailedSelectionShowsNothingAndReturnsToTheCompleteRange) {
  // Every number drawn except 7: the lowest block cannot be used.
  std::vector<int> counts(49, 3);
  // Number 7, the only one never drawn, ranks lowest and so falls into the block that Option3
  // draws from.
  counts[6] = 0;
  Database(6, counts);
  Open();
  h.driver.click(5, 46);  // Option3
  h.run();
  const std::string header = Control("Header").caption();
  // Stays -1 if the callback below never runs, which would fail the check for 11.
  int pointerDuringMessage = -1;
  h.driver.alt('c');
  // Runs when the queue reaches it, which is while the message box is open. That allows a look at
  // the pointer before the "o" closes the box.
  h.driver.then([&] {
    pointerDuringMessage = h.app.mousePointer();
    h.driver.type("o");
  });
  h.run();
  EXPECT_EQ(Messages(), std::vector<std::string>{" Not enough middle data"});
  EXPECT_EQ(pointerDuringMessage, 11);
  EXPECT_EQ(h.app.mousePointer(), 0);
  EXPECT_TRUE(Option(1).value());
  EXPECT_EQ(h.shared.picker.selectionMode, SelectionMode::CompleteRange);
  EXPECT_EQ(Box("TextBox").text(), "");
  EXPECT_EQ(h.state().textBuffers[2], "");
  EXPECT_EQ(Control("Header").caption(), header);  // as it was
  EXPECT_TRUE(h.platform.pauses.empty());          // no lights

  // The same happens after the fourth light chose the middle block while Option1 stayed
  // selected: the mode must follow the button shown.
  h.driver.click(17, 65);
  h.run();
  // With the counts wiped, a selection from the database must fail, although recordCount is still
  // 40 and the form still has a database.
  std::fill(h.db().numberCounts.begin(), h.db().numberCounts.end(), FrequencyRow{});
  h.driver.alt('c');
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(Messages().back(), " Not enough bottom data");
  EXPECT_EQ(h.shared.picker.selectionMode, SelectionMode::CompleteRange);
  // Proves that the mode really was reset: in a database mode the wiped counts would make this
  // fail again.
  Calculate();
  ExpectEntries(1, 6, Range(1, 49));
}

TEST_F(LotteryTest, TooFewNumbersEndWithNotEnoughData) {
  Open();
  // 3 is a permitted highest number, so it is not corrected. The failure comes from the selection,
  // which cannot find six different numbers among three.
  TypeInto(kHighRow, "3");
  h.answer(tk::kAnswerOk);
  Calculate();
  EXPECT_EQ(Messages(), std::vector<std::string>{" Not enough data"});
  EXPECT_EQ(Box("TextBox").text(), "");
  EXPECT_EQ(h.state().textBuffers[2], "");
}

TEST_F(LotteryTest, CalculateEndsOnARoundingFailure) {
  Open();
  // The leave rule keeps typed boxes to three digits; a text set from the program is not.
  Box("InHighNum").setText("99999");
  h.driver.alt('c');
  h.answer(tk::kAnswerOk);
  h.run();
  // 999 is brought down to 60, but 99999 ends the calculation with an error, before any light
  // plays and with the pointer put back.
  EXPECT_EQ(Messages(), std::vector<std::string>{" Unknown error in Calculation."});
  EXPECT_EQ(h.app.mousePointer(), 0);
  EXPECT_EQ(Box("TextBox").text(), "");
  EXPECT_TRUE(h.platform.pauses.empty());
}

TEST_F(LotteryTest, LeavingABoxEmptiesTheDisplayButNotTheEntries) {
  Open();
  Calculate();
  const std::string entries = h.state().textBuffers[2];
  ASSERT_FALSE(entries.empty());
  // Tab alone keeps the box's text, but leaving the box still clears the header and results on
  // display.
  TypeInto(kHighRow, "\t");
  h.run();
  EXPECT_EQ(Control("Header").caption(), "");
  EXPECT_EQ(Box("TextBox").text(), "");
  EXPECT_EQ(h.state().textBuffers[2], entries);
  h.driver.alt('p');
  h.answer(tk::kAnswerYes);
  h.run();
  ASSERT_EQ(h.platform.printer.jobs().size(), 1u);
  // Printing reads the buffer and not the emptied box. The first two characters are the opening
  // line break; the next 24 are six numbers of four columns.
  EXPECT_NE(h.platform.printer.jobs()[0].find(entries.substr(2, 24)), std::string::npos);
}

TEST_F(LotteryTest, ClearAllKeepsTheHeaderAndLeavesNothingToPrint) {
  Open();
  Calculate();
  h.driver.alt('a');
  h.run();
  EXPECT_EQ(Box("TextBox").text(), "");
  // Clear All empties the buffer as well as the box, unlike leaving a setting box, so Print finds
  // nothing and says so without asking to continue.
  EXPECT_EQ(h.state().textBuffers[2], "");
  EXPECT_EQ(Control("Header").caption(), "   1   2   3   4   5   6");
  h.driver.alt('p');
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(Messages(), std::vector<std::string>{"No numbers to print. Click Calculate."});
  EXPECT_TRUE(h.platform.printer.jobs().empty());
}

TEST_F(LotteryTest, PrintsOneEntryLineByLine) {
  Open();
  Calculate();
  // at() throws when no entry is shown, so the test fails there instead of reading past the end.
  const std::vector<int> entry = ShownEntries().at(0);
  std::ostringstream line;
  for (int n : entry) line << (n < 10 ? "   " : "  ") << n;
  h.driver.alt('p');
  h.answer(tk::kAnswerYes);
  h.run();
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().title, "Printer");
  EXPECT_EQ(h.lastMessage().text, "Continue with Printout.");
  EXPECT_EQ(h.lastMessage().buttons, tk::kYesNo);
  ASSERT_EQ(h.platform.printer.jobs().size(), 1u);
  // The whole page is compared, blank lines included. The form feed at the end ejects it.
  EXPECT_EQ(h.platform.printer.jobs()[0],
            "\n\n\n"
            "  Dori-v-Odevir selection\n"
            "  _______________________\n"
            "\n\n" +
                line.str() + "\n\n\n\f");
}

TEST_F(LotteryTest, PrintoutAnsweredNoOrFailingPrintsNothing) {
  Open();
  Calculate();
  h.driver.alt('p');
  h.answer(tk::kAnswerNo);
  h.run();
  EXPECT_TRUE(h.platform.printer.jobs().empty());
  // The question itself is the one message; answering No brings up no other.
  EXPECT_EQ(h.messageCount(), 1u);

  h.platform.printer.failAtWrite = 5;
  h.driver.alt('p');
  // Two answers in the order of the boxes: Yes to the question, then OK to the failure.
  h.answer(tk::kAnswerYes);
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.lastMessage().text, "Printer not ready");
  EXPECT_EQ(h.lastMessage().title, "Help");
  EXPECT_TRUE(h.platform.printer.jobs().empty());
  // Three empty lines and the title are the four writes that succeeded before the fifth failed.
  // They stay in the unfinished page and never become a job.
  EXPECT_EQ(h.platform.printer.current(), "\n\n\n  Dori-v-Odevir selection\n");
}

TEST_F(LotteryTest, HelpPanelOpensClosesAndCannotBeEdited) {
  Open();
  h.driver.alt('h');
  h.run();
  tk::TextBox& help = Box("HelpBox");
  EXPECT_EQ(Control("Helpbut").caption(), "Close &Help");
  EXPECT_TRUE(help.visible());
  const std::string text = help.text();
  // The title line has 47 characters and the two line breaks two each, which makes 51.
  EXPECT_EQ(text.substr(0, 51), "                       How to use Dori-v-Odevir\r\n\r\n");
  EXPECT_NE(text.find("\r\n\r\nClick 'To Printer' for a printout of the sets.\r\n\r\n"
                      "                             End"),
            std::string::npos);
  // "End" is the last thing in the text, with no line break after it.
  EXPECT_EQ(text.size() - text.rfind("End"), 3u);
  EXPECT_NE(text.find("Pre-programmed on startup for the 6/49 lottery. If a database is loaded, "
                      "its settings will take effect.\r\n\r\nTailor to any lottery"),
            std::string::npos);
  EXPECT_NE(h.line(9).find("How to use Dori-v-Odevir"), std::string::npos);

  // Typing in the open panel changes nothing; it scrolls.
  h.driver.click(12, 10);
  h.driver.type("abc\r\b");
  h.driver.key(tk::Key::Delete);
  h.driver.key(tk::Key::PageDown);
  h.run();
  EXPECT_EQ(help.text(), text);
  // PageDown comes last, after the refused editing keys, so this shows that the panel still takes
  // keys and only its text is locked.
  EXPECT_GT(help.topLine(), 0);

  // H is the access key in both captions, "&Help" and "Close &Help", so the same keystroke opens
  // and closes the panel.
  h.driver.alt('h');
  h.run();
  EXPECT_EQ(Control("Helpbut").caption(), "&Help");
  EXPECT_FALSE(help.visible());
  EXPECT_TRUE(h.app.messageLog().empty());
}

TEST_F(LotteryTest, CalculateClosesTheHelpPanel) {
  Open();
  h.driver.alt('h');
  h.run();
  ASSERT_TRUE(Control("HelpBox").visible());
  Calculate();
  EXPECT_FALSE(Control("HelpBox").visible());
  EXPECT_EQ(Control("Helpbut").caption(), "&Help");
  ExpectEntries(1, 6, Range(1, 49));
  // The open panel covers row 9, where its title stood in the test before; once it is closed, the
  // header shows there again.
  EXPECT_NE(h.line(9).find("   1   2   3   4   5   6"), std::string::npos);
}

TEST_F(LotteryTest, ExitReturnsToTheMenuAndTheSettingsSurvive) {
  Open();
  TypeInto(kHighRow, "45");
  TypeInto(kRowsRow, "2");
  Calculate();
  // Set to something other than 0, so that the check below proves that leaving resets it.
  h.state().navigationMode = 1;
  h.driver.alt('x');
  h.run();
  EXPECT_EQ(h.app.loadedForm("Lottery"), nullptr);
  EXPECT_EQ(h.state().navigationMode, 0);
  for (const std::string& buffer : h.state().textBuffers) EXPECT_EQ(buffer, "");

  Open();
  EXPECT_EQ(Box("InHighNum").text(), " 49");  // the layout again
  // Entering 0 makes the box fall back to its stored setting. That brings the values of the
  // previous opening into view, although the new form started with the layout's.
  TypeInto(kHighRow, "0\t");
  h.answer(tk::kAnswerOk);
  h.run();
  TypeInto(kRowsRow, "0\t");
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(Box("InHighNum").text(), " 45");  // the settings of the last Calculate
  EXPECT_EQ(Box("inNumRows").text(), "  2");
}

// Records, at every pause, what the screen showed: the lights, the status box, the header
// and the first entry's row.
class FrameRecorder : public tk::FakePlatform {
 public:
  explicit FrameRecorder(tk::HeadlessDriver& driver) : driver_(driver) {}
  void pause(int milliseconds) override {
    // The base class keeps the list of pauses, which the test compares as well.
    tk::FakePlatform::pause(milliseconds);
    // This is the last frame presented, so the form has to present its lights before it pauses, or
    // the recording would lag a frame behind.
    const tk::Screen& screen = driver_.screen();
    lights.push_back(screen.bgLine(17).substr(55, 18));
    status.push_back(screen.bytes(15).substr(58, 11));
    header.push_back(screen.bytes(9).substr(2, 24));
    // Row 10 is the blank line that opens the results; the first entry stands on row 11.
    entry.push_back(screen.bytes(11).substr(2, 24));
  }
  std::vector<std::string> lights, status, header, entry;

 private:
  tk::HeadlessDriver& driver_;
};

TEST(LotteryLights, TwentyFourFramesShiftTheColoursToTheRight) {
  tk::HeadlessDriver driver;
  FrameRecorder platform(driver);
  // Declared before the application, which uses the driver, the platform and this state by
  // reference, so that it is destroyed first.
  SharedState shared;
  tk::Application app(driver, platform);
  app.registerForm("Lottery",
                   [&shared](tk::Application& a) { return std::make_unique<Lottery>(a, shared); });
  app.show("Lottery");
  driver.alt('c');
  driver.alt('c');  // the second Calculate empties the entries before its lights play
  app.run();
  // Two runs of 24 frames, 40 milliseconds each. ASSERT, because the loop below indexes the
  // recorded frames up to 47.
  ASSERT_EQ(platform.pauses, std::vector<int>(48, 40));
  // Each step moves the colours one light, three cells, to the right, and the last colour returns
  // at the left. After six steps the first pattern is back, so 24 frames are four full rounds and
  // the second run starts again at pattern 0.
  const char* frames[] = {"ccceeebbbaaafffddd", "dddccceeebbbaaafff", "fffdddccceeebbbaaa",
                          "aaafffdddccceeebbb", "bbbaaafffdddccceee", "eeebbbaaafffdddccc"};
  for (int i = 0; i < 48; ++i) {
    EXPECT_EQ(platform.lights[i], frames[i % 6]) << "frame " << i;
    // The status changes twice a round: frames 0 to 2 say Shuffling, 3 to 5 Picking, and 6 is
    // Shuffling again.
    EXPECT_EQ(platform.status[i], i % 6 < 3 ? "Shuffling  " : " Picking   ") << "frame " << i;
    EXPECT_EQ(platform.header[i], "   1   2   3   4   5   6") << "frame " << i;
    EXPECT_EQ(platform.entry[i], std::string(24, ' ')) << "frame " << i;
  }
  // At rest again, the status empty, the entry shown.
  const tk::Screen& screen = app.compose();
  // The last recorded frame is 23, pattern 5; one more step gives the resting pattern.
  EXPECT_EQ(screen.bgLine(17).substr(55, 18), frames[0]);
  EXPECT_EQ(screen.bytes(15).substr(58, 11), std::string(11, ' '));
  EXPECT_EQ(screen.bytes(11).substr(2, 24), shared.state.textBuffers[2].substr(2, 24));
  EXPECT_EQ(app.messageLog().size(), 0u);
}

}  // namespace
}  // namespace numira
