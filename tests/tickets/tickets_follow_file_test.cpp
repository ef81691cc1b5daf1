// The tickets of a database file stay with that file when the database leaves it (Delete All,
// an undo or a redo of a load): only tickets never written anywhere go along with the database,
// and coming back to the file shows its tickets again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "core/database_file_commands.h"
#include "core/lblank.h"
#include "core/lot_file.h"
#include "core/lotomenu.h"
#include "core/recovery_files.h"
#include "core/ticket_storage.h"
#include "core/tickets_file.h"
#include "database/lbase.h"
#include "database/nam_input.h"
#include "support/confined_disk.h"
#include "support/harness.h"
#include "support/lot_draws.h"
#include "support/temp_tree.h"

namespace numira {
namespace {

// count draws whose numbers start after first (one number higher each draw).
std::string Draws(int count, int first) {
  return test::LotOfDraws(count, first, 1);
}

// Uses the program's own formatter, so the prepared files look like ones it has saved.
std::string TicketsText(const std::vector<Ticket>& tickets) {
  TicketBook book;
  book.tickets = tickets;
  return FormatTicketsFile(book);
}

// Differing names and numbers show where a ticket came from: kMine starts in SAMPLE.TKT, kTheirs
// is put in OTHER.TKT by the one test that needs it, and kTyped is added while the program runs.
const Ticket kMine{"Mine", {8, 9, 10, 11, 12, 13}, 46022, 3, 1, 1};
const Ticket kTheirs{"Theirs", {20, 21, 22, 23, 24, 25}, 46022, 1, 1, 1};
const Ticket kTyped{"Typed", {1, 2, 3, 4, 5, 6}, 46030, 1, 1, 1};

// Runs the application with its forms on a temporary tree. SAMPLE.LOT starts with a ticket file
// beside it and OTHER.LOT without one, so a test can tell tickets read from a file from tickets
// carried there.
class TicketsFollowFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the application starts, so its file access is confined to the tree from the
    // beginning.
    test::ConfineToTree(h.platform.files, tree);
    tree.write("work/SAMPLE.LOT", Draws(2, 0));
    tree.write("work/SAMPLE.TKT", TicketsText({kMine}));
    tree.write("work/OTHER.LOT", Draws(3, 10));
    h.add<Lotomenu>("Lotomenu");
    h.addPlain<Lblank>("Lblank");
    h.add<Lbase>("Lbase");
    h.add<NamInput>("NamInput");
    h.app.start("Lotomenu");
    h.run();
  }
  void load(const std::string& name) {
    bool loaded = false;
    // Queued for the driver so that the load happens while the application runs. The lambda holds
    // a reference to loaded, which h.run() below must fill before it is read.
    h.driver.then([&] { loaded = LoadDatabaseFile(h.app, h.shared, tree.path("work/" + name)); });
    h.run();
    ASSERT_TRUE(loaded) << name;
  }
  // Delete All in the editor, which the load left in front.
  void deleteAll() {
    ASSERT_EQ(h.app.activeForm()->name(), "Lbase");
    const tk::Rect r = h.app.activeForm()->findControl("DELDBASE")->screenRect();
    // The click and the Yes for its question are both queued first; h.run() then plays them in
    // this order.
    h.driver.click(r.row, r.col + r.width / 2);
    h.answer(tk::kAnswerYes);
    h.run();
    ASSERT_EQ(h.db().recordCount, 0);
  }
  void key(const char* keys) {
    h.driver.type(keys);
    h.run();
  }
  // A ticket added as the form adds one: into memory, then written at once if it can be.
  void addTicket(const Ticket& t, const std::vector<int>& answers = {}) {
    h.shared.tickets.tickets.push_back(t);
    // The store is queued ahead of the answers because it is what opens the message they close. A
    // store expected to succeed gets no answers.
    h.driver.then([&] { StoreTickets(h.app, h.shared); });
    for (int answer : answers) h.answer(answer);
    h.run();
  }
  // Reads the file from disk, whereas shown() gives the tickets in memory; tests compare both to
  // catch a ticket that reached only one of them.
  std::vector<Ticket> inFile(const std::string& name) {
    return ParseTicketsFile(tree.read("work/" + name), tk::DateOrder::MonthDayYear).tickets;
  }
  const std::vector<Ticket>& shown() { return h.shared.tickets.tickets; }

  // Declared before the harness and therefore destroyed after it, so the tree outlives the
  // application confined to it.
  test::TempTree tree;
  test::Harness h;
};

TEST_F(TicketsFollowFileTest, DeleteAllLeavesTheFilesTicketsThereAndAnotherFileGetsOnlyNewOnes) {
  load("SAMPLE.LOT");
  ASSERT_EQ(shown(), std::vector<Ticket>{kMine});
  deleteAll();
  EXPECT_TRUE(shown().empty()) << "the tickets of SAMPLE.TKT stay in that file";
  EXPECT_FALSE(h.shared.tickets.unsaved);
  addTicket(kTyped);
  EXPECT_TRUE(h.shared.tickets.unsaved) << "no file to write to yet";
  EXPECT_EQ(shown(), std::vector<Ticket>{kTyped});

  // Loading a file while a ticket is unsaved adds the ticket to that file's tickets and writes
  // them, which creates OTHER.TKT.
  load("OTHER.LOT");
  EXPECT_EQ(inFile("OTHER.TKT"), std::vector<Ticket>{kTyped});
  EXPECT_EQ(shown(), std::vector<Ticket>{kTyped});
  EXPECT_FALSE(h.shared.tickets.unsaved);
  EXPECT_EQ(inFile("SAMPLE.TKT"), std::vector<Ticket>{kMine});
}

