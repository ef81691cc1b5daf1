// Correcting a stored draw: finding it by its date through the input dialog,
// storing the correction over it, and the cases that find nothing.
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace numira::test {
namespace {

// Three records with no number in common are in place before the editor opens, so any number read
// back tells which record it came from.
class CorrectTest : public EditorTest {
 protected:
  // The base set-up comes first, since the shape and the records go into what it prepares. Records
  // count from 1, so the 01-15-1995 draw is record 2.
  void SetUp() override {
    EditorTest::SetUp();
    setShape(6, 49);
    addRecord("01-08-1995", {1, 2, 3, 4, 5, 6});
    addRecord("01-15-1995", {7, 8, 9, 10, 11, 12});
    addRecord("01-22-1995", {13, 14, 15, 16, 17, 18});
  }
  // Presses Correct Record and answers the date dialog with these keys.
  void correct(const std::string& keys) {
    // The click only asks for the dialog. The keys go in a later step, so that they reach the
    // dialog and not the editor; they are captured by value because that step runs after this
    // method has returned.
    click("CorrectRec");
    h.driver.then([this, keys] { h.driver.type(keys); });
  }
  std::vector<int> numbersOf(int row) {
    // Both the records and the numbers inside them count from 1, so slot 0 is skipped and slots 1
    // to 6 are copied. This fits six-number draws only.
    const auto& n = h.db().records[row].numbers;
    return std::vector<int>(n.begin() + 1, n.begin() + 7);
  }
};

TEST_F(CorrectTest, FoundRecordIsShownAndStoredOverTheOld) {
  open();
  correct("01-15-1995\r\r");
  h.run();
  // Mode 1 marks a found record that waits for its correction. It falls back to 0 once the
  // correction is stored.
  EXPECT_EQ(h.state().navigationMode, 1);
  EXPECT_EQ(box("InDate").text(), "01-15-1995");
  EXPECT_EQ(num(0).text(), " 7");
  EXPECT_EQ(num(5).text(), " 12");
  EXPECT_EQ(focused(), "InNum0");
  EXPECT_EQ(num(0).selStart(), 2);  // after the shown " 7"
  // Box index 2 is the third number, so the 9 of record 2 becomes 21 and the other five stay as
  // shown.
  retype("InNum", "21", 2);
  click("Calc");
  h.run();
  // Still three records: the correction took the place of record 2 and was not appended.
  EXPECT_EQ(h.db().recordCount, 3);
  EXPECT_EQ(numbersOf(2), (std::vector<int>{7, 8, 21, 10, 11, 12}));
  EXPECT_EQ(h.state().navigationMode, 0);
  EXPECT_EQ(h.state().fileChanged, 1);  // a stored correction is a change to save
  // A list row has 43 characters: a space, the ten of the date, six numbers of five each, and the
  // line end of two. Offset 43 is therefore where the second row begins.
  EXPECT_EQ(box("DbaseText").text().substr(43, 43),
            " 01-15-1995    7    8   21   10   11   12\r\n");
  // The counts are indexed by the number itself. The old 9 has to be taken off as well as the new
  // 21 added, or the grid would drift from the records.
  EXPECT_EQ(h.db().numberCounts[9].count, 0);
  EXPECT_EQ(h.db().numberCounts[21].count, 1);
  // The next date proposed is a week after the last record, 01-22-1995, and not after the one just
  // corrected.
  EXPECT_EQ(box("InDate").text(), "01-29-1995");
  EXPECT_EQ(num(0).text(), "");
  EXPECT_EQ(focused(), "Calc");
  EXPECT_EQ(h.messageCount(), 0u);
}

TEST_F(CorrectTest, DatesThatMatchNoRecordExactly) {
  open();
  // The search compares text, not dates: the first entry means the same day as record 2 but is
  // written differently, and one space before or after is enough to miss. The fourth is a
  // well-formed date that no record has.
  for (const char* typed : {"1/15/1995", " 01-15-1995", "01-15-1995 ", "01-29-1995"}) {
    SCOPED_TRACE(typed);
    // Messages pile up over the rounds, so each round looks only at those after this mark.
    const size_t before = h.messageCount();
    correct(std::string(typed) + "\r\r");
    h.answer(tk::kAnswerOk);
    h.run();
    EXPECT_EQ(messages(before), std::vector<std::string>{"Help| Date does not exist."});
    EXPECT_EQ(h.state().navigationMode, 0);
  }
  // With nothing pending, Add Record appends.
  addDraw("01-29-1995", {"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(h.db().recordCount, 4);
}

TEST_F(CorrectTest, CancelThenAddAppends) {
  open();
  // Escape leaves the dialog with an empty text, which the editor takes as a cancel: no message
  // appears, unlike for a date that is not found.
  correct("01-15-1995\x1b");
  h.run();
  EXPECT_EQ(h.state().navigationMode, 0);
  EXPECT_EQ(h.messageCount(), 0u);
  addDraw("01-29-1995", {"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(h.db().recordCount, 4);
  // Record 2 keeps its numbers, so the cancelled search left nothing behind that could send the
  // new draw over it.
  EXPECT_EQ(numbersOf(2), (std::vector<int>{7, 8, 9, 10, 11, 12}));
}

TEST_F(CorrectTest, SeveralRecordsOfADateReachTheLastOfThem) {
  open();
  // Move the first record onto the second one's date.
  correct("01-08-1995\r\r");
  h.run();
  retype("InDate", "01-15-1995");
  click("Calc");
  h.run();
  // A correction may change the date too. The record keeps its place, so records 1 and 2 now share
  // a date.
  EXPECT_EQ(h.db().records[1].drawDate, "01-15-1995");
  correct("01-15-1995\r\r");
  h.run();
  EXPECT_EQ(num(0).text(), " 7");  // record 2, not record 1
  retype("InNum", "33", 0);
  click("Calc");
  h.run();
  // Only the later of the two takes the 33; record 1 keeps its own numbers under the same date.
  EXPECT_EQ(numbersOf(2), (std::vector<int>{33, 8, 9, 10, 11, 12}));
  EXPECT_EQ(numbersOf(1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(CorrectTest, RefusedCorrectionStaysPendingAsTyped) {
  open();
  correct("01-22-1995\r\r");
  h.run();
  // Cleared so that the refused presses below can be seen to leave it at 0. A refused new draw
  // differs: there the press alone sets the flag.
  h.state().fileChanged = 0;
  struct Step {
    int box;
    const char* typed;
    const char* message;
  };
  // An empty box counts as number 0, and 50 is the first value above the highest allowed, 49.
  const std::vector<Step> refusals = {
      {0, "", " Correct: number 0 not allowed in Draw."},
      {0, "50", " Correct: number  50 higher than allowed in Draw."},
  };
  for (const Step& s : refusals) {
    const size_t before = h.messageCount();
    retype("InNum", s.typed, s.box);
    click("Calc");
    h.answer(tk::kAnswerOk);
    h.run();
    EXPECT_EQ(messages(before), std::vector<std::string>{std::string("Entry Error|") + s.message});
    // The correction is still pending after a refusal, so the next press tries record 3 again
    // instead of appending.
    EXPECT_EQ(h.state().navigationMode, 1);
    EXPECT_EQ(numbersOf(3), (std::vector<int>{13, 14, 15, 16, 17, 18}));
    // The boxes that were not retyped still show the record, so only the bad one needs typing
    // again.
    EXPECT_EQ(num(1).text(), " 14");
    EXPECT_EQ(h.state().fileChanged, 0);
  }
  retype("InNum", "19", 0);
  click("Calc");
  h.run();
  EXPECT_EQ(h.db().recordCount, 3);
  EXPECT_EQ(numbersOf(3), (std::vector<int>{19, 14, 15, 16, 17, 18}));
  EXPECT_EQ(h.state().navigationMode, 0);
  EXPECT_EQ(h.state().fileChanged, 1);
}

TEST_F(CorrectTest, CorrectRecordDropsAPendingOneFirst) {
  open();
  correct("01-22-1995\r\r");
  h.run();
  // Escape answers the second dialog. The earlier correction was given up when the button was
  // pressed, so cancelling here does not bring it back.
  correct("\x1b");
  h.run();
  EXPECT_EQ(h.state().navigationMode, 0);
  // The entry row still shows the record; Add Record now appends it as a new one.
  click("Calc");
  h.run();
  EXPECT_EQ(h.db().recordCount, 4);
  EXPECT_EQ(h.db().records[4].drawDate, "01-22-1995");
  EXPECT_EQ(numbersOf(4), (std::vector<int>{13, 14, 15, 16, 17, 18}));
}

TEST_F(CorrectTest, NothingToCorrectInAnEmptyDatabase) {
  // The records from the set-up are thrown out before the editor opens, and the count is put to 0
  // with them.
  h.db().clearRecords();
  h.db().recordCount = 0;
  open();
  click("CorrectRec");
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(messages(), std::vector<std::string>{"Help| No records to correct "});
  // The check comes before the dialog: only the message was shown, and the date was never asked
  // for.
  EXPECT_EQ(h.app.loadedForm("NamInput"), nullptr);
}

}  // namespace
}  // namespace numira::test
