// Adding draws: the record list, the count label, the proposed date, the
// emptied entry row, the record limit, and the display rebuilt at opening.
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace numira::test {
namespace {

using AddTest = EditorTest;

// Kept as text because typeDraw sends the numbers as keys.
const std::vector<std::string> kDraw = {"3", "15", "22", "31", "40", "49"};

// The line is 1 + 10 + 6 * 5 = 41 characters, and the date typed as 1/8/1995 is stored and listed
// with two-digit month and day.
TEST_F(AddTest, FirstRecordFillsListLabelGridAndProposesAWeekOn) {
  open();
  addDraw("1/8/1995", kDraw);
  const std::string line = " 01-08-1995    3   15   22   31   40   49";
  EXPECT_EQ(line.size(), 41u);
  EXPECT_EQ(box("DbaseText").text(), line + "\r\n");
  EXPECT_EQ(h.cells(7).substr(2, 43), line + "  ");  // the scroll bar follows
  EXPECT_EQ(caption("NumOfRecs"), " Records =  1");
  EXPECT_EQ(h.cells(1).substr(2, 16), " Records =  1   ");
  EXPECT_EQ(box("InDate").text(), "01-15-1995");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(num(i).text(), "") << i;
  EXPECT_EQ(focused(), "InDate");
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_EQ(h.messageCount(), 0u);
  const DrawRecord& r = h.db().records[1];
  EXPECT_EQ(r.drawDate, "01-08-1995");
  EXPECT_EQ(r.spareText, "");
  // The copy starts at position 1, as position 0 holds no number; the four positions past the
  // sixth pick must stay 0.
  EXPECT_EQ((std::vector<int>(r.numbers.begin() + 1, r.numbers.end())),
            (std::vector<int>{3, 15, 22, 31, 40, 49, 0, 0, 0, 0}));
  EXPECT_EQ(h.db().numberCounts[15].count, 1);
  // Number n from 2 to 19 has its field at 3 + (n - 2) * 4, which is 55 for 15.
  EXPECT_EQ(box("GridText1").text().substr(55, 4), "   1");  // under the 15
  // The list's columns are the header's: the first number ends under its "1".
  EXPECT_EQ(caption("Label3")[15], '1');
  EXPECT_EQ(line[15], '3');
}

TEST_F(AddTest, ProposedDatesListNewestFirst) {
  open();
  addDraw("01-08-1995", {"1", "2", "3", "4", "5", "6"});
  // The first Enter accepts the date, the next six close the numbers, and the last presses Add
  // Record. No click is needed because the focus is back on the date after each add.
  h.driver.type("\r7\r8\r9\r10\r11\r12\r\r");  // the proposed date kept
  h.run();
  h.driver.type("\r13\r14\r15\r16\r17\r18\r\r");
  h.run();
  EXPECT_EQ(box("DbaseText").text(),
            " 01-22-1995   13   14   15   16   17   18\r\n"
            " 01-15-1995    7    8    9   10   11   12\r\n"
            " 01-08-1995    1    2    3    4    5    6\r\n");
  EXPECT_EQ(caption("NumOfRecs"), " Records =  3");
  EXPECT_EQ(box("InDate").text(), "01-29-1995");
}

// Ten numbers make a line of 1 + 10 + 10 * 5 = 61 characters.
TEST_F(AddTest, TenNumbersFillTheWideList) {
  open();
  box("NumCol").setFocus();
  h.driver.type("10\t");
  h.run();
  addDraw("01-08-1995", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  const std::string line = " 01-08-1995    1    2    3    4    5    6    7    8    9   10";
  EXPECT_EQ(box("DbaseText").text(), line + "\r\n");
  EXPECT_EQ(h.cells(6).substr(2, 64), caption("Label3") + "  ");
  EXPECT_EQ(h.cells(7).substr(2, 61), line);
}

TEST_F(AddTest, ProposalFollowsTheDateOrder) {
  // The order is set before open(), because the date proposed at opening already follows it.
  h.platform.order = tk::DateOrder::DayMonthYear;
  open();
  EXPECT_EQ(box("InDate").text(), "22-12-2026");
  // A week after 28 December crosses the year, and 28 can only be a day, so a month-first reading
  // could not pass.
  addDraw("28/12/1999", kDraw);
  EXPECT_EQ(box("InDate").text(), "04-01-2000");
}

// The 999 records go straight into the database and only the last one is typed. Each listed line
// takes 43 characters with its line end.
TEST_F(AddTest, AtMostOneThousandRecords) {
  setShape(6, 49);
  for (int i = 0; i < 999; ++i) addRecord("01-08-1995", {1, 2, 3, 4, 5, 6});
  open();
  addDraw("01-15-1995", kDraw);
  EXPECT_EQ(h.db().recordCount, 1000);
  EXPECT_EQ(caption("NumOfRecs"), " Records =  1000");
  EXPECT_EQ(box("DbaseText").text().substr(0, 43), " 01-15-1995    3   15   22   31   40   49\r\n");
  EXPECT_EQ(box("DbaseText").text().size(), 1000u * 43);
  EXPECT_EQ(h.db().numberCounts[1].count, 999);
  // Cleared so that the check below shows the flag returning to 1 even though the draw is refused.
  h.state().fileChanged = 0;
  typeDraw("01-22-1995", kDraw);
  h.driver.type("\r");
  // The answer has to be queued before run(), since the refusal opens a message box. That is why
  // addDraw, which runs at once, is not used here.
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(messages(), std::vector<std::string>{"Help|Max amount of records = 1000"});
  EXPECT_EQ(h.db().recordCount, 1000);
  EXPECT_EQ(h.db().records[1001].drawDate, "");
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_EQ(focused(), "InDate");
}

// Nothing is typed: the boxes, list, label, proposed date and counts all come from the stored
// records. Number 5 is in both draws, hence its count of 2, and 39 as the highest leaves the third
// grid row without a header.
TEST_F(AddTest, OpeningRebuildsTheDisplayFromTheDatabase) {
  setShape(5, 39);
  addRecord("03-02-1996", {1, 2, 3, 4, 5});
  addRecord("03-09-1996", {5, 6, 7, 8, 39});
  open();
  EXPECT_EQ(box("NumCol").text(), " 5");
  EXPECT_EQ(box("HighNum").text(), " 39");
  EXPECT_EQ(visibleNumberBoxes(), 5);
  EXPECT_EQ(control("DbaseText").width(), 39);
  EXPECT_EQ(box("DbaseText").text(),
            " 03-09-1996    5    6    7    8   39\r\n"
            " 03-02-1996    1    2    3    4    5\r\n");
  EXPECT_EQ(caption("NumOfRecs"), " Records =  2");
  EXPECT_EQ(box("InDate").text(), "03-16-1996");
  EXPECT_EQ(h.db().numberCounts[5].count, 2);
  EXPECT_EQ(caption("GridHdr3"), "");
  EXPECT_EQ(h.messageCount(), 0u);
}

// When no week-on date can be had from the last record, the harness's current day is proposed
// instead, and the rest of the refresh must still run.
TEST_F(AddTest, UnreadableEmptyOrLastDayLastRecordProposesToday) {
  struct Case {
    const char* date;
    std::vector<int> numbers;
  };
  const std::vector<Case> cases = {
      {"20/12/1996", {1, 2, 3, 4, 5, 6}},  // written under another date order
      {"12-20-1996", {0, 2, 3, 4, 5, 6}},  // a correction emptied its first number
      {"12-31-9999", {1, 2, 3, 4, 5, 6}},  // a week on lies past the last readable date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    h.db().clearRecords();
    h.db().recordCount = 0;
    setShape(6, 49);
    addRecord(c.date, c.numbers);
    open();
    EXPECT_EQ(box("InDate").text(), "12-22-2026");
    EXPECT_EQ(caption("NumOfRecs"), " Records =  1");  // the refresh ran to its end
    // Number 6 is in all three records but not in kDraw, so its count shows that the stored draw
    // was counted.
    EXPECT_EQ(h.db().numberCounts[6].count, 1);
    // Adding must still work after such a record, and the next proposal is then a week after the
    // new draw.
    addDraw("12-22-2026", kDraw);
    EXPECT_EQ(h.db().recordCount, 2);
    EXPECT_EQ(caption("NumOfRecs"), " Records =  2");
    EXPECT_EQ(box("InDate").text(), "12-29-2026");
    EXPECT_EQ(h.messageCount(), 0u);
    // The editor is closed so that the next case opens it afresh on its own record.
    form().unload();
  }
}

}  // namespace
}  // namespace numira::test

namespace numira::test {
namespace {

// The hook gets the record numbers of the stored draws. The refused draw makes no call and uses up
// no number, so the next one is record 2.
TEST_F(AddTest, AStoredDrawIsToldToTheRestOfTheProgramARefusedOneIsNot) {
  std::vector<std::vector<int>> told;
  h.shared.drawsArrived = [&told](tk::Application&, const std::vector<int>& rows) {
    told.push_back(rows);
  };
  open();
  addDraw("01-08-1995", kDraw);
  // The Enter after the 3 moves to the second box, and the last Enter meets that box empty.
  // typeDraw empties each box before typing, so the leftover 3 does not mix with the next draw.
  addDraw("01-15-1995", {"3"});  // not stored: the second number is missing
  addDraw("01-15-1995", {"1", "2", "3", "4", "5", "6"});
  EXPECT_EQ(told, (std::vector<std::vector<int>>{{1}, {2}}));
}

}  // namespace
}  // namespace numira::test