TEST_F(TicketsFollowFileTest, TicketsWhoseWriteFailedGoAlongButNotThoseTheFileHolds) {
  load("SAMPLE.LOT");
  // Each write now fails as on a full disk, so the new ticket stays in memory only, marked
  // unsaved.
  h.platform.files.writeCall = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  addTicket(kTyped, {tk::kAnswerOk});
  ASSERT_TRUE(h.shared.tickets.unsaved);
  // Real writes must work again before OTHER.LOT is loaded, as that load has to save the ticket.
  h.platform.files.writeCall = nullptr;

  deleteAll();
  EXPECT_EQ(shown(), std::vector<Ticket>{kTyped}) << "never written anywhere: kept";
  EXPECT_TRUE(h.shared.tickets.unsaved);
  load("OTHER.LOT");
  EXPECT_EQ(inFile("OTHER.TKT"), std::vector<Ticket>{kTyped});
  EXPECT_EQ(inFile("SAMPLE.TKT"), std::vector<Ticket>{kMine});
}

TEST_F(TicketsFollowFileTest, ReloadingTheFileWhileAWriteFailedAddsNoCopies) {
  load("SAMPLE.LOT");
  h.platform.files.writeCall = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  addTicket(kTyped, {tk::kAnswerOk});
  h.platform.files.writeCall = nullptr;
  // Memory holds kMine and the unsaved kTyped, and the file holds kMine. Adding the whole list in
  // memory to the file's would show kMine twice, so only the unwritten ticket may join.
  load("SAMPLE.LOT");
  EXPECT_EQ(shown(), (std::vector<Ticket>{kMine, kTyped}));
  EXPECT_EQ(inFile("SAMPLE.TKT"), (std::vector<Ticket>{kMine, kTyped}));
}

TEST_F(TicketsFollowFileTest, UndoOfDeleteAllShowsTheFilesTicketsAgainAndKeepsTheNewOnes) {
  load("SAMPLE.LOT");
  deleteAll();
  addTicket(kTyped);
  // Ctrl+Z undoes the Delete All.
  key("\x1a");
  ASSERT_EQ(h.state().currentFileName, "SAMPLE.LOT");
  ASSERT_EQ(h.db().recordCount, 2);
  // The ticket typed meanwhile was written nowhere: it joins the file now in memory.
  EXPECT_EQ(shown(), (std::vector<Ticket>{kMine, kTyped}));
  EXPECT_EQ(inFile("SAMPLE.TKT"), (std::vector<Ticket>{kMine, kTyped}));
  EXPECT_FALSE(h.shared.tickets.unsaved);

  // Ctrl+Y deletes again. The undo has meanwhile written kTyped to SAMPLE.TKT, so this time no
  // ticket goes along with the empty database.
  key("\x19");
  ASSERT_EQ(h.state().currentFileName, "");
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(h.shared.tickets.unsaved);
  // Both tickets now come back from the file, since none was left in memory.
  key("\x1a");
  EXPECT_EQ(shown(), (std::vector<Ticket>{kMine, kTyped}));
}

TEST_F(TicketsFollowFileTest, UndoOfALoadBringsBackTheTicketsOfTheFileBefore) {
  tree.write("work/OTHER.TKT", TicketsText({kTheirs}));
  load("SAMPLE.LOT");
  load("OTHER.LOT");
  ASSERT_EQ(shown(), std::vector<Ticket>{kTheirs});
  key("\x1a");
  ASSERT_EQ(h.state().currentFileName, "SAMPLE.LOT");
  EXPECT_EQ(shown(), std::vector<Ticket>{kMine});
  // The undo must also switch the file that tickets are saved to: a new one goes to SAMPLE.TKT and
  // leaves OTHER.TKT as it was.
  addTicket(kTyped);
  EXPECT_EQ(inFile("SAMPLE.TKT"), (std::vector<Ticket>{kMine, kTyped}));
  EXPECT_EQ(inFile("OTHER.TKT"), std::vector<Ticket>{kTheirs});
}

TEST_F(TicketsFollowFileTest, AHangUpAfterDeleteAllRecoversOnlyTheTicketsNeverWritten) {
  load("SAMPLE.LOT");
  deleteAll();
  // An empty message means there was nothing to recover: no draws remain and no ticket is unsaved.
  EXPECT_EQ(RecoverUnsavedDraws(h.shared, h.platform.files, SIGHUP), "")
      << "SAMPLE.TKT holds every ticket";
  addTicket(kTyped);
  EXPECT_EQ(RecoverUnsavedDraws(h.shared, h.platform.files, SIGHUP),
            "numira: unsaved tickets written to " + tree.path("work/NUMIRA-RECOVERED.TKT") +
                " (with the draws, in " + tree.path("work/NUMIRA-RECOVERED.LOT") + ")");
  // Only kTyped is recovered; kMine would otherwise exist in two files.
  EXPECT_EQ(inFile("NUMIRA-RECOVERED.TKT"), std::vector<Ticket>{kTyped});
}

}  // namespace
}  // namespace numira
