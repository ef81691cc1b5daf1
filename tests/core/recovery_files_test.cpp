/*
 * Follows unsaved draws from the end of one run to the start of the next. The first tests cover
 * the file names and the write that takes a free one. RecoverTest calls the rescue directly with a
 * signal number and compares the line it returns and the folders it leaves. StartUpTest starts
 * whole runs of the menu over one temporary tree, where a recovery file is offered, loaded under
 * its original name and deleted once its draws are saved. Disk faults come from GuardedDisk or a
 * replaced write call.
 */
#include "core/recovery_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/database_file_commands.h"
#include "core/lblank.h"
#include "core/lot_file.h"
#include "core/lotomenu.h"
#include "filedialog/file_open.h"
#include "support/confined_disk.h"
#include "support/editor_stand_in.h"
#include "support/harness.h"
#include "support/temp_tree.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/platform/paths.h"
#include "toolkit/text/errors.h"

namespace numira {
namespace {

using test::TempTree;

// The disk, with writes refused in chosen folders (root may write anywhere,
// so the tests refuse here rather than by permissions) and names that the
// check before the write misses, as when they appear meanwhile.
class GuardedDisk : public tk::DiskFileSystem {
 public:
  bool createFileAtomically(const std::string& path, std::string_view content) override {
    // The folder is compared as text, so an entry must be spelled just as the tested code builds
    // the path. The throw comes before the disk is touched, so a refused write leaves no temporary
    // file.
    if (refused.count(tk::parentPath(path))) throw tk::Error(tk::ErrorCode::PermissionDenied);
    return tk::DiskFileSystem::createFileAtomically(path, content);
  }
  bool exists(const std::string& path) override {
    // Hides a name from the check alone; the file is really there, so the creation that follows
    // has to notice it.
    return !unseen.count(std::string(tk::baseName(path))) && tk::DiskFileSystem::exists(path);
  }
  std::set<std::string> refused;
  std::set<std::string> unseen;
};

void FillDatabase(LotteryDatabase& db, int records) {
  // Clears first, as one test fills the same database repeatedly, at times with fewer draws than
  // before. Draw 1 holds 8 to 13 and draw 2 holds 15 to 20.
  db.clearRecords();
  db.picksPerDraw = 6;
  db.highestNumber = 49;
  db.lotteryTitle = "Pick 6";
  db.recordCount = static_cast<int16_t>(records);
  for (int r = 1; r <= records; ++r) {
    db.records[r].drawDate = "01-0" + std::to_string(r) + "-2026";
    for (int i = 1; i <= 6; ++i) db.records[r].numbers[i] = static_cast<int16_t>(r * 7 + i);
  }
}

TEST(RecoveryNames, FollowTheCurrentFileAndCountUp) {
  struct Case {
    const char* current;
    int number;
    const char* name;
    const char* original;
  };
  // Number 1 is left out of the name; counting shows from 2. Folder and extension are dropped, so
  // ../UP.LOT becomes UP-RECOVERED.LOT and DRAWS.CSV comes back as DRAWS.LOT. Going back removes
  // one marker only: A-RECOVERED-RECOVERED.LOT gives A-RECOVERED.LOT.
  for (const Case& c : {
           Case{"SAMPLE.LOT", 1, "SAMPLE-RECOVERED.LOT", "SAMPLE.LOT"},
           Case{"SAMPLE.LOT", 2, "SAMPLE-RECOVERED-2.LOT", "SAMPLE.LOT"},
           Case{"SAMPLE.LOT", 12, "SAMPLE-RECOVERED-12.LOT", "SAMPLE.LOT"},
           Case{"", 1, "NUMIRA-RECOVERED.LOT", ""},
           Case{"", 3, "NUMIRA-RECOVERED-3.LOT", ""},
           Case{"DRAWS.CSV", 1, "DRAWS-RECOVERED.LOT", "DRAWS.LOT"},
           Case{"NODOT", 1, "NODOT-RECOVERED.LOT", "NODOT.LOT"},
           Case{"../UP.LOT", 1, "UP-RECOVERED.LOT", "UP.LOT"},
           Case{"A-RECOVERED.LOT", 1, "A-RECOVERED-RECOVERED.LOT", "A-RECOVERED.LOT"},
       }) {
    EXPECT_EQ(RecoveryFileName(c.current, c.number), c.name) << c.current << " " << c.number;
    EXPECT_EQ(OriginalFileName(c.name), c.original) << c.name;
  }
  // The marker is found in lower or mixed case too, and the result ends in .LOT. A name with
  // nothing before the marker, or with the NUMIRA used for unnamed draws, has no original.
  EXPECT_EQ(OriginalFileName("mine-recovered-2.lot"), "mine.LOT");
  EXPECT_EQ(OriginalFileName("Numira-Recovered.lot"), "");
  EXPECT_EQ(OriginalFileName("-RECOVERED.LOT"), "");
}

TEST(RecoveryWrite, TakesTheFirstFreeNameAndNeverReplacesAFile) {
  TempTree t;
  GuardedDisk disk;
  // Each of the first three names is taken in another way: by a file, by a folder, and by a file
  // that the check before the write does not see. The last one tests that creating a file refuses
  // a taken name instead of replacing it.
  t.write("SAMPLE-RECOVERED.LOT", "first");
  t.mkdir("SAMPLE-RECOVERED-2.LOT");
  t.write("SAMPLE-RECOVERED-3.LOT", "made meanwhile");
  disk.unseen.insert("SAMPLE-RECOVERED-3.LOT");
  EXPECT_EQ(WriteRecoveryFile(disk, t.root(), "SAMPLE.LOT", "draws"),
            t.path("SAMPLE-RECOVERED-4.LOT"));
  EXPECT_EQ(t.read("SAMPLE-RECOVERED-4.LOT"), "draws");
  EXPECT_EQ(t.read("SAMPLE-RECOVERED.LOT"), "first");
  EXPECT_EQ(t.read("SAMPLE-RECOVERED-3.LOT"), "made meanwhile");
  EXPECT_EQ(t.names().size(), 4u) << "no temporary file is left";

  try {
    // A missing folder is no reason to try further names: the error goes on to the caller.
    WriteRecoveryFile(disk, t.path("gone"), "SAMPLE.LOT", "draws");
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const tk::Error& e) {
    EXPECT_EQ(e.code(), tk::ErrorCode::PathNotFound);
  }
}

// The end of a run, after the terminal is restored.
class RecoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disk.workingDirectory = work;
    disk.home = home;
    shared.recovery.startFolder = work;
    FillDatabase(shared.database, 2);
    shared.state.fileChanged = 1;
  }
  std::string recover(int signal = SIGHUP) { return RecoverUnsavedDraws(shared, disk, signal); }

