/*
 * Runs the file dialog against a small directory tree and checks what it hands back to the load
 * and save commands. Each test queues a script, shows the dialog modally and, once it has closed,
 * reads chosenPath, chosenFileName and navigationMode from the shared state. A name with a
 * wildcard filters the list, one with a directory part moves the lists there, and a plain name
 * with a known extension closes the dialog. Steps that must see the result of earlier keys are
 * nested one inside the other.
 */
#include "filedialog/file_open.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/confined_disk.h"
#include "support/harness.h"
#include "support/temp_tree.h"
#include "toolkit/controls/dir_list_box.h"
#include "toolkit/controls/drive_list_box.h"
#include "toolkit/controls/file_list_box.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/platform/directory_reading.h"
#include "toolkit/text/cp437.h"

namespace numira {
namespace {

// The dialog's interior starts at screen row 2, column 20.
constexpr int kTop = 2;
constexpr int kLeft = 20;

class FileOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names mix upper and lower case to show that patterns and sorting ignore it. The text
    // file and the hidden one must not appear under *.LOT.
    tree.write("work/SAMPLE.LOT", "x");
    tree.write("work/sample2.lot", "x");
    tree.write("work/b1.lot", "x");
    tree.write("work/B22.LOT", "x");
    tree.write("work/readme.txt", "x");
    tree.write("work/.hidden.lot", "x");
    tree.write("work/sub/INNER.LOT", "x");
    tree.mkdir("work/sub/deeper");
    // The dialog starts in the tree; the process's own directory is never changed.
    noMedium = "/mnt/" + tree.root().substr(tree.root().rfind('/') + 1) + "-no-medium";
    // The extra line has the form of an entry in the system's mount table. It puts a disc drive in
    // the drive list whose directory cannot be read.
    test::ConfineToTree(h.platform.files, tree, "/dev/sr0 " + noMedium + " iso9660 ro 0 0\n");
    h.add<FileOpen>("FileOpen");
  }

  // Shows the dialog as the load and save commands do; the script runs inside it.
  void open(const std::function<void()>& script, const char* caption = "Load File") {
    // The dialog leaves this 1 alone when a name is accepted and changes it to 6 on Cancel, which
    // is how the caller tells the two apart.
    h.state().navigationMode = 1;
    h.state().dialogCaption = caption;
    // Leftovers that opening the dialog has to clear; otherwise a cancelled dialog could hand back
    // an earlier choice.
    h.state().chosenPath = "stale";
    h.state().chosenFileName = "stale";
    h.app.control("FileOpen", "CURFILNAM").setCaption(h.state().currentFileName);
    // Queued before the dialog is shown, because showModal returns only after it has closed. A
    // script must therefore end by closing the dialog.
    h.driver.then(script);
    h.app.showModal("FileOpen");
    // A step that could not be carried out is reported here, after the dialog is gone.
    EXPECT_EQ(h.app.scriptFailure(), "");
  }
  template <class T>
  T& control(const char* name) {
    // The cast is not checked, so the type must fit the named control. The form exists only while
    // the dialog is shown, so this is for use inside a script.
    return static_cast<T&>(*h.app.loadedForm("FileOpen")->findControl(name));
  }
  tk::TextBox& text() { return control<tk::TextBox>("TxtOpenFile"); }
  tk::FileListBox& files() { return control<tk::FileListBox>("filOpenList"); }
  tk::DirListBox& dirs() { return control<tk::DirListBox>("dirOpenList"); }
  tk::DriveListBox& drives() { return control<tk::DriveListBox>("drvOpenList"); }
  std::string focused() { return h.app.activeForm()->activeControl()->name(); }
  bool dialogOpen() { return h.app.loadedForm("FileOpen") != nullptr; }
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (int i = 0; i < files().listCount(); ++i) out.push_back(files().list(i));
    return out;
  }
  // Replaces the text box's content by typing, as a user does.
  void retype(const std::string& name) {
    text().setFocus();
    // One Backspace per character from the end. The keys are only queued, so the length read in
    // the loop stays the same until all of them are in; the new name follows them.
    h.driver.key(tk::Key::End);
    for (size_t i = 0; i < text().text().size(); ++i) h.driver.key(tk::Key::Backspace);
    h.driver.type(name);
  }
  void typeAndConfirm(const std::string& name) {
    retype(name);
    // Alt+O presses OK from any control.
    h.driver.alt('o');
  }
  void cancel() { h.driver.alt('c'); }

  test::TempTree tree;
  test::Harness h;
  std::string noMedium;
};

