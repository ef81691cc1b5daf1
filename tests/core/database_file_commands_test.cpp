/*
 * Drives the menu's load and save commands from key press to disk, inside a temporary directory
 * tree, and checks what is left in memory, in the message log and on disk. The fixture starts the
 * menu with three unsaved draws under the name OLD.LOT. command() presses the menu keys and queues
 * a callback that works the dialog; choose(), chooseThenAnswer() and cancel() build such
 * callbacks. Database, file name and change mark live in the harness's shared state, so a later
 * command in a test starts from what the earlier one left.
 */
#include "core/database_file_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/lblank.h"
#include "core/lot_file.h"
#include "core/lotomenu.h"
#include "csv/csv_file_commands.h"
#include "filedialog/file_open.h"
#include "support/confined_disk.h"
#include "support/editor_stand_in.h"
#include "support/harness.h"
#include "support/temp_tree.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/text_box.h"

namespace numira {
namespace {

// Also expected for a CSV that does not exist; a CSV that is found but cannot be imported gets a
// message of its own.
constexpr const char* kLoadError =
    "File not found or wrong format. Check Filename and/or Directory.";

using test::EditorStandIn;

// Stands in for the file dialog where a test hands back what it never would;
// any key closes it.
class DialogStandIn : public tk::Form {
 public:
  // The SharedState parameter is unused, but h.add constructs the form with it, so it has to be
  // accepted.
  DialogStandIn(tk::Application& app, SharedState&)
      : tk::Form(app, "FileOpen", "Save File",
                 tk::Props{.row = 1, .col = 19, .height = 5, .width = 44}) {}
  // Closes without writing chosenPath or chosenFileName, so the values a test's callback put there
  // are still in place when the dialog is gone.
  bool Form_KeyDown(const tk::KeyEvent&) override {
    unload();
    return true;
  }
  tk::Label CurFilNam{*this, "CurFilNam", "",
                      tk::Props{.row = 0, .col = 0, .height = 1, .width = 17}};
};

// gtest builds a new fixture for each test, so files, forms and logged messages do not pass from
// one test to another.
class FileCommandsTest : public ::testing::Test {
 protected:
  // The editor form Lbase is not registered here. A load therefore ends in the menu, unless the
  // test adds EditorStandIn under that name.
  void SetUp() override {
    test::ConfineToTree(h.platform.files, tree);
    InstallCsvFileCommands(h.shared);
    h.add<Lotomenu>("Lotomenu");
    h.addPlain<Lblank>("Lblank");
    h.add<FileOpen>("FileOpen");
    h.app.start("Lotomenu");
    // Something in memory that a failed load must not lose.
    FillDatabase(h.db(), "Pick 6, Saturday, 1-49", 3);
    h.state().currentFileName = "OLD.LOT";
    // A set mark together with a recordCount above 0 is what makes a load ask first; a test that
    // wants no question clears the mark.
    h.state().fileChanged = 1;
  }

  // Record r gets the numbers r*7+1 to r*7+6: record 1 holds 8 to 13 and record 3 holds 22 to 27,
  // which the CSV tests rely on. Keep records at 6 or below: record 7 would start at 50, above
  // highestNumber, and a two-digit r would break the date text.
  static void FillDatabase(LotteryDatabase& db, const std::string& title, int records) {
    db.clearRecords();
    db.picksPerDraw = 6;
    db.highestNumber = 49;
    db.lotteryTitle = title;
    db.recordCount = static_cast<int16_t>(records);
    for (int r = 1; r <= records; ++r) {
      db.records[r].drawDate = "01-0" + std::to_string(r) + "-2026";
      // One record alone has a spare text, so a load that mixed up records or dropped the field
      // would show.
      db.records[r].spareText = r == 2 ? "spare" : "";
      for (int i = 1; i <= 6; ++i) db.records[r].numbers[i] = static_cast<int16_t>(r * 7 + i);
    }
    db.records[1].numbers[8] = 33;  // a position above picksPerDraw is kept
  }