  // Stays ahead of the folders: members are initialised in the order of their declaration, and the
  // three paths come from tree.
  TempTree tree;
  const std::string work = tree.mkdir("work");
  const std::string home = tree.mkdir("home");
  const std::string docs = tree.mkdir("docs");
  GuardedDisk disk;
  SharedState shared;
};

TEST_F(RecoverTest, WritesOnlyWhenASignalEndsTheRunWithUnsavedDraws) {
  struct Case {
    const char* ending;
    int signal;
    int16_t fileChanged;
    int records;
    bool writes;
  };
  // Writing takes three things together: a signal, a changed file and at least one record. Each of
  // the last three rows lacks just one of them, and must return an empty line and leave both
  // folders empty.
  for (const Case& c : {
           Case{"hang-up", SIGHUP, 1, 2, true},
           Case{"SIGTERM", SIGTERM, 1, 2, true},
           Case{"SIGINT", SIGINT, 1, 1, true},
           Case{"SIGQUIT", SIGQUIT, 1, 1000, true},
           Case{"Exit Program", 0, 1, 2, false},
           Case{"nothing changed", SIGTERM, 0, 2, false},
           Case{"no records", SIGHUP, 1, 0, false},
       }) {
    FillDatabase(shared.database, c.records);
    shared.state.fileChanged = c.fileChanged;
    const std::string expected = FormatLotFile(shared.database);
    const std::string line = recover(c.signal);
    if (c.writes) {
      EXPECT_EQ(line, "numira: unsaved draws written to " + work + "/NUMIRA-RECOVERED.LOT")
          << c.ending;
      EXPECT_EQ(tree.read("work/NUMIRA-RECOVERED.LOT"), expected) << c.ending;
      // Removed so that the next row gets the unnumbered name again and the check for an empty
      // folder can show a leftover temporary file.
      disk.removeFile(work + "/NUMIRA-RECOVERED.LOT");
    } else {
      EXPECT_EQ(line, "") << c.ending;
    }
    EXPECT_TRUE(tree.names("work").empty()) << c.ending;
    EXPECT_TRUE(tree.names("home").empty()) << c.ending;
  }
}

