/*
 * Drives the My Tickets form from the keyboard in a headless run and checks the list, the
 * messages, the printer and the ticket file on disk. The fixture starts the main menu with a 6/49
 * game of two draws; Open then goes from the menu to the form. Keys, answers and steps are queued
 * on the driver and take effect only in h.run(), so a message box needs its answer queued before
 * that call. The database's file name and folder decide whether tickets are written at once or
 * stay unsaved in memory, which is what the exit and recovery tests turn on.
 */
#include "tickets/ltickets.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "core/database_file_commands.h"
#include "core/lotomenu.h"
#include "core/recovery_files.h"
#include "core/tickets_file.h"
#include "database/nam_input.h"
#include "support/harness.h"
#include "support/temp_tree.h"
#include "tickets/win_announcement.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/text_box.h"

namespace numira {
namespace {

// Tests share no state: each gets a fresh tree and harness. File names without a folder resolve
// inside the tree, because its root is the working directory.
class TicketsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.platform.files.workingDirectory = tree.root();
    h.add<Lotomenu>("Lotomenu");
    h.add<Ltickets>("Ltickets");
    h.add<NamInput>("NamInput");
    // Connects arriving draws to the win messages, so a test can announce draws by calling this
    // function with their row numbers.
    h.shared.drawsArrived = [this](tk::Application& a, const std::vector<int>& rows) {
      AnnounceTicketWins(a, h.shared, rows);
    };
    h.app.start("Lotomenu");
    LotteryDatabase& db = h.db();
    db.picksPerDraw = 6;
    db.highestNumber = 49;
    AddDraw("01-03-2026", {1, 2, 3, 4, 5, 6});
    AddDraw("01-10-2026", {10, 11, 12, 13, 14, 15});
    // The database was loaded from SAMPLE.LOT in the tree.
    h.state().currentFileName = "SAMPLE.LOT";
    // No SAMPLE.LOT is written; only its name and folder are set. That is enough to place the
    // tickets in SAMPLE.TKT beside it.
    h.shared.recovery.currentFolder = tree.root() + "/";
  }
  // Appends a draw. Records and numbers both count from 1, so recordCount is raised before it is
  // used as the index. It does not mark the database as changed.
  void AddDraw(const char* date, std::initializer_list<int> numbers) {
    LotteryDatabase& db = h.db();
    DrawRecord& r = db.records[static_cast<size_t>(++db.recordCount)];
    r.drawDate = date;
    int p = 1;
    for (const int n : numbers) r.numbers[static_cast<size_t>(p++)] = static_cast<int16_t>(n);
  }
  // The ASSERT leaves only this helper, not the calling test, which goes on after a failure here.
  void Open() {
    h.driver.alt('m');
    h.run();
    ASSERT_EQ(h.app.activeForm()->name(), "Ltickets");
  }
  // The form must be loaded, so call Open first, and the name must exist, as neither pointer is
  // checked.
  tk::Control& Control(const char* name) {
    return *h.app.loadedForm("Ltickets")->findControl(name);
  }
  // The cast is not checked either: the name has to belong to a text box.
  tk::TextBox& Box(const char* name) { return static_cast<tk::TextBox&>(Control(name)); }
  tk::ListBox& List() { return static_cast<tk::ListBox&>(Control("TICKETLIST")); }
  // Sets the text directly instead of queuing keys, so it takes effect before the next run.
  void Type(const char* box, const char* text) { Box(box).setText(text); }

  // Declared before h, so it is destroyed after it and the folder outlives the program's run.
  test::TempTree tree;
  test::Harness h;
};

TEST_F(TicketsFormTest, TheMenuButtonSitsRightOfExitOutsideTheTabCycle) {
  // Rows 17 to 19, columns 57 to 76 of the menu (one more on the screen, for its border).
  EXPECT_EQ(h.cells(19).substr(58, 20), "     My Tickets     ");
  // Compares the button's background with another stretch of the same row, not with a fixed
  // colour.
  EXPECT_EQ(h.bg(19).substr(58, 20), h.bg(19).substr(26, 20));
  tk::Control& button = *h.app.loadedForm("Lotomenu")->findControl("MYTICKETS");
  // The Tab key passes the button by, but Alt+M still reaches it, as Open shows.
  EXPECT_FALSE(button.tabStop());
  EXPECT_EQ(button.tabIndex(), 10);
  Open();
}