  // Runs the menu's command with the file dialog answered by script.
  void command(char accessKey, const std::function<void()>& inDialog) {
    // Two menu entries share the access key S, so Alt+S moves between them and Enter starts the
    // one reached. Load has its own key and needs no Enter.
    if (accessKey == 's') {
      h.driver.alt('s');  // "&Show Graphs" comes first, then "&Save File to Disk"
      h.driver.alt('s');
      h.driver.key(tk::Key::Enter);
    } else {
      h.driver.alt(accessKey);
    }
    h.driver.then(inDialog);
    h.run();
  }
  // In the dialog: types the name and presses OK.
  std::function<void()> choose(const std::string& name) {
    // The name is copied into the closure because the function runs later, inside run(), when the
    // caller's string may be gone.
    return [this, name] {
      ASSERT_NE(h.app.loadedForm("FileOpen"), nullptr) << "the dialog is not open";
      EXPECT_NE(h.app.loadedForm("Lblank"), nullptr);
      auto& text =
          static_cast<tk::TextBox&>(*h.app.loadedForm("FileOpen")->findControl("TXTOPENFILE"));
      text.setFocus();
      // Clears whatever name the dialog offers, so that the typed keys make up the whole name.
      text.setText("");
      h.driver.type(name);
      h.driver.alt('o');
      // A load over unsaved draws asks first; these tests go on.
      if (h.state().dialogCaption == "Load File" && h.state().fileChanged == 1 &&
          h.db().recordCount > 0) {
        // The state is read when the callback runs, not when it is built. A save, or a load over
        // saved draws, queues no Yes; a spare answer would otherwise be left for whatever takes
        // input next.
        h.answer(tk::kAnswerYes);
      }
    };
  }
  // Answers the box that follows the dialog.
  std::function<void()> chooseThenAnswer(const std::string& name) {
    return [this, name] {
      // Runs choose() in place, so its keys, and a Yes if one is due, are queued ahead of the OK.
      // For a failed load over unsaved draws the answers are then Yes to the question and OK to
      // the error.
      choose(name)();
      h.answer(tk::kAnswerOk);
    };
  }
  std::function<void()> cancel() {
    return [this] { h.driver.alt('c'); };
  }
  std::string active() { return h.app.activeForm()->name(); }

