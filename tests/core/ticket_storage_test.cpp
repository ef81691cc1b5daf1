/*
 * Checks that the tickets file beside a .LOT database is read with it, written back on a change,
 * kept when a write fails or is declined, and carried through the recovery files. Each test puts
 * files into a temporary tree, starts one or more harness runs confined to that tree, and compares
 * the tickets in memory, the messages shown and the files left on disk. Dialogs are answered from
 * a queue, so an answer has to be given before the run that opens its dialog. Runs of one test
 * share the tree, which is how a later start finds the recovery files of an earlier one.
 */
#include "core/ticket_storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/database_file_commands.h"
#include "core/lblank.h"
#include "core/lot_file.h"
#include "core/lotomenu.h"
#include "core/recovery_files.h"
#include "core/tickets_file.h"
#include "csv/csv_file_commands.h"
#include "support/confined_disk.h"
#include "support/editor_stand_in.h"
#include "support/harness.h"
#include "support/lot_draws.h"
#include "support/temp_tree.h"

namespace numira {
namespace {

using test::EditorStandIn;

// Two or three draws (numbers 8 to 27) are all these tests need.
std::string Draws(int count) {
  return test::LotOfDraws(count);
}

// The date is in the year-first form that StoreTickets writes, so a test can change only the
// draws, from 3 to 5, and search the file for the rest of the row unchanged.
const std::string kTickets =
    "label,first_date,draws,share,n1,n2,n3,n4,n5,n6\n"
    "Mine,2026-01-01,3,1,8,9,10,11,12,13\n";

class TicketStorageTest : public ::testing::Test {
 protected:
  // Builds a complete application over the tree and runs it until it has started. The answers are
  // queued before app.start because the offer to load recovery files comes during the start. The
  // files are confined and the CSV commands installed first too, so that the start already works
  // with both.
  test::Harness& start(const std::vector<int>& answers = {}) {
    runs.push_back(std::make_unique<test::Harness>());
    test::Harness& h = *runs.back();
    test::ConfineToTree(h.platform.files, tree);
    InstallCsvFileCommands(h.shared);
    h.add<Lotomenu>("Lotomenu");
    h.addPlain<Lblank>("Lblank");
    h.add<EditorStandIn>("Lbase");
    for (int answer : answers) h.answer(answer);
    h.app.start("Lotomenu");
    h.run();
    return h;
  }
  // The load runs inside h.run(), where the dialogs it opens can take the queued answers. The
  // lambda may capture loaded by reference because run() comes back before this method returns.
  bool load(test::Harness& h, const std::string& name, const std::vector<int>& answers = {}) {
    bool loaded = false;
    h.driver.then([&] { loaded = LoadDatabaseFile(h.app, h.shared, tree.path("work/" + name)); });
    for (int answer : answers) h.answer(answer);
    h.run();
    return loaded;
  }