TEST_F(TicketsFormTest, TypedTicketsAreCheckedKeptAndDeleted) {
  Open();
  Type("LABELBOX", "Office");
  Type("NUMSBOX", "1 2 3 20 21 22");
  Type("DATEBOX", "01-03-2026");
  Type("DRAWSBOX", "3");
  Type("SHAREBOX", "1/4");
  h.driver.alt('a');
  h.run();
  ASSERT_EQ(List().listCount(), 1);
  // The ticket covers three draws from 01-03-2026. The first holds 1, 2 and 3, the second none of
  // its numbers, and the third is still to come.
  EXPECT_NE(List().list(0).find("best 3, 1 to come; 3:1"), std::string::npos) << List().list(0);
  // Written at once beside the database.
  EXPECT_EQ(tree.read("SAMPLE.TKT"),
            "label,first_date,draws,share,n1,n2,n3,n4,n5,n6\n"
            "Office,2026-01-03,3,1/4,1,2,3,20,21,22\n");

  Type("PRICEBOX", "2");
  Type("PRIZEBOX", "6:varies 5:1000 4:50 3:10");
  h.driver.alt('z');
  h.run();
  const std::string screen = h.text();
  // The odds of all six: 49 numbers allow 13,983,816 different draws of 6.
  EXPECT_NE(screen.find("1 in 13,983,816"), std::string::npos) << screen;
  // Three draws at 2.00 cost 6.00, the one to come included. The single match of 3 wins 10.00, and
  // 10 / 6 is 166.7%. The quarter share below gives 1.50 and 2.50.
  EXPECT_NE(screen.find("Lines 3, spent 6.00, won 10.00, return 166.7%"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Your share: spent 1.50, won 2.50"), std::string::npos) << screen;
  // The prize for 6 is "varies", so it has no amount to count with.
  EXPECT_NE(screen.find("Left out: 6."), std::string::npos) << screen;

  // "To Printer" prints the list, the prize table and the totals.
  h.driver.alt('p');
  h.answer(tk::kAnswerYes);
  h.run();
  ASSERT_EQ(h.platform.printer.jobs().size(), 1u);
  const std::string& job = h.platform.printer.jobs()[0];
  // "1 in 56.7" is the chance of exactly 3 right: 20 x 12,341 = 246,820 of the 13,983,816 draws.
  for (const char* part : {"My Tickets", " Office      1 2 3 20 21 22", "1 in 56.7",
                           "Lines 3, spent 6.00", "Your share: spent 1.50"}) {
    EXPECT_NE(job.find(part), std::string::npos) << part << " not in:\n" << job;
  }

  // A bad entry is refused with what is wrong.
  Type("NUMSBOX", "1 2 3 4 5 50");
  h.driver.alt('a');
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.lastMessage().text, " 50 is not a number from 1 to 49.");
  // The refused entry must leave the list as it was.
  EXPECT_EQ(List().listCount(), 1);

  // Deleting works on the selected row, so one is chosen first.
  List().setListIndex(0);
  h.driver.alt('d');
  h.answer(tk::kAnswerYes);
  h.run();
  EXPECT_EQ(List().listCount(), 0);
  // Reads the file back, since the deletion has to reach the disk and not only the list.
  EXPECT_EQ(ParseTicketsFile(tree.read("SAMPLE.TKT"), tk::DateOrder::MonthDayYear).tickets.size(),
            0u);
}

TEST_F(TicketsFormTest, PickerEntriesBecomeTicketsAndNewDrawsAreAnnounced) {
  h.shared.lastPicks = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
  Open();
  Type("DATEBOX", "01-17-2026");
  h.driver.alt('k');
  h.run();
  ASSERT_EQ(List().listCount(), 2);
  // The tickets start on 01-17-2026, after the last draw of 01-10-2026.
  EXPECT_NE(List().list(1).find("not drawn yet"), std::string::npos) << List().list(1);
  h.driver.alt('x');
  h.run();

  // A draw of the 17th holding five of the first ticket: one message names it.
  AddDraw("01-17-2026", {1, 2, 3, 4, 5, 40});
  // The call is queued because it opens a message box, which needs the running program and the
  // answer queued next. recordCount is read when the step runs and gives row 3.
  h.driver.then([this] { h.shared.drawsArrived(h.app, {h.db().recordCount}); });
  h.answer(tk::kAnswerOk);
  h.run();
  // ASSERT, because lastMessage may not be called on an empty log.
  ASSERT_GE(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().title, "My Tickets");
  EXPECT_EQ(h.lastMessage().text, "Picker 1, draw of 01-17-2026: 5 numbers");
}

TEST_F(TicketsFormTest, FromCsvAddsTheTicketsOfAFileOrSaysWhereItIsWrong) {
  tree.write("mine.csv",
             "label,first_date,draws,n1,n2,n3,n4,n5,n6\n"
             "Club,01/10/2026,2,10,11,12,13,14,15\n");
  tree.write("bad.csv",
             "label,first_date,draws,n1,n2,n3,n4,n5,n6\n"
             "Club,01/10/2026,2,10,11,12,13,14,15\n"
             "Club,01/10/2026,two,10,11,12,13,14,15\n");
  Open();
  // The name is typed in a later step, once Alt+C has opened the prompt; Alt+O then confirms it.
  const auto fromCsv = [this](const char* name) {
    h.driver.alt('c');
    h.driver.then([this, name] {
      h.driver.type(name);
      h.driver.alt('o');
    });
  };
  fromCsv("bad.csv");
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.lastMessage().text,
            " bad.csv, line 3: \"two\" is no number of draws from 1 to 1000.");
  EXPECT_EQ(List().listCount(), 0);

  fromCsv("mine.csv");
  h.run();
  ASSERT_EQ(List().listCount(), 1);
  // 01/10/2026 is read month first. That draw holds all six numbers, and the second of the two is
  // to come.
  EXPECT_NE(List().list(0).find(
                " Club        10 11 12 13 14 15   2026-01-10    2 best 6, 1 to come; 6:1"),
            std::string::npos)
      << List().list(0);
}