  // Declared before the harness and so destroyed after it: the directory still exists while the
  // harness, whose file access is confined to it, shuts down.
  test::TempTree tree;
  test::Harness h;
};

TEST_F(FileCommandsTest, SaveThenLoadGivesTheSameDatabase) {
  // The text is taken before the save, so it serves both as the expected file and as the expected
  // database after loading it back.
  const std::string expected = FormatLotFile(h.db());
  command('s', choose("mydata.lot"));
  EXPECT_EQ(h.messageCount(), 0u);
  EXPECT_EQ(tree.read("work/MYDATA.LOT"), expected);
  EXPECT_EQ(h.state().currentFileName, "MYDATA.LOT");
  EXPECT_EQ(h.state().fileChanged, 0);
  EXPECT_EQ(h.state().navigationMode, 0);
  EXPECT_EQ(active(), "Lotomenu");
  EXPECT_EQ(h.app.loadedForm("Lblank"), nullptr);
  EXPECT_EQ(h.app.loadedForm("FileOpen"), nullptr);

  // Title, name and record count now differ from the saved file, so the checks below can pass only
  // with values that came from disk. The set mark brings up the one question counted.
  FillDatabase(h.db(), "other", 1);
  h.state().currentFileName = "OTHER.LOT";
  h.state().fileChanged = 1;
  command('l', choose("MYDATA.LOT"));
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().title, "Changed File in Memory");
  EXPECT_EQ(FormatLotFile(h.db()), expected);
  EXPECT_EQ(h.db().lotteryTitle, "Pick 6, Saturday, 1-49");
  // Position 8 lies beyond the six picks, yet the .LOT format carries it through the round trip.
  EXPECT_EQ(h.db().records[1].numbers[8], 33);
  EXPECT_EQ(h.db().records[2].spareText, "spare");
  EXPECT_EQ(h.db().records[3].drawDate, "01-03-2026");
  EXPECT_EQ(h.state().currentFileName, "MYDATA.LOT");
  EXPECT_EQ(h.state().fileChanged, 0) << "the database is the file's";
  EXPECT_EQ(h.state().navigationMode, 0);
  EXPECT_EQ(active(), "Lotomenu") << "without an editor the load ends in the menu";
  EXPECT_EQ(h.app.loadedForm("Lblank"), nullptr);
}

TEST_F(FileCommandsTest, AFailedLoadKeepsEverythingInMemory) {
  // Each file fails for a different reason: SHORT claims five records and holds one, BADINT has a
  // letter for a number, PICKS asks for 11 picks where 10 is the limit, and EMPTY has no header.
  // NEW.LOT is not created at all.
  tree.write("work/SHORT.LOT",
             "5,6,49,\"claims five\"\r\n\"\",\"01-01-2026\",1,2,3,4,5,6,0,0,0,0\r\n");
  tree.write("work/BADINT.LOT", "1,6,49,\"t\"\r\n\"\",\"d\",1,2,x,4,5,6,0,0,0,0\r\n");
  tree.write("work/PICKS.LOT", "1,11,49,\"t\"\r\n\"\",\"d\",1,2,3,4,5,6,0,0,0,0\r\n");
  tree.write("work/EMPTY.LOT", "");
  tree.mkdir("work/FOLDER.LOT");
  // A plain blocking open of a FIFO for reading waits for a writer, and none comes here. A load
  // that opened it that way would hang instead of reporting an error.
  ASSERT_EQ(::mkfifo(tree.path("work/PIPE.LOT").c_str(), 0600), 0);
  const std::string before = FormatLotFile(h.db());
  for (const char* name :
       {"NEW.LOT", "SHORT.LOT", "BADINT.LOT", "PICKS.LOT", "EMPTY.LOT", "FOLDER.LOT", "PIPE.LOT"}) {
    // The log grows by two messages per name, so the count is taken afresh on each pass.
    const size_t messages = h.messageCount();
    command('l', chooseThenAnswer(name));
    // The question about the unsaved draws, then the failure.
    ASSERT_EQ(h.messageCount(), messages + 2) << name;
    EXPECT_EQ(h.lastMessage().text, kLoadError) << name;
    EXPECT_EQ(h.lastMessage().title, "Loading Error");
    EXPECT_EQ(h.lastMessage().buttons, tk::kOkOnly);
    // Comparing the formatted text covers header and records at once. BADINT and SHORT break off
    // after a valid header, so a load that wrote straight into the live database would be caught
    // here.
    EXPECT_EQ(FormatLotFile(h.db()), before) << name;
    EXPECT_EQ(h.state().currentFileName, "OLD.LOT") << name;
    EXPECT_EQ(h.state().fileChanged, 1) << name;
    EXPECT_EQ(h.state().navigationMode, 0) << name;
    EXPECT_EQ(active(), "Lotomenu");
  }
}

TEST_F(FileCommandsTest, LoadEndsInTheEditorOnEveryPath) {
  h.add<EditorStandIn>("Lbase");
  tree.write("work/GOOD.LOT", "1,6,49,\"good\"\r\n\"\",\"01-01-2026\",1,2,3,4,5,6,0,0,0,0\r\n");
  // The good file comes last because the checks after the loop look at its title and name. The two
  // paths before it leave the draws unsaved, so choose() still has a question to answer.
  const std::vector<std::function<void()>> paths = {cancel(), chooseThenAnswer("MISSING.LOT"),
                                                    choose("good.lot")};
  for (const auto& path : paths) {
    command('l', path);
    EXPECT_EQ(active(), "Lbase");
    EXPECT_EQ(h.app.loadedForm("Lblank"), nullptr);
    EXPECT_EQ(h.state().navigationMode, 0);
    // Takes the editor down so that the next pass presses its keys in the menu again.
    h.app.unload("Lbase");
  }
  EXPECT_EQ(h.db().lotteryTitle, "good");
  EXPECT_EQ(h.state().currentFileName, "GOOD.LOT");
}

TEST_F(FileCommandsTest, NamesMatchFilesOnDiskWithoutRegardToCase) {
  tree.write("work/sample.lot",
             "1,6,49,\"lower case\"\r\n\"\",\"01-01-2026\",1,2,3,4,5,6,0,0,0,0\r\n");
  command('l', choose("SAMPLE.LOT"));
  EXPECT_EQ(h.db().lotteryTitle, "lower case");
  // Changes the content before the save, so the file can match only if the save really rewrote it.
  h.db().lotteryTitle = "saved over";
  command('s', choose("Sample.Lot"));
  // A single entry in its old spelling shows that the save wrote to the existing file; on a
  // case-sensitive disk a second file, SAMPLE.LOT, could otherwise appear beside it.
  EXPECT_EQ(tree.names("work"), (std::vector<std::string>{"sample.lot"}));
  EXPECT_EQ(tree.read("work/sample.lot"), FormatLotFile(h.db()));
}

TEST_F(FileCommandsTest, RefusedAndCancelledSavesLeaveFileChangedAndTheDisk) {
  command('s', cancel());
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_EQ(h.state().navigationMode, 0);
  EXPECT_EQ(h.state().currentFileName, "OLD.LOT");
  EXPECT_EQ(active(), "Lotomenu");
  EXPECT_EQ(h.messageCount(), 0u);

  h.db().recordCount = 0;
  // With no records the callback meets a message box instead of the dialog, so it checks the box
  // while it is open and closes it with O for OK.
  command('s', [this] {
    // The box comes at once; the dialog is never shown.
    EXPECT_EQ(h.app.loadedForm("FileOpen"), nullptr);
    ASSERT_EQ(h.messageCount(), 1u);
    EXPECT_EQ(h.lastMessage().text, "No Records to Save");
    EXPECT_EQ(h.lastMessage().title, "Help");
    h.driver.type("o");
  });
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_EQ(active(), "Lotomenu");
  EXPECT_EQ(h.app.loadedForm("Lblank"), nullptr);
  // Covers both attempts: neither the cancelled nor the refused save left a file behind.
  EXPECT_EQ(tree.names("work"), std::vector<std::string>{});
}

TEST_F(FileCommandsTest, AFailedSaveLeavesTheOldFileByteForByte) {
  const std::string old = "1,6,49,\"old file\"\r\n\"\",\"01-01-2026\",1,2,3,4,5,6,0,0,0,0\r\n";
  tree.write("work/DB.LOT", old);
  size_t written = 0;
  // Imitates a disk that fails part way. If the first call brings 100 bytes, min(100, 40 - 0) lets
  // 40 through as a short write, and the next call returns -1 with EIO. The caller must therefore
  // carry on after a short write and still notice the later error.
  h.platform.files.writeCall = [&written](int fd, const void* data, size_t size) -> ssize_t {
    if (written >= 40) {
      errno = EIO;
      return -1;
    }
    const ssize_t n = ::write(fd, data, std::min<size_t>(size, 40 - written));
    // A failed write returns -1, which as a size_t would wrap around and spoil the count.
    if (n > 0) written += static_cast<size_t>(n);
    return n;
  };
  command('s', chooseThenAnswer("db.lot"));
  EXPECT_EQ(written, 40u) << "the write failed part way";
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, "DB.LOT Bad Filename. Must be in the form MYFILE.LOT");
  EXPECT_EQ(h.lastMessage().title, "Saving Error");
  EXPECT_EQ(tree.read("work/DB.LOT"), old);
  // No second name means that a partly written temporary file, if the save uses one, was removed
  // after the error.
  EXPECT_EQ(tree.names("work"), (std::vector<std::string>{"DB.LOT"}));
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_EQ(h.state().currentFileName, "OLD.LOT");
  EXPECT_EQ(h.state().navigationMode, 0);
  EXPECT_EQ(active(), "Lotomenu");
}