TEST_F(FileOpenTest, OpensOnThePatternInTheCurrentDirectory) {
  h.state().currentFileName = "MYFILE.LOT";
  open([&] {
    EXPECT_EQ(h.state().chosenPath, "");
    EXPECT_EQ(h.state().chosenFileName, "");
    EXPECT_EQ(h.app.activeForm()->caption(), "Load File");
    EXPECT_EQ(focused(), "TxtOpenFile");
    EXPECT_EQ(text().text(), "*.LOT");
    EXPECT_EQ(files().pattern(), "*.LOT");
    // Sorted without regard to case: b1 before B22, and the two samples in the order of the
    // letters and digits after the common part.
    EXPECT_EQ(listed(),
              (std::vector<std::string>{"b1.lot", "B22.LOT", "SAMPLE.LOT", "sample2.lot"}));
    EXPECT_EQ(control<tk::Label>("lblOpenPath").caption(), tree.path("work"));
    EXPECT_EQ(dirs().path(), tree.path("work"));
    // The drive shown is the mounted root that holds the tree, not the working directory.
    EXPECT_EQ(drives().drive(), "/");
    // Screen: title bar at row 1, the name in memory, the path label in colour 13.
    EXPECT_NE(h.line(1).find("Load File"), std::string::npos);
    EXPECT_EQ(h.cells(kTop + 1).substr(kLeft + 1, 33), " File Name in Memory:  MYFILE.LOT");
    EXPECT_EQ(h.bg(kTop + 5).substr(kLeft + 1, 40), std::string(40, 'd'));
    // The name box has the focus with its pattern selected, so typing replaces it.
    EXPECT_EQ(h.bg(kTop + 3).substr(kLeft + 1, 17), std::string(5, '0') + std::string(12, 'b'));
    // The caption is centred: two letters in ten cells start at cell 4.
    EXPECT_EQ(h.cells(kTop + 3).substr(kLeft + 20, 10).find("OK"), 4u);
    cancel();
  });
}

TEST_F(FileOpenTest, ATypedNameIsHandedBackUpperCasedWithThePath) {
  open([&] { typeAndConfirm("mydata.lot"); });
  EXPECT_FALSE(dialogOpen());
  // The name comes back in capitals although no such file exists in the directory; the dialog does
  // not ask for an existing one.
  EXPECT_EQ(h.state().chosenFileName, "MYDATA.LOT");
  // The path ends with a slash, so the caller can put the name straight behind it.
  EXPECT_EQ(h.state().chosenPath, tree.path("work") + "/");
  EXPECT_EQ(h.state().navigationMode, 1);
}

TEST_F(FileOpenTest, NamesWithoutTheLotExtensionAreRefused) {
  // No extension, a wrong one, one that only begins like a known one, a second dot in the name,
  // and a dot in the directory part: each is refused.
  for (const char* typed : {"mydata", "MYDATA.TXT", "MYDATA.LOTX", "a.b.lot", "my.dir/a.lot",
                            "MYDATA.CSVX", "a.b.csv"}) {
    const size_t before = h.messageCount();
    open(
        [&] {
          typeAndConfirm(typed);
          // This step runs after OK has been pressed, while the message box is open. The next one
          // inside it runs after the box is answered.
          h.driver.then([&] {
            ASSERT_EQ(h.messageCount(), before + 1) << typed;
            EXPECT_EQ(h.lastMessage().text, "Check Name");
            // The message takes its title from the dialog's caption, so saving and loading are
            // told apart.
            EXPECT_EQ(h.lastMessage().title, "Save File");
            EXPECT_EQ(h.lastMessage().buttons, tk::kOkOnly);
            h.driver.type("o");
            h.driver.then([&] {
              EXPECT_TRUE(dialogOpen());
              // The refused name stays in the box for correction, already in capitals.
              EXPECT_EQ(text().text(), tk::upperCase(typed));
              cancel();
            });
          });
        },
        "Save File");
  }
}

TEST_F(FileOpenTest, ACsvNameIsAcceptedAndItsPatternListsTheCsvFiles) {
  tree.write("work/draws.csv", "x");
  tree.write("work/OLD.CSV", "x");
  open([&] {
    // A wildcard makes this a pattern and not a choice, so the dialog stays open with the list
    // filtered anew.
    typeAndConfirm("*.csv");
    h.driver.then([&] {
      EXPECT_TRUE(dialogOpen());
      EXPECT_EQ(text().text(), "*.CSV");
      EXPECT_EQ(listed(), (std::vector<std::string>{"draws.csv", "OLD.CSV"}));
      EXPECT_EQ(h.messageCount(), 0u);
      // Now a plain name, which closes the dialog. Both steps are needed to see that the pattern
      // did not count as the choice.
      typeAndConfirm("draws.csv");
    });
  });
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(h.state().chosenFileName, "DRAWS.CSV");
  EXPECT_EQ(h.state().chosenPath, tree.path("work") + "/");
  EXPECT_EQ(h.state().navigationMode, 1);
}