TEST_F(RecoverTest, BesideTheCurrentFileElseInTheStartFolderNumberedWhenTaken) {
  shared.state.currentFileName = "MINE.LOT";
  shared.recovery.currentFolder = docs;
  EXPECT_EQ(recover(), "numira: unsaved draws written to " + docs + "/MINE-RECOVERED.LOT");
  // The first write does not mark the draws in memory as saved, so a second call writes the same
  // draws once more, under the next number.
  EXPECT_EQ(recover(), "numira: unsaved draws written to " + docs + "/MINE-RECOVERED-2.LOT");
  EXPECT_EQ(tree.read("docs/MINE-RECOVERED.LOT"), tree.read("docs/MINE-RECOVERED-2.LOT"));

  // A folder named relative to the start folder is given in full.
  shared.recovery.currentFolder = ".";
  EXPECT_EQ(recover(), "numira: unsaved draws written to " + work + "/MINE-RECOVERED.LOT");

  // Erased in the editor: no current file, whatever folder the last one was in.
  shared.state.currentFileName = "";
  EXPECT_EQ(recover(), "numira: unsaved draws written to " + work + "/NUMIRA-RECOVERED.LOT");
  EXPECT_TRUE(tree.names("home").empty());
}

TEST_F(RecoverTest, AFolderThatCannotBeWrittenFallsBackToTheHomeFolder) {
  shared.state.currentFileName = "MINE.LOT";
  shared.recovery.currentFolder = docs;
  disk.refused.insert(docs);
  // The fallback goes straight from the current file's folder to the home folder; the start
  // folder, writable here, is not used.
  EXPECT_EQ(recover(), "numira: unsaved draws written to " + home + "/MINE-RECOVERED.LOT");
  // A folder that went away meanwhile.
  shared.recovery.currentFolder = tree.path("gone");
  EXPECT_EQ(recover(), "numira: unsaved draws written to " + home + "/MINE-RECOVERED-2.LOT");
  EXPECT_EQ(tree.read("home/MINE-RECOVERED.LOT"), FormatLotFile(shared.database));
}

TEST_F(RecoverTest, WhenNothingCanBeWrittenTheLineSaysWhyAndNothingIsLeft) {
  disk.refused = {work, home};
  EXPECT_EQ(recover(), "numira: unsaved draws could not be written: " + work +
                           ": Permission denied; " + home + ": Permission denied");

  disk.refused.clear();
  // Fails the write itself, now that both folders are accepted again, so whatever was begun there
  // has to be removed. The errno set here is what ends up as "Disk full" in the line.
  disk.writeCall = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  EXPECT_EQ(recover(SIGTERM), "numira: unsaved draws could not be written: " + work +
                                  ": Disk full; " + home + ": Disk full");
  EXPECT_TRUE(tree.names("work").empty());
  EXPECT_TRUE(tree.names("home").empty());
  EXPECT_EQ(shared.state.fileChanged, 1);
  EXPECT_EQ(shared.database.recordCount, 2);
}

// Draws loaded from a recovery file and ended again: the new file beside it
// holds them as they are now and takes its place; one elsewhere does not.
TEST_F(RecoverTest, ANewRecoveryFileBesideTheLoadedOneSupersedesIt) {
  const std::string loaded = tree.write("work/X-RECOVERED.LOT", "older draws");
  shared.state.currentFileName = "X.LOT";
  shared.recovery.currentFolder = work;
  shared.recovery.loadedFile = loaded;
  disk.refused.insert(work);
  EXPECT_EQ(recover(), "numira: unsaved draws written to " + home + "/X-RECOVERED.LOT");
  EXPECT_TRUE(tree.exists("work/X-RECOVERED.LOT"));

  disk.refused.clear();
  // The 2 shows the order: the old file still holds its name while the new one is written, and is
  // deleted afterwards, so the draws are on disk throughout.
  EXPECT_EQ(recover(), "numira: unsaved draws written to " + work + "/X-RECOVERED-2.LOT");
  EXPECT_EQ(tree.names("work"), std::vector<std::string>{"X-RECOVERED-2.LOT"});
}