TEST_F(FileCommandsTest, SavingIntoAVanishedDirectoryOrOverAFolderFails) {
  tree.mkdir("work/gone");
  tree.mkdir("work/FOLDER.LOT");
  command('s', [this] {
    h.driver.type("\t\t\t");  // to the directory list
    h.driver.key(tk::Key::End);
    h.driver.key(tk::Key::Enter);  // opens "gone"
    // This step is queued behind the keys, so the directory is removed only after the dialog has
    // opened it. Removing it in the outer callback would happen before the keys are played, and
    // there would be nothing to open.
    h.driver.then([this] {
      std::filesystem::remove(tree.path("work/gone"));
      choose("new.lot")();
      // The dialog reports the directory, closes, and then the save fails.
      h.answer(tk::kAnswerOk);
      h.answer(tk::kAnswerOk);
    });
  });
  ASSERT_EQ(h.messageCount(), 2u);
  EXPECT_EQ(h.app.messageLog()[0].text, "Path not found");
  EXPECT_EQ(h.app.messageLog()[0].title, "Save File");
  EXPECT_EQ(h.lastMessage().text, "NEW.LOT Bad Filename. Must be in the form MYFILE.LOT");
  EXPECT_EQ(h.lastMessage().title, "Saving Error");
  // Here the target name belongs to a directory. One message is added, since the dialog itself has
  // no complaint this time, and the directory must survive the attempt.
  command('s', chooseThenAnswer("folder.lot"));
  ASSERT_EQ(h.messageCount(), 3u);
  EXPECT_EQ(h.lastMessage().text, "FOLDER.LOT Bad Filename. Must be in the form MYFILE.LOT");
  EXPECT_TRUE(std::filesystem::is_directory(tree.path("work/FOLDER.LOT")));
  EXPECT_EQ(h.state().fileChanged, 1);
}

