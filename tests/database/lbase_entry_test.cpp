// The entry row: the date box, the number boxes, Enter moving along the row,
// and the checks of a typed draw before it is stored.
#include <string>
#include <vector>

#include "editor_fixture.h"

namespace numira::test {
namespace {

using EntryTest = EditorTest;

TEST_F(EntryTest, DateIsShownAgainInTheSystemsOrder) {
  struct Case {
    tk::DateOrder order;
    const char* typed;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {tk::DateOrder::MonthDayYear, "1/8/1995", "01-08-1995"},
      {tk::DateOrder::MonthDayYear, "12.20.96", "12-20-1996"},
      {tk::DateOrder::DayMonthYear, "20/12/1996", "20-12-1996"},
      {tk::DateOrder::YearMonthDay, "1996-12-20", "1996-12-20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    h.platform.order = c.order;
    open();
    retype("InDate", c.typed);
    h.driver.type("\r");
    h.run();
    EXPECT_EQ(box("InDate").text(), c.shown);
    EXPECT_EQ(focused(), "InNum0");
    form().unload();
  }
  EXPECT_EQ(h.messageCount(), 0u);
}

TEST_F(EntryTest, NoDateIsRefusedAndTheFocusStays) {
  open();
  retype("InDate", "31/31/1995");
  h.driver.type("\r");
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(messages(), std::vector<std::string>{"Entry error|Not a proper date, try again. "});
  EXPECT_EQ(box("InDate").text(), "31/31/1995");
  EXPECT_EQ(focused(), "InDate");
  // A click elsewhere is not delivered while the date stays wrong.
  click("Calc");
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.messageCount(), 2u);
  EXPECT_EQ(focused(), "InDate");
  EXPECT_EQ(h.state().fileChanged, 0);
}

TEST_F(EntryTest, DateBoxTakesOnlyDigitsAndSeparators) {
  open();
  retype("InDate", "1a/8 /1995x");
  h.run();
  EXPECT_EQ(box("InDate").text(), "1/8/1995");
  EXPECT_EQ(h.driver.beepCount(), 3);
}

TEST_F(EntryTest, NumberBoxesFilterAndFormatOnLeaving) {
  open();
  num(0).setFocus();
  h.driver.type("4x2\r");   // the letter is refused with a beep
  h.driver.type("\r");      // left empty
  h.driver.type("1234\r");  // four digits keep the first three
  h.driver.type("007\r");
  h.run();
  EXPECT_EQ(num(0).text(), " 42");
  EXPECT_EQ(num(1).text(), "   ");
  EXPECT_EQ(num(2).text(), "123");
  EXPECT_EQ(num(3).text(), "  7");
  EXPECT_EQ(h.driver.beepCount(), 1);
  EXPECT_EQ(focused(), "InNum4");
}

TEST_F(EntryTest, EnterInTheLastUsedBoxGoesToAddRecord) {
  open();
  box("NumCol").setFocus();
  h.driver.type("3\t");
  h.run();
  typeDraw("01-08-1995", {"1", "2", "3"});
  h.run();
  EXPECT_EQ(focused(), "Calc");
  EXPECT_EQ(h.db().recordCount, 0);
}

TEST_F(EntryTest, TypedDrawIsCheckedBeforeItIsStored) {
  struct Case {
    const char* what;
    const char* keys;     // typed from the first number box, then Add Record is clicked
    const char* message;  // "" when Add Record stops silently
  };
  const std::vector<Case> cases = {
      {"second box never typed", "5", ""},
      {"a later box never visited", "5\r6", " Correct: missing number."},
      {"a visited empty box", "5\r6\r\r\r\r\r", " Correct: number 0 not allowed in Draw."},
      {"a zero", "5\r6\r0\r8\r9\r10\r", " Correct: number 0 not allowed in Draw."},
      {"above the highest", "5\r75\r0\r8\r9\r10\r",
       " Correct: number  75 higher than allowed in Draw."},
      {"the first bad box wins", "49\r1\r50\r0\r9\r10\r",
       " Correct: number  50 higher than allowed in Draw."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = h.messageCount();
    h.state().fileChanged = 0;
    open();
    num(0).setFocus();
    h.driver.type(c.keys);
    click("Calc");
    if (*c.message) h.answer(tk::kAnswerOk);
    h.run();
    EXPECT_EQ(h.db().recordCount, 0);
    EXPECT_EQ(h.state().fileChanged, 1);  // the press itself marks the database as changed
    if (*c.message) {
      EXPECT_EQ(messages(before),
                std::vector<std::string>{std::string("Entry Error|") + c.message});
    } else {
      EXPECT_EQ(h.messageCount(), before);
    }
    EXPECT_EQ(focused(), "InDate");
    EXPECT_NE(num(0).text(), "");  // a refused draw stays as typed
    form().unload();
  }
}

}  // namespace
}  // namespace numira::test