TEST_F(TicketsFormTest, WithoutAFileTheTicketsWaitAndAreSavedWithTheDatabase) {
  h.state().currentFileName = "";
  h.shared.recovery.currentFolder = "";
  Open();
  Type("NUMSBOX", "1 2 3 4 5 6");
  h.driver.alt('a');
  h.run();
  EXPECT_TRUE(h.shared.tickets.unsaved);
  EXPECT_NE(h.line(1).find("not saved: save the database to keep them"), std::string::npos)
      << h.line(1);
  // The listing includes hidden names, so not even a temporary file may be left behind.
  EXPECT_TRUE(tree.names().empty());
}

TEST_F(TicketsFormTest, ExitAsksAboutTicketsNotSavedAfterTheDrawsQuestion) {
  h.state().currentFileName = "";
  h.shared.recovery.currentFolder = "";
  Open();
  Type("NUMSBOX", "1 2 3 4 5 6");
  h.driver.alt('a');
  h.run();
  Type("NUMSBOX", "7 8 9 10 11 12");
  h.driver.alt('a');
  h.run();
  h.driver.alt('x');
  h.run();
  ASSERT_EQ(h.app.activeForm()->name(), "Lotomenu");
  // Later counts are taken relative to this one, so earlier messages do not matter.
  const size_t before = h.messageCount();
  const std::string question =
      "2 tickets in memory are not saved: saving the database keeps them.\r\n"
      "Do you want to go back and Save File to Disk?";

  // Only the tickets are unsaved: their own question, and Yes goes back to the menu.
  h.driver.alt('x');
  // Yes goes back to the menu without saving: both tickets are still in memory afterwards.
  h.answer(tk::kAnswerYes);
  h.run();
  ASSERT_EQ(h.messageCount(), before + 1);
  EXPECT_EQ(h.lastMessage().title, "My Tickets");
  EXPECT_EQ(h.lastMessage().text, question);
  EXPECT_EQ(h.lastMessage().buttons, tk::kYesNo);
  EXPECT_FALSE(h.app.ended());
  EXPECT_EQ(h.shared.tickets.tickets.size(), 2u);

  // Draws unsaved too: the draws' question as ever, then the tickets'; going back keeps both.
  h.state().fileChanged = 1;
  h.driver.alt('x');
  // The answers are used in the order queued: No passes the draws' question, Yes then stops at the
  // tickets'.
  h.answer(tk::kAnswerNo);
  h.answer(tk::kAnswerYes);
  h.run();
  ASSERT_EQ(h.messageCount(), before + 3);
  EXPECT_EQ(h.app.messageLog()[before + 1].title, "Changed File in Memory");
  EXPECT_EQ(h.app.messageLog()[before + 1].text,
            " file in memory will be erased.\r\nDo you want to go back and Save File to Disk?.");
  EXPECT_EQ(h.lastMessage().title, "My Tickets");
  EXPECT_FALSE(h.app.ended());
  EXPECT_EQ(h.state().fileChanged, 1) << "the next exit asks about the draws again";

  // Without draws saving needs one first; No to both ends the program.
  h.db().recordCount = 0;
  h.driver.alt('x');
  // One answer is enough although fileChanged is still 1: without records only the tickets'
  // question comes. A second box would run out of script and fail the run.
  h.answer(tk::kAnswerNo);
  h.run();
  EXPECT_EQ(h.lastMessage().text,
            "2 tickets in memory are not saved: saving the database, once it holds a draw, "
            "keeps them.\r\nDo you want to go back and Save File to Disk?");
  EXPECT_TRUE(h.app.ended());
}