using test::EditorStandIn;

constexpr const char* kQuestionTitle = "Recovered Draws";

// The program started in a folder that may hold recovery files.
class StartUpTest : public ::testing::Test {
 protected:
  // A fresh run of the menu in the work folder; the message boxes get the answers in turn.
  test::Harness& start(const std::vector<int>& answers = {}, bool askAtStart = true) {
    // Held by pointer, so the reference returned stays valid when a later start() makes the vector
    // grow.
    runs.push_back(std::make_unique<test::Harness>());
    test::Harness& h = *runs.back();
    // Settings, disk and answers have to be in place before app.start(), because the start-up
    // question can come up there or in the run after it.
    h.shared.recovery.askAtStart = askAtStart;
    test::ConfineToTree(h.platform.files, tree);
    h.add<Lotomenu>("Lotomenu");
    h.addPlain<Lblank>("Lblank");
    h.add<FileOpen>("FileOpen");
    h.add<EditorStandIn>("Lbase");
    for (int answer : answers) h.answer(answer);
    h.app.start("Lotomenu");
    h.run();
    return h;
  }
  // Saves through the menu's command, the name typed into the file dialog;
  // failing, its message is answered.
  static void save(test::Harness& h, const std::string& name, bool fails = false) {
    // After a load the editor is the active form; it is closed so that the keys reach the menu.
    h.app.unload("Lbase");
    h.driver.alt('s');  // "&Show Graphs" comes first, then "&Save File to Disk"
    h.driver.alt('s');
    h.driver.key(tk::Key::Enter);
    // Runs once the keys above have opened the dialog, since its text box cannot be looked up
    // before. The text is cleared so that the typed name stands alone.
    h.driver.then([&h, name, fails] {
      ASSERT_NE(h.app.loadedForm("FileOpen"), nullptr) << "the dialog is not open";
      auto& text =
          static_cast<tk::TextBox&>(*h.app.loadedForm("FileOpen")->findControl("TXTOPENFILE"));
      text.setFocus();
      text.setText("");
      h.driver.type(name);
      h.driver.alt('o');
      if (fails) h.answer(tk::kAnswerOk);
    });
    h.run();
  }
  std::string recovered() {
    LotteryDatabase db;
    FillDatabase(db, 3);
    return FormatLotFile(db);
  }

  TempTree tree;
  const std::string work = tree.mkdir("work");
  std::vector<std::unique_ptr<test::Harness>> runs;
};

TEST_F(StartUpTest, NoQuestionWithoutARecoveryFile) {
  // Three near misses that must not raise the question: a plain draw file, a folder with a
  // recovery name, and a temporary name that starts with a dot.
  tree.write("work/SAMPLE.LOT", recovered());
  tree.mkdir("work/DIR-RECOVERED.LOT");
  tree.write("work/.NUMIRA-RECOVERED.LOT.a1b2c3", "left by a write cut short");
  test::Harness& h = start();
  EXPECT_EQ(h.messageCount(), 0u);
  EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
  EXPECT_EQ(h.shared.recovery.startFolder, work);
}