  // Declared before runs, so it is destroyed after them: the folder still exists while the
  // harnesses are torn down.
  test::TempTree tree;
  // Held through pointers because start() hands out references, and these must stay valid when a
  // further run makes the vector grow.
  std::vector<std::unique_ptr<test::Harness>> runs;
};

TEST_F(TicketStorageTest, ALoadReadsTheTicketsBesideAndAChangeIsWrittenAtOnce) {
  tree.write("work/SAMPLE.LOT", Draws(2));
  tree.write("work/sample.tkt", kTickets);
  test::Harness& h = start();
  ASSERT_TRUE(load(h, "SAMPLE.LOT"));
  ASSERT_EQ(h.shared.tickets.tickets.size(), 1u);
  EXPECT_EQ(h.shared.tickets.tickets[0].label, "Mine");

  h.shared.tickets.tickets[0].draws = 5;
  // Called without the driver, since a write that succeeds opens no dialog to answer.
  EXPECT_TRUE(StoreTickets(h.app, h.shared));
  // The file of another case is the one meant; no temporary file stays behind.
  EXPECT_EQ(tree.names("work"), (std::vector<std::string>{"SAMPLE.LOT", "sample.tkt"}));
  EXPECT_NE(tree.read("work/sample.tkt").find("Mine,2026-01-01,5,"), std::string::npos);
}

TEST_F(TicketStorageTest, ADamagedFileIsReportedAndReplacedOnlyOnYes) {
  tree.write("work/SAMPLE.LOT", Draws(2));
  const std::string damaged = kTickets + "Two,2026-13-01,1,1,1,2,3,4,5,6\n";
  tree.write("work/SAMPLE.TKT", damaged);
  test::Harness& h = start();
  ASSERT_TRUE(load(h, "SAMPLE.LOT", {tk::kAnswerOk}));
  EXPECT_EQ(h.lastMessage().title, "Tickets");
  EXPECT_EQ(h.lastMessage().text,
            "SAMPLE.TKT, line 3: \"2026-13-01\" is no date (first_date).\r\n"
            "The file is kept as it is; its tickets are not shown.");
  EXPECT_TRUE(h.shared.tickets.tickets.empty());

  h.shared.tickets.tickets.push_back(Ticket{"New", {1, 2, 3, 4, 5, 6}, 46000, 1, 1, 1});
  // No leaves the damaged file byte for byte as it was and the new ticket unsaved, so the same
  // store can be tried again below and succeed with Yes.
  h.driver.then([&] { EXPECT_FALSE(StoreTickets(h.app, h.shared)); });
  h.answer(tk::kAnswerNo);
  h.run();
  EXPECT_EQ(tree.read("work/SAMPLE.TKT"), damaged);
  EXPECT_TRUE(h.shared.tickets.unsaved);

  h.driver.then([&] { EXPECT_TRUE(StoreTickets(h.app, h.shared)); });
  h.answer(tk::kAnswerYes);
  h.run();
  EXPECT_EQ(ParseTicketsFile(tree.read("work/SAMPLE.TKT"), tk::DateOrder::MonthDayYear).tickets,
            h.shared.tickets.tickets);
  EXPECT_FALSE(h.shared.tickets.unsaved);
}

TEST_F(TicketStorageTest, AWriteThatFailsKeepsTheOldFileAndTheTicketsInMemory) {
  tree.write("work/SAMPLE.LOT", Draws(2));
  tree.write("work/SAMPLE.TKT", kTickets);
  test::Harness& h = start();
  ASSERT_TRUE(load(h, "SAMPLE.LOT"));
  h.shared.tickets.tickets.push_back(Ticket{"New", {1, 2, 3, 4, 5, 6}, 46000, 1, 1, 1});
  size_t written = 0;
  // Plays a disk that fills up after 30 bytes. The first call is cut short at 30, which is not yet
  // an error; the next one returns -1 with ENOSPC. The header alone is longer than 30 bytes, so
  // the failure falls in the middle of the file, and only writing under another name first keeps
  // the old file whole.
  h.platform.files.writeCall = [&written](int fd, const void* data, size_t size) -> ssize_t {
    if (written >= 30) {
      errno = ENOSPC;
      return -1;
    }
    const ssize_t n = ::write(fd, data, std::min<size_t>(size, 30 - written));
    if (n > 0) written += static_cast<size_t>(n);
    return n;
  };
  h.driver.then([&] { EXPECT_FALSE(StoreTickets(h.app, h.shared)); });
  h.answer(tk::kAnswerOk);
  h.run();
  EXPECT_EQ(h.lastMessage().text,
            "SAMPLE.TKT not written: Disk full.\r\nThe tickets are kept in memory.");
  EXPECT_EQ(tree.read("work/SAMPLE.TKT"), kTickets);
  EXPECT_EQ(tree.names("work"), (std::vector<std::string>{"SAMPLE.LOT", "SAMPLE.TKT"}));
  EXPECT_TRUE(h.shared.tickets.unsaved);
  EXPECT_EQ(h.shared.tickets.tickets.size(), 2u);
}

TEST_F(TicketStorageTest, UnsavedTicketsGoToTheRecoveryFilesAndComeBackWithTheDraws) {
  tree.write("work/SAMPLE.LOT", Draws(2));
  {
    test::Harness& h = start();
    ASSERT_TRUE(load(h, "SAMPLE.LOT"));
    h.shared.tickets.tickets.push_back(Ticket{"Lost?", {1, 2, 3, 4, 5, 6}, 46000, 2, 1, 3});
    h.shared.tickets.unsaved = true;  // as when the tickets file could not be written
    EXPECT_EQ(RecoverUnsavedDraws(h.shared, h.platform.files, SIGHUP),
              "numira: unsaved tickets written to " + tree.path("work/SAMPLE-RECOVERED.TKT") +
                  " (with the draws, in " + tree.path("work/SAMPLE-RECOVERED.LOT") + ")");
  }
  // A name taken by a tickets file is passed over, so the two always pair.
  tree.write("work/OTHER-RECOVERED.TKT", "taken");
  {
    // SAMPLE's recovery files from the block above are in the tree, so this start offers them; No
    // leaves them there for the last run. The state of OTHER is then set by hand instead of being
    // loaded.
    test::Harness& other = start({tk::kAnswerNo});
    other.state().currentFileName = "OTHER.LOT";
    other.shared.recovery.currentFolder = tree.path("work");
    other.db().picksPerDraw = 6;
    other.db().highestNumber = 49;
    other.shared.tickets.tickets.push_back(Ticket{"", {1, 2, 3, 4, 5, 6}, 46000, 1, 1, 1});
    other.shared.tickets.unsaved = true;
    EXPECT_NE(RecoverUnsavedDraws(other.shared, other.platform.files, SIGTERM)
                  .find("OTHER-RECOVERED-2.TKT"),
              std::string::npos);
  }
  // Only SAMPLE's recovery files are left for the next start to offer.
  for (const char* name :
       {"OTHER-RECOVERED.TKT", "OTHER-RECOVERED-2.LOT", "OTHER-RECOVERED-2.TKT"}) {
    // remove() returns true only if the file existed, so this also proves that the draws took the
    // suffix -2 together with the tickets.
    EXPECT_TRUE(std::filesystem::remove(tree.path(std::string("work/") + name))) << name;
  }

  test::Harness& h = start({tk::kAnswerYes});
  ASSERT_EQ(h.shared.tickets.tickets.size(), 1u);
  EXPECT_EQ(h.shared.tickets.tickets[0].label, "Lost?");
  EXPECT_TRUE(h.shared.tickets.unsaved);
  // The recovered tickets belong to SAMPLE.TKT again, not to the recovery file they were read
  // from, and they count as unsaved until they are written there.
  EXPECT_EQ(TicketsPath(h.app, h.shared), tree.path("work/SAMPLE.TKT"));
  // Saving the database saves the tickets beside it, and the recovery files go.
  h.shared.recovery.loadedFile = tree.path("work/SAMPLE-RECOVERED.LOT");
  NoteDatabaseSaved(h.shared, h.platform.files, tree.path("work/SAMPLE.LOT"));
  StoreTicketsAfterSave(h.app, h.shared);
  EXPECT_EQ(tree.names("work"), (std::vector<std::string>{"SAMPLE.LOT", "SAMPLE.TKT"}));
  EXPECT_FALSE(h.shared.tickets.unsaved);
}

// The recovered draws come without a recovered tickets file, so the tickets are read from
// SAMPLE.TKT. They match that file and are therefore not unsaved.
TEST_F(TicketStorageTest, RecoveredDrawsWithoutTicketsKeepTheTicketsOfTheirFile) {
  tree.write("work/SAMPLE.TKT", kTickets);
  tree.write("work/SAMPLE-RECOVERED.LOT", Draws(3));
  test::Harness& h = start({tk::kAnswerYes});
  EXPECT_EQ(h.db().recordCount, 3);
  ASSERT_EQ(h.shared.tickets.tickets.size(), 1u);
  EXPECT_EQ(h.shared.tickets.tickets[0].label, "Mine");
  EXPECT_FALSE(h.shared.tickets.unsaved);
}

TEST_F(TicketStorageTest, ALoadTellsOfTheDrawsItBroughtAndATicketsCsvIsNoHistory) {
  tree.write("work/SAMPLE.LOT", Draws(3));
  tree.write("work/TICKETS.CSV", kTickets);
  test::Harness& h = start();
  std::vector<int> told;
  h.shared.drawsArrived = [&told](tk::Application&, const std::vector<int>& rows) { told = rows; };
  // Two of the three draws were in memory already.
  ParseLotFile(Draws(2), h.db());
  ASSERT_TRUE(load(h, "SAMPLE.LOT"));
  // Only row 3 is told, as rows 1 and 2 equal the draws already in memory. The callback has to be
  // set before the load to hear of it.
  EXPECT_EQ(told, std::vector<int>{3});

  EXPECT_FALSE(load(h, "TICKETS.CSV", {tk::kAnswerOk}));
  EXPECT_EQ(h.lastMessage().title, "Loading Error");
  EXPECT_NE(h.lastMessage().text.find("holds tickets"), std::string::npos);
  // The refused CSV must leave the loaded database as it was, with its three draws.
  EXPECT_EQ(h.db().recordCount, 3);
}

}  // namespace
}  // namespace numira