TEST_F(FileCommandsTest, ANameWithWildcardsIsNeverSaved) {
  h.add<DialogStandIn>("FileOpen");
  command('s', [this] {
    // Puts a result straight into the shared state, as if the dialog had accepted a wildcard name.
    // The check under test is then the save command's own.
    h.state().chosenPath = tree.path("work") + "/";
    h.state().chosenFileName = "A*.LOT";
    h.driver.type("x");
    h.answer(tk::kAnswerOk);
  });
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, "A*.LOT Bad Filename. Must be in the form MYFILE.LOT");
  EXPECT_EQ(h.lastMessage().title, "Saving Error");
  EXPECT_EQ(tree.names("work"), std::vector<std::string>{});
  EXPECT_EQ(h.state().fileChanged, 1);
}

TEST_F(FileCommandsTest, ATitleWithADoubleQuoteIsSavedSoThatItLoadsAgain) {
  h.db().lotteryTitle = "The \"Big\" One";
  command('s', choose("quote.lot"));
  command('l', choose("quote.lot"));
  // The save cleared the change mark, so the load that follows has nothing to ask about.
  EXPECT_EQ(h.messageCount(), 0u);
  // A double quote would end the quoted title in the file, so the writer stores an apostrophe
  // instead and the title comes back in that form.
  EXPECT_EQ(h.db().lotteryTitle, "The 'Big' One");
  EXPECT_EQ(h.db().recordCount, 3);
}

// Rows are out of date order and two of them have unsorted numbers, so the import's sorting shows
// in the result.
constexpr const char* kDraws =
    "date,n1,n2,n3\n2026-01-14,3,1,2\n2026-01-07,9,5,4\n2026-01-21,6,7,8\n";