TEST_F(StartUpTest, NoKeepsTheFileAndTheNextStartAsksAgain) {
  tree.write("work/B-RECOVERED.LOT", recovered());
  tree.write("work/A-RECOVERED-2.LOT", recovered());
  // Two recovery files lead to a single question about one of them. Answering No changes neither
  // the disk nor the database, so the second round goes exactly like the first.
  for (int run = 0; run < 2; ++run) {
    test::Harness& h = start({tk::kAnswerNo});
    ASSERT_EQ(h.messageCount(), 1u);
    EXPECT_EQ(h.lastMessage().text,
              "Unsaved draws of an earlier run were saved to A-RECOVERED-2.LOT. Load them now?");
    EXPECT_EQ(h.lastMessage().title, kQuestionTitle);
    EXPECT_EQ(h.lastMessage().buttons, tk::kYesNo);
    EXPECT_EQ(h.db().recordCount, 0);
    EXPECT_EQ(h.state().fileChanged, 0);
    EXPECT_EQ(h.app.activeForm()->name(), "Lotomenu");
  }
  EXPECT_EQ(tree.names("work"), (std::vector<std::string>{"A-RECOVERED-2.LOT", "B-RECOVERED.LOT"}));
}

TEST_F(StartUpTest, YesLoadsUnderTheOriginalNameAndSavingItDeletesTheRecoveryFile) {
  tree.write("work/SAMPLE-RECOVERED.LOT", recovered());
  test::Harness& h = start({tk::kAnswerYes});
  ASSERT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(FormatLotFile(h.db()), recovered());
  EXPECT_EQ(h.state().currentFileName, "SAMPLE.LOT");
  // Counts as changed although just loaded, because the draws are not yet in a file of their own
  // name; a signal at this point would have them rescued again.
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_EQ(h.app.activeForm()->name(), "Lbase") << "the load ends in the editor";

  save(h, "SAMPLE.LOT");
  EXPECT_EQ(h.messageCount(), 1u);
  EXPECT_EQ(tree.names("work"), std::vector<std::string>{"SAMPLE.LOT"});
  EXPECT_EQ(tree.read("work/SAMPLE.LOT"), recovered());
  EXPECT_EQ(h.state().fileChanged, 0);
  EXPECT_EQ(start().messageCount(), 0u) << "nothing is asked any more";
}

TEST_F(StartUpTest, WithNoneInTheStartFolderTheHomeFolderIsAskedAbout) {
  tree.write("home/MINE-RECOVERED.LOT", recovered());
  test::Harness& h = start({tk::kAnswerYes});
  ASSERT_EQ(h.messageCount(), 1u);
  // For a file in the home folder the question gives the full path; in the start folder it gives
  // the bare name.
  EXPECT_EQ(h.lastMessage().text, "Unsaved draws of an earlier run were saved to " +
                                      tree.path("home/MINE-RECOVERED.LOT") + ". Load them now?");
  EXPECT_EQ(FormatLotFile(h.db()), recovered());
  EXPECT_EQ(h.state().currentFileName, "MINE.LOT");
  EXPECT_EQ(h.shared.recovery.currentFolder, tree.path("home"));
  EXPECT_EQ(h.app.activeForm()->name(), "Lbase");
}

// Started with a file, the program loads that file; only a recovery file of
// that file is offered, as it loads, so memory and screen hold one database.
TEST_F(StartUpTest, AFileOfTheCommandLineIsLoadedAndOnlyItsOwnRecoveryFileOffered) {
  tree.write("work/OTHER-RECOVERED.LOT", recovered());
  const std::string own = "1,2,9,\"own\"\r\n\"\",\"d\",3,7,0,0,0,0,0,0,0,0\r\n";
  tree.write("docs/OWN.LOT", own);

  // With askAtStart off, OTHER-RECOVERED.LOT in the start folder is not mentioned, neither at the
  // start nor by the load that follows.
  test::Harness& h = start({}, false);
  EXPECT_EQ(h.messageCount(), 0u);
  EXPECT_TRUE(LoadDatabaseFile(h.app, h.shared, tree.path("docs/OWN.LOT")));
  EXPECT_EQ(h.messageCount(), 0u);
  EXPECT_EQ(FormatLotFile(h.db()), own);
  EXPECT_EQ(h.state().currentFileName, "OWN.LOT");

  tree.write("docs/OWN-RECOVERED.LOT", recovered());
  // Both answers end with OWN.LOT as the current name. No loads the file itself, unchanged; Yes
  // puts the rescued draws in its place and marks them as changed. Neither deletes the recovery
  // file, so the second round finds it too.
  for (const int answer : {tk::kAnswerNo, tk::kAnswerYes}) {
    test::Harness& again = start({}, false);
    EXPECT_EQ(again.messageCount(), 0u);
    again.answer(answer);
    EXPECT_TRUE(LoadDatabaseFile(again.app, again.shared, tree.path("docs/OWN.LOT")));
    ASSERT_EQ(again.messageCount(), 1u);
    EXPECT_EQ(again.lastMessage().text, "Unsaved draws of an earlier run were saved to " +
                                            tree.path("docs/OWN-RECOVERED.LOT") +
                                            ". Load them now?");
    EXPECT_EQ(FormatLotFile(again.db()), answer == tk::kAnswerYes ? recovered() : own);
    EXPECT_EQ(again.state().currentFileName, "OWN.LOT");
    EXPECT_EQ(again.state().fileChanged, answer == tk::kAnswerYes ? 1 : 0);
    EXPECT_EQ(again.app.activeForm()->name(), "Lbase");
    EXPECT_TRUE(tree.exists("docs/OWN-RECOVERED.LOT"));
  }
}