TEST_F(TicketsFormTest, ExitAsksNothingWhenTheTicketsAreInTheirFile) {
  Open();
  Type("NUMSBOX", "1 2 3 4 5 6");
  h.driver.alt('a');
  h.run();
  // The exit below is silent only because the ticket is already in SAMPLE.TKT, so this has to hold
  // first.
  ASSERT_FALSE(h.shared.tickets.unsaved);
  h.driver.alt('x');
  h.run();
  const size_t before = h.messageCount();
  h.driver.alt('x');
  h.run();
  EXPECT_TRUE(h.app.ended());
  EXPECT_EQ(h.messageCount(), before);
}

TEST_F(TicketsFormTest, AQuestionCutShortByAHangUpLeavesTheTicketsForTheRecoveryFile) {
  h.state().currentFileName = "";
  h.shared.recovery.currentFolder = "";
  Open();
  Type("NUMSBOX", "1 2 3 4 5 6");
  h.driver.alt('a');
  h.run();
  h.driver.alt('x');
  h.run();
  const size_t before = h.messageCount();
  h.driver.alt('x');
  // The step runs while the question is open, so the box closes without a choice; answer 0 is
  // neither Yes nor No.
  h.driver.then([this] { h.driver.hangUp(); });
  h.run();
  ASSERT_TRUE(h.app.ended());
  ASSERT_EQ(h.messageCount(), before + 1);
  EXPECT_EQ(h.lastMessage().title, "My Tickets");
  EXPECT_EQ(h.lastMessage().answer, 0) << "closed by the ending";
  EXPECT_TRUE(h.shared.tickets.unsaved);
  // The test calls the recovery itself after the run. Its text names the file, which lands in the
  // tree because that is the working directory.
  EXPECT_NE(RecoverUnsavedDraws(h.shared, h.platform.files, SIGHUP).find("NUMIRA-RECOVERED.TKT"),
            std::string::npos);
  const TicketsRead kept =
      ParseTicketsFile(tree.read("NUMIRA-RECOVERED.TKT"), tk::DateOrder::MonthDayYear);
  ASSERT_EQ(kept.tickets.size(), 1u);
  // Reading the file back proves that the numbers survived, not merely that a file was made.
  EXPECT_EQ(kept.tickets[0].numbers, (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace numira