// Without the Import form (its own tests show it) a CSV is imported with the file's own layout.
TEST_F(FileCommandsTest, ACsvIsImportedAndTheLotBesideItNamed) {
  h.add<EditorStandIn>("Lbase");
  tree.write("work/draws.csv", kDraws);
  // With the mark cleared no question comes up, and the message count can be held to zero.
  h.state().fileChanged = 0;
  command('l', choose("draws.csv"));
  EXPECT_EQ(h.messageCount(), 0u);
  // Header values come from the CSV: 3 rows, 3 number columns, 9 as the largest number, and the
  // file name without its extension as title. The row 3,1,2 is stored as 1,2,3, and the draw of
  // January 7 moves to the front.
  EXPECT_EQ(FormatLotFile(h.db()),
            "3,3,9,\"draws\"\r\n"
            "\"\",\"01-07-2026\",4,5,9,0,0,0,0,0,0,0\r\n"
            "\"\",\"01-14-2026\",1,2,3,0,0,0,0,0,0,0\r\n"
            "\"\",\"01-21-2026\",6,7,8,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(h.state().currentFileName, "DRAWS.LOT");
  EXPECT_EQ(h.state().fileChanged, 1) << "the draws are not saved yet";
  EXPECT_EQ(h.state().navigationMode, 0);
  EXPECT_EQ(active(), "Lbase");
  EXPECT_EQ(h.app.loadedForm("Lblank"), nullptr);
  h.app.unload("Lbase");

  command('s', [this] {
    EXPECT_EQ(
        static_cast<tk::Label&>(*h.app.loadedForm("FileOpen")->findControl("CURFILNAM")).caption(),
        "DRAWS.LOT");
    // Continues inside the open dialog: the label is read first, then the usual name-and-OK steps
    // are queued.
    choose("draws.lot")();
  });
  EXPECT_EQ(tree.read("work/DRAWS.LOT"), FormatLotFile(h.db()));
  EXPECT_EQ(tree.read("work/draws.csv"), kDraws);
  EXPECT_EQ(h.state().fileChanged, 0);
}

TEST_F(FileCommandsTest, AFailedImportKeepsTheDatabaseAndNamesTheOptionThatSettlesIt) {
  tree.write("work/both.csv", "date,n1,n2\n13/01/2026,1,2\n01/14/2026,3,4\n");
  tree.write("work/BAD.CSV", "date,n1,n2\n2026-01-01,1,1\n");
  const std::string before = FormatLotFile(h.db());
  struct Case {
    const char* name;
    const char* message;
  };
  // In both.csv 13/01 can only be day first and 01/14 only month first, so no single order fits
  // the file. In bad.csv the one row repeats a number, which leaves no draw to keep.
  const std::vector<Case> cases = {
      {"both.csv",
       "BOTH.CSV: the dates of column 1 'date' put the day first on some lines and the month "
       "first on others.\r\nTo say which: numira import both.csv BOTH.LOT --date-order dmy|mdy"},
      {"bad.csv", "BAD.CSV: no row holds a draw the program can keep; line 2: 1 appears twice."},
      {"missing.csv", kLoadError},
  };
  for (const Case& c : cases) {
    const size_t messages = h.messageCount();
    command('l', chooseThenAnswer(c.name));
    ASSERT_EQ(h.messageCount(), messages + 2) << c.name;
    EXPECT_EQ(h.lastMessage().text, c.message);
    EXPECT_EQ(h.lastMessage().title, "Loading Error");
    EXPECT_EQ(FormatLotFile(h.db()), before) << c.name;
    EXPECT_EQ(h.state().currentFileName, "OLD.LOT") << c.name;
    EXPECT_EQ(h.state().fileChanged, 1) << c.name;
    EXPECT_EQ(h.state().navigationMode, 0) << c.name;
  }
}

TEST_F(FileCommandsTest, SavingAsCsvExportsAndLeavesTheNameAndTheChangeMarkAlone) {
  // Record 3 ends at 27, and an import takes the largest number found as the highest. With 49 left
  // here the export would add a notice, as the last part of this test shows.
  h.db().highestNumber = 27;  // a draw reaches it: an import gives back every record
  command('s', choose("out.csv"));
  EXPECT_EQ(h.messageCount(), 0u);
  // There is one column per pick, so the 33 in position 8 of record 1 is not exported. That
  // differs from a .LOT save, which writes ten positions.
  EXPECT_EQ(tree.read("work/OUT.CSV"),
            "date,n1,n2,n3,n4,n5,n6\n2026-01-01,8,9,10,11,12,13\n2026-01-02,15,16,17,18,19,20\n"
            "2026-01-03,22,23,24,25,26,27\n");
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_EQ(h.state().currentFileName, "OLD.LOT");
  EXPECT_EQ(active(), "Lotomenu");

  // One unreadable date stops the whole export, not just its record: no file is left.
  h.db().records[2].drawDate = "soon";
  command('s', chooseThenAnswer("late.csv"));
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, "LATE.CSV not written: record 2: \"soon\" is not a date.");
  EXPECT_EQ(h.lastMessage().title, "Saving Error");
  EXPECT_FALSE(std::filesystem::exists(tree.path("work/LATE.CSV")));
  EXPECT_EQ(h.state().fileChanged, 1);

  tree.mkdir("work/FOLDER.CSV");
  h.db().records[2].drawDate = "01-02-2026";
  command('s', chooseThenAnswer("folder.csv"));
  EXPECT_EQ(h.lastMessage().text, "FOLDER.CSV Bad Filename. Must be in the form MYFILE.CSV");

  // What the editor took and an import would not give back is written as it is, and told.
  h.db().records[1].numbers[2] = h.db().records[1].numbers[1];
  h.db().records[3].drawDate = "01-01-2026";
  h.db().highestNumber = 49;
  command('s', chooseThenAnswer("typed.csv"));
  EXPECT_EQ(h.lastMessage().title, "Export");
  EXPECT_EQ(h.lastMessage().text,
            "TYPED.CSV written; an import of the file does not give back the database as it "
            "is:\r\n"
            "1 record with a number twice, skipped: record 1\r\n"
            "1 record dated before a record above, moved into date order: record 3\r\n"
            "more than one record in ten is skipped: an import refuses the file\r\n"
            "no record holds 49, the highest number: an import takes 27 (--highest 49 keeps it)");
  EXPECT_EQ(tree.read("work/TYPED.CSV"),
            "date,n1,n2,n3,n4,n5,n6\n2026-01-01,8,8,10,11,12,13\n2026-01-02,15,16,17,18,19,20\n"
            "2026-01-01,22,23,24,25,26,27\n");
}