TEST_F(StartUpTest, ABadRecoveryFileIsReportedAsALoadAndKept) {
  // A first line that begins with 5 and has no draw lines after it makes the load fail. The second
  // answer is for the error box.
  tree.write("work/NUMIRA-RECOVERED.LOT", "5,6,49,\"cut short\"\r\n");
  test::Harness& h = start({tk::kAnswerYes, tk::kAnswerOk});
  ASSERT_EQ(h.messageCount(), 2u);
  EXPECT_EQ(h.lastMessage().title, "Loading Error");
  EXPECT_EQ(h.db().recordCount, 0);
  EXPECT_EQ(h.state().fileChanged, 0);
  EXPECT_EQ(h.state().currentFileName, "");
  EXPECT_EQ(h.app.activeForm()->name(), "Lbase");
  EXPECT_TRUE(tree.exists("work/NUMIRA-RECOVERED.LOT"));
}

// The recovery file goes only with a completed save of its draws.
TEST_F(StartUpTest, TheRecoveryFileStaysUntilItsDrawsAreSaved) {
  tree.write("work/OTHER.LOT", "1,2,9,\"other\"\r\n\"\",\"d\",3,7,0,0,0,0,0,0,0,0\r\n");
  struct Case {
    const char* path;
    std::function<void(test::Harness&)> act;
  };
  // Each row starts with the recovered draws loaded and then takes a path that must not delete
  // their file. In the second, the saved file and the recovery file are one, so deleting it would
  // lose the draws just saved. In the third, the draws in memory are no longer the recovered ones,
  // so saving them must not count as saving those.
  const std::vector<Case> cases = {
      {"a save failing on a full disk",
       [](test::Harness& h) {
         h.platform.files.writeCall = [](int, const void*, size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         };
         save(h, "NEW.LOT", true);
         EXPECT_EQ(h.lastMessage().title, "Saving Error");
       }},
      {"a save under the recovery file's own name",
       [](test::Harness& h) { save(h, "NUMIRA-RECOVERED.LOT"); }},
      {"a save after loading another file",
       [](test::Harness& h) {
         h.app.unload("Lbase");
         h.driver.alt('l');
         h.driver.then([&h] {
           auto& text =
               static_cast<tk::TextBox&>(*h.app.loadedForm("FileOpen")->findControl("TXTOPENFILE"));
           text.setText("");
           h.driver.type("OTHER.LOT");
           h.driver.alt('o');
           h.answer(tk::kAnswerYes);  // the recovered draws are not saved
         });
         h.run();
         ASSERT_EQ(h.db().lotteryTitle, "other");
         save(h, "COPY.LOT");
       }},
  };
  for (const Case& c : cases) {
    tree.write("work/NUMIRA-RECOVERED.LOT", recovered());
    test::Harness& h = start({tk::kAnswerYes});
    ASSERT_EQ(h.db().recordCount, 3) << c.path;
    c.act(h);
    EXPECT_TRUE(tree.exists("work/NUMIRA-RECOVERED.LOT")) << c.path;
  }
  // The loop checks only that the file exists; its content is compared once, after the last row.
  EXPECT_EQ(tree.read("work/NUMIRA-RECOVERED.LOT"), recovered());
}

}  // namespace
}  // namespace numira