TEST_F(FileOpenTest, PatternsFilterTheListAndKeepTheDialogOpen) {
  struct Case {
    const char* typed;
    const char* shown;
    std::vector<std::string> listed;
  };
  // A star stands for any number of characters and a question mark for exactly one, so B?.LOT
  // finds b1.lot but not B22.LOT.
  const std::vector<Case> cases = {
      {"*.LOT", "*.LOT", {"b1.lot", "B22.LOT", "SAMPLE.LOT", "sample2.lot"}},
      {"B*.LOT", "B*.LOT", {"b1.lot", "B22.LOT"}},
      {"b?.lot", "B?.LOT", {"b1.lot"}},
  };
  for (const Case& c : cases) {
    open([&] {
      if (std::string(c.typed) == "*.LOT") {
        // The untouched pattern goes through the same path as a typed one.
        h.driver.alt('o');  // OK at once on the initial pattern
      } else {
        typeAndConfirm(c.typed);
      }
      h.driver.then([&] {
        EXPECT_TRUE(dialogOpen());
        EXPECT_EQ(text().text(), c.shown);
        EXPECT_EQ(focused(), "TxtOpenFile");
        EXPECT_EQ(listed(), c.listed) << c.typed;
        EXPECT_EQ(h.messageCount(), 0u);
        cancel();
      });
    });
  }
}

TEST_F(FileOpenTest, ANameWithADirectoryPartMovesAllListsThere) {
  // Noted so the end of the test can show that moving through directories happens inside the
  // dialog only and leaves the process where it was.
  const std::string processDir = tk::processDirectory();
  open([&] {
    // The directory is found although it is written in small letters on disk. Only the move is
    // carried out: the file name is dropped, the pattern returns, and the name has to be confirmed
    // again.
    typeAndConfirm("SUB/INNER.LOT");
    h.driver.then([&] {
      EXPECT_TRUE(dialogOpen());
      EXPECT_EQ(files().path(), tree.path("work/sub"));
      EXPECT_EQ(dirs().path(), tree.path("work/sub"));
      EXPECT_EQ(control<tk::Label>("lblOpenPath").caption(), tree.path("work/sub"));
      // The drive list keeps a directory of its own, which must move along with the other two
      // lists and the label.
      EXPECT_EQ(drives().directory(), tree.path("work/sub"));
      EXPECT_EQ(text().text(), "*.LOT");
      EXPECT_EQ(listed(), (std::vector<std::string>{"INNER.LOT"}));
      typeAndConfirm("inner.lot");
    });
  });
  EXPECT_EQ(h.state().chosenPath, tree.path("work/sub") + "/");
  EXPECT_EQ(h.state().chosenFileName, "INNER.LOT");
  EXPECT_EQ(tk::processDirectory(), processDir);
}

TEST_F(FileOpenTest, AtTheRootThePathGetsNoSecondSlash) {
  open([&] {
    // An absolute path with a pattern moves to the root and keeps the dialog open.
    typeAndConfirm("/*.LOT");
    h.driver.then([&] {
      EXPECT_EQ(dirs().path(), "/");
      typeAndConfirm("new.lot");
    });
  });
  // The root already ends in a slash. Adding one as for other directories would give two.
  EXPECT_EQ(h.state().chosenPath, "/");
  EXPECT_EQ(h.state().chosenFileName, "NEW.LOT");
}

TEST_F(FileOpenTest, AClickedFileIsAcceptedAsItStands) {
  open([&] {
    // The fourth row of the file list is sample2.lot; a double click focuses the name.
    h.driver.doubleClick(kTop + 6 + 3, kLeft + 3);
    h.driver.then([&] {
      // The name is shown as it is on disk; the capitals come only with OK.
      EXPECT_EQ(text().text(), "sample2.lot");
      EXPECT_EQ(focused(), "TxtOpenFile");
      h.driver.alt('o');
    });
  });
  EXPECT_EQ(h.state().chosenFileName, "SAMPLE2.LOT");
  EXPECT_EQ(h.state().chosenPath, tree.path("work") + "/");
}