// A load over draws that were never saved asks first; only Yes replaces them.
TEST_F(FileCommandsTest, ALoadOverUnsavedDrawsAsksFirst) {
  h.add<EditorStandIn>("Lbase");
  tree.write("work/NEXT.LOT", "1,6,49,\"next\"\r\n\"\",\"01-01-2026\",1,2,3,4,5,6,0,0,0,0\r\n");
  const std::string before = FormatLotFile(h.db());
  // Does not use choose(), which would queue a Yes by itself; here the caller decides the answer.
  const auto load = [this](const std::function<void()>& answer) {
    command('l', [this, answer] {
      auto& text =
          static_cast<tk::TextBox&>(*h.app.loadedForm("FileOpen")->findControl("TXTOPENFILE"));
      text.setText("");
      h.driver.type("next.lot");
      h.driver.alt('o');
      answer();
    });
  };

  load([this] { h.answer(tk::kAnswerNo); });
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().title, "Changed File in Memory");
  EXPECT_EQ(h.lastMessage().text,
            "OLD.LOT in memory has draws that are not saved.\r\n"
            "Do you want to load NEXT.LOT anyway?");
  EXPECT_EQ(h.lastMessage().buttons, tk::kYesNo);
  EXPECT_EQ(FormatLotFile(h.db()), before) << "No keeps the draws";
  EXPECT_EQ(h.state().currentFileName, "OLD.LOT");
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_EQ(active(), "Lbase") << "as a cancelled load does";
  EXPECT_EQ(h.app.loadedForm("Lblank"), nullptr);
  h.app.unload("Lbase");

  // Without a file name the question has to use its other wording.
  h.state().currentFileName = "";
  load([this] { h.answer(tk::kAnswerYes); });
  ASSERT_EQ(h.messageCount(), 2u);
  EXPECT_EQ(h.lastMessage().text,
            "The draws in memory are not saved.\r\nDo you want to load NEXT.LOT anyway?");
  EXPECT_EQ(h.db().lotteryTitle, "next");
  EXPECT_EQ(h.state().currentFileName, "NEXT.LOT");
  EXPECT_EQ(h.state().fileChanged, 0);
  h.app.unload("Lbase");

  // Nothing unsaved: saved draws, or a change mark without draws.
  for (const int records : {1, 0}) {
    // Pass one has a record and a clear mark, pass two a set mark and no records. Both conditions
    // are needed for the question, so neither pass adds a message.
    h.db().recordCount = static_cast<int16_t>(records);
    h.state().fileChanged = static_cast<int16_t>(records == 0 ? 1 : 0);
    // No answer is queued, because no box is expected.
    load([] {});
    EXPECT_EQ(h.messageCount(), 2u) << records;
    EXPECT_EQ(h.db().lotteryTitle, "next");
    h.app.unload("Lbase");
  }

  // The exit question warns about no file just loaded.
  h.driver.alt('x');
  h.run();
  EXPECT_TRUE(h.app.ended());
  EXPECT_EQ(h.messageCount(), 2u);
}

// The line that says what was undone fits its row, whatever the file's name: its start and
// its end show.
TEST_F(FileCommandsTest, TheUndoLineOfALongFileNameKeepsTheNamesEnd) {
  // The name has 71 characters, so with "Undone: Load " in front the line would come to 84, ten
  // more than the 74 allowed, and has to be cut in the middle.
  const std::string name =
      "A_HISTORY_OF_EVERY_DRAW_SINCE_THE_GAME_BEGAN_KEPT_BY_HAND_ALL_YEARS.LOT";
  tree.write("work/" + name, "1,6,49,\"long\"\r\n\"\",\"01-01-2026\",1,2,3,4,5,6,0,0,0,0\r\n");
  command('l', choose(name));
  ASSERT_EQ(h.db().lotteryTitle, "long");
  h.driver.type("\x1a");
  h.run();
  const std::string& note =
      static_cast<tk::Label&>(*h.app.loadedForm("Lotomenu")->findControl("UndoNote")).caption();
  EXPECT_EQ(note.rfind("Undone: Load A_HISTORY_OF_EVERY", 0), 0u) << note;
  EXPECT_TRUE(note.ends_with("_ALL_YEARS.LOT")) << note;
  EXPECT_NE(note.find("..."), std::string::npos) << note;
  EXPECT_LE(note.size(), 74u) << note;
  EXPECT_NE(h.line(22).find("_ALL_YEARS.LOT"), std::string::npos) << h.text();
}

// Ctrl+Z in the main menu takes a load back: the draws it replaced return, unsaved still.
TEST_F(FileCommandsTest, AnUndoneLoadBringsBackTheDatabaseItReplaced) {
  tree.write("work/NEXT.LOT", "1,6,49,\"next\"\r\n\"\",\"01-01-2026\",1,2,3,4,5,6,0,0,0,0\r\n");
  // The draws in memory came from an import: no file holds them.
  auto imported = std::make_unique<LotteryDatabase>();
  FillDatabase(*imported, "imported", 3);
  // Goes through the history as a real import does, so the load below is recorded on top of an
  // earlier step. Undoing once must stop at the imported draws and not at those from SetUp.
  h.shared.history.replaceDatabase(h.shared, *imported, "Import OLD.CSV");
  const std::string before = FormatLotFile(h.db());
  command('l', choose("NEXT.LOT"));
  ASSERT_EQ(h.db().lotteryTitle, "next");
  ASSERT_EQ(h.state().fileChanged, 0);

  h.driver.type("\x1a");
  h.run();
  EXPECT_EQ(FormatLotFile(h.db()), before);
  EXPECT_EQ(h.state().currentFileName, "OLD.LOT");
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_NE(h.line(22).find("Undone: Load NEXT.LOT"), std::string::npos) << h.text();
  // Ctrl+Y redoes the load. The change mark follows the draws: 0 for those of the file, 1 again
  // after the next undo.
  h.driver.type("\x19");
  h.run();
  EXPECT_EQ(h.db().lotteryTitle, "next");
  EXPECT_EQ(h.state().currentFileName, "NEXT.LOT");
  EXPECT_EQ(h.state().fileChanged, 0) << "the file's own draws again";
  EXPECT_NE(h.line(22).find("Redone: Load NEXT.LOT"), std::string::npos);
  h.driver.type("\x1a");
  h.run();
  EXPECT_EQ(h.messageCount(), 1u) << "the load's question, no other box";

  // Undone, the draws are unsaved again: the exit question guards them.
  h.driver.alt('x');
  // Yes at the exit question keeps the program running, which is why the application has not
  // ended.
  h.answer(tk::kAnswerYes);
  h.run();
  EXPECT_FALSE(h.app.ended());
  EXPECT_EQ(h.lastMessage().title, "Changed File in Memory");
}

TEST_F(FileCommandsTest, AFileNamedAtStartUpIsLoadedAsTheLoadCommandLoadsIt) {
  h.add<EditorStandIn>("Lbase");
  tree.write("work/sample.lot", "1,6,49,\"sample\"\r\n\"\",\"01-01-2026\",1,2,3,4,5,6,0,0,0,0\r\n");
  // Takes a full path and shows no dialog. SetUp left unsaved draws, yet no message is logged: the
  // question belongs to the menu's command, not to this function.
  LoadDatabaseFile(h.app, h.shared, tree.path("work/sample.lot"));
  EXPECT_EQ(h.messageCount(), 0u);
  EXPECT_EQ(h.db().lotteryTitle, "sample");
  EXPECT_EQ(h.state().currentFileName, "SAMPLE.LOT");
  EXPECT_EQ(active(), "Lbase");
  EXPECT_EQ(h.app.loadedForm("Lblank"), nullptr);

  tree.write("work/more draws.csv", kDraws);
  LoadDatabaseFile(h.app, h.shared, tree.path("work/more draws.csv"));
  EXPECT_EQ(h.messageCount(), 0u);
  EXPECT_EQ(h.db().lotteryTitle, "more draws");
  EXPECT_EQ(h.db().recordCount, 3);
  EXPECT_EQ(h.state().currentFileName, "MORE DRAWS.LOT");
  EXPECT_EQ(h.state().fileChanged, 1);

  // The key is queued before the call because the error box waits for input inside
  // LoadDatabaseFile(); queued afterwards it would come too late.
  h.driver.type("o");
  LoadDatabaseFile(h.app, h.shared, tree.path("work/gone.lot"));
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(h.lastMessage().text, kLoadError);
  EXPECT_EQ(h.db().lotteryTitle, "more draws");
  EXPECT_EQ(active(), "Lbase");
}

}  // namespace
}  // namespace numira