TEST_F(FileOpenTest, AHighlightedDirectoryIsOpenedByOkAndThePatternComesBack) {
  open([&] {
    // A valid name is typed first, to show that a highlighted directory takes precedence over it
    // when OK is pressed.
    retype("mydata.lot");
    // Three Tabs lead from the name box to the directory list.
    h.driver.key(tk::Key::Tab);
    h.driver.key(tk::Key::Tab);
    h.driver.key(tk::Key::Tab);
    h.driver.key(tk::Key::Down);  // highlights "sub" without opening it
    h.driver.then([&] {
      EXPECT_EQ(focused(), "dirOpenList");
      EXPECT_EQ(dirs().path(), tree.path("work"));
      // Highlighting moves the selected path only; the path in use is still the old one until OK.
      EXPECT_EQ(dirs().selectedPath(), tree.path("work/sub"));
      h.driver.alt('o');
      h.driver.then([&] {
        EXPECT_TRUE(dialogOpen());
        EXPECT_EQ(dirs().path(), tree.path("work/sub"));
        // The typed mydata.lot is gone and the pattern is back, so the next OK cannot accept it by
        // mistake.
        EXPECT_EQ(text().text(), "*.LOT");
        EXPECT_EQ(focused(), "TxtOpenFile");
        cancel();
      });
    });
  });
  // The 6 comes from the Cancel; opening the directory had not ended the dialog.
  EXPECT_EQ(h.state().navigationMode, 6);
}

TEST_F(FileOpenTest, CancelHandsBackSixAndNoChoice) {
  open([&] {
    // A file is picked and the name edited before Cancel, so there is a choice that must not get
    // out.
    h.driver.click(kTop + 6, kLeft + 3);  // a file
    h.driver.type("x");
    cancel();
  });
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(h.state().navigationMode, 6);
  EXPECT_EQ(h.state().chosenPath, "");
  EXPECT_EQ(h.state().chosenFileName, "");
}

TEST_F(FileOpenTest, ADriveThatCannotBeReadIsReportedAndTheListGoesBack) {
  open([&] {
    // The list counts from 0: the root, the home directory, then the disc drive from the mount
    // line.
    EXPECT_EQ(drives().list(2), noMedium);
    h.driver.click(kTop + 6, kLeft + 25);      // opens the drive list
    // The opened list shows its first drive two rows below the closed box, so the third is four
    // rows below.
    h.driver.click(kTop + 6 + 4, kLeft + 25);  // its third drive
    h.driver.then([&] {
      ASSERT_EQ(h.messageCount(), 1u);
      EXPECT_EQ(h.lastMessage().text, "Path not found");
      EXPECT_EQ(h.lastMessage().title, "Load File");
      h.driver.type("o");
      h.driver.then([&] {
        // After the message the drive goes back to the last one that worked, and the directory and
        // file lists have not moved.
        EXPECT_EQ(drives().drive(), "/");
        EXPECT_EQ(dirs().path(), tree.path("work"));
        EXPECT_EQ(files().path(), tree.path("work"));
        // The home drive works.
        h.driver.click(kTop + 6, kLeft + 25);
        h.driver.click(kTop + 6 + 3, kLeft + 25);
        h.driver.then([&] {
          // A drive that can be read moves the directory list and the path label with it, which
          // shows that the failed choice did no lasting harm.
          EXPECT_EQ(dirs().path(), tree.path("home"));
          EXPECT_EQ(control<tk::Label>("lblOpenPath").caption(), tree.path("home"));
          cancel();
        });
      });
    });
  });
}

TEST_F(FileOpenTest, AnErrorDuringOkIsShownAndTheTextIsHandedBack) {
  open([&] {
    // The directory part does not exist, so the move fails while OK is being handled.
    typeAndConfirm("missing/a.lot");
    h.driver.then([&] {
      ASSERT_EQ(h.messageCount(), 1u);
      EXPECT_EQ(h.lastMessage().text, "Path not found");
      EXPECT_EQ(h.lastMessage().title, "Load File");
      h.driver.type("o");
    });
  });
  // Unlike a refused name, this error ends the dialog once the message is answered.
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(h.state().navigationMode, 1);
  // The path is still the directory shown before the failed move, and the whole typed text is the
  // name, its directory part included. With the mode left at 1, the caller sees this as an
  // accepted choice.
  EXPECT_EQ(h.state().chosenPath, tree.path("work") + "/");
  EXPECT_EQ(h.state().chosenFileName, "MISSING/A.LOT");
}

}  // namespace
}  // namespace numira
