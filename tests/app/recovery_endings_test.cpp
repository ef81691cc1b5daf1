// The whole program, headless, ended from outside on each path that can be
// running when the signal comes: the database in memory is intact when the
// recovery file is written, and nothing else is written or lost.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "app/form_registry.h"
#include "core/lot_file.h"
#include "core/recovery_files.h"
#include "support/confined_disk.h"
#include "support/temp_tree.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/terminal/headless_driver.h"

namespace numira {
namespace {

// Pauses that can end the program part way through an animation.
class PausingPlatform : public tk::FakePlatform {
 public:
  // The base class goes first, so the hook sees the state this pause leaves behind. The hook is
  // empty in most cases, and calling an empty std::function would throw.
  void pause(int milliseconds) override {
    tk::FakePlatform::pause(milliseconds);
    if (onPause) onPause();
  }
  std::function<void()> onPause;
};

// One run of the program in a fresh folder, with unsaved draws in memory.
struct Session {
  // The disk is confined to the tree before the program starts, so nothing it does can reach real
  // files. The draws are put straight into the shared database after the start, without going
  // through the editor.
  Session() {
    test::ConfineToTree(platform.files, tree);
    shared.dataDirectory = std::string(NUMIRA_SOURCE_DIR) + "/data";
    tree.write("work/OTHER.LOT", "1,2,9,\"other\"\r\n\"\",\"d\",3,7,0,0,0,0,0,0,0,0\r\n");
    registerForms(app, shared);
    app.start("Lotomenu");
    LotteryDatabase& db = shared.database;
    db.picksPerDraw = 6;
    db.highestNumber = 49;
    db.lotteryTitle = "Typed in";
    db.recordCount = 2;
    for (int r = 1; r <= 2; ++r) {
      db.records[r].drawDate = "12-0" + std::to_string(r) + "-2026";
      // Gives 9 to 14 for the first draw and 17 to 22 for the second, ascending and below 49.
      for (int i = 1; i <= 6; ++i) db.records[r].numbers[i] = static_cast<int16_t>(r * 8 + i);
    }
    // Marks the draws as unsaved; without it the recovery has nothing to write.
    shared.state.fileChanged = 1;
  }
  // Answers the next message box with its letter once it is up.
  void answer(char letter) {
    // Queued, not typed at once, because the box does not exist yet while the script is being set
    // up.
    driver.then([this, letter] { driver.type(std::string(1, letter)); });
  }
  // Types into the open file dialog's name box, without pressing OK.
  void typeFileName(const std::string& name) {
    // The dialog has to be loaded already: the result is dereferenced and cast without a check, so
    // call this from a queued step.
    auto& text = static_cast<tk::TextBox&>(*app.loadedForm("FileOpen")->findControl("TXTOPENFILE"));
    text.setFocus();
    text.setText(name);
  }
  std::string active() const { return app.activeForm() ? app.activeForm()->name() : ""; }

  // app is built from driver and platform, so it is declared last and destroyed before them.
  test::TempTree tree;
  tk::HeadlessDriver driver;
  PausingPlatform platform;
  SharedState shared;
  tk::Application app{driver, platform};
};

// Each case queues input up to one point in the program, ends it there and then runs the recovery.
// The draws in memory must be unchanged, and the recovery file appears just when the program was
// ended by a signal with unsaved records.
TEST(RecoveryEndings, EveryPathKeepsTheDrawsAndOnlyTheRecoveryFileIsWritten) {
  struct Case {
    const char* path;
    std::function<void(Session&)> reach;  // queues the input that gets there and the ending
    int signal;                           // the ending signal, 0 for the program's own end
    bool writes;
  };
  const std::vector<Case> cases = {
      {"at the menu", [](Session& r) { r.driver.terminate(SIGTERM); }, SIGTERM, true},
      {"in the exit question",
       [](Session& r) {
         r.driver.alt('x');
         r.driver.then([&r] {
           EXPECT_EQ(r.app.messageLog().back().title, "Changed File in Memory");
           r.driver.hangUp();
         });
       },
       SIGHUP, true},
      {"the exit question answered Yes, then a signal",
       [](Session& r) {
         r.driver.alt('x');
         r.answer('y');
         r.driver.then([&r] { r.driver.terminate(SIGINT); });
       },
       SIGINT, true},
      {"the exit question answered No",
       [](Session& r) {
         // Answering No is the user's own decision to give up the draws: the program ends by
         // itself with signal 0 and no recovery file is written.
         r.driver.alt('x');
         r.answer('n');
       },
       0, false},
      {"in the save's file dialog, a name typed",
       [](Session& r) {
         r.driver.alt('s');
         r.driver.alt('s');
         r.driver.key(tk::Key::Enter);
         // OK is not pressed, so NEW.LOT must not appear; the draws go to the recovery file
         // instead.
         r.driver.then([&r] {
           r.typeFileName("NEW.LOT");
           r.driver.terminate(SIGTERM);
         });
       },
       SIGTERM, true},
      {"in the load's file dialog, another file named",
       [](Session& r) {
         r.driver.alt('l');
         // OTHER.LOT is named but not loaded, so its single draw must not replace the two in
         // memory.
         r.driver.then([&r] {
           r.typeFileName("OTHER.LOT");
           r.driver.hangUp();
         });
       },
       SIGHUP, true},
      {"in the print question",
       [](Session& r) {
         r.driver.alt('p');
         r.driver.then([&r] {
           EXPECT_EQ(r.app.messageLog().back().text, "Continue with Printout.");
           r.driver.terminate(SIGINT);
         });
       },
       SIGINT, true},
      {"during the picker's animation",
       [](Session& r) {
         r.driver.alt('d');
         r.driver.alt('c');
         // The signal comes at the third pause, in the middle of the animation. The size is
         // compared for equality, so later pauses do not send it again.
         r.platform.onPause = [&r] {
           if (r.platform.pauses.size() == 3) r.driver.terminate(SIGQUIT);
         };
       },
       SIGQUIT, true},
      {"in the viewer's word search",
       [](Session& r) {
         r.driver.alt('u');
         r.driver.alt('w');
         r.driver.then([&r] { r.driver.type("number\r\r"); });
         r.driver.then([&r] {
           EXPECT_EQ(r.app.messageLog().back().text, "Go to next word ?");
           r.driver.terminate(SIGTERM);
         });
       },
       SIGTERM, true},
      {"in the editor's erase question",
       [](Session& r) {
         r.driver.alt('v');
         r.driver.alt('d');
         // The question is still unanswered when the hang-up comes, so nothing may have been
         // erased.
         r.driver.then([&r] {
           EXPECT_EQ(r.app.messageLog().back().title, "Erase Database");
           r.driver.hangUp();
         });
       },
       SIGHUP, true},
      {"nothing changed",
       [](Session& r) {
         r.shared.state.fileChanged = 0;
         r.driver.terminate(SIGTERM);
       },
       SIGTERM, false},
      {"no records",
       [](Session& r) {
         // fileChanged is still 1 here: an empty database is not worth a recovery file even when
         // marked as changed.
         r.shared.database.recordCount = 0;
         r.driver.hangUp();
       },
       SIGHUP, false},
  };
  for (const Case& c : cases) {
    // A new session for each case, so files, messages and pauses do not carry over.
    Session r;
    c.reach(r);
    // Taken after reach, which may change the database directly, as the case without records does,
    // and before run, which plays the queued input.
    const std::string before = FormatLotFile(r.shared.database);
    r.app.run();
    // The remaining checks make sense just for a program that has ended, so a case that got stuck
    // stops the test and names the form it is in.
    ASSERT_TRUE(r.app.ended()) << c.path << ", still in " << r.active();
    EXPECT_EQ(r.app.scriptFailure(), "") << c.path;
    EXPECT_EQ(r.app.endSignal(), c.signal) << c.path;
    EXPECT_EQ(FormatLotFile(r.shared.database), before) << c.path;

    // Called after run has returned, when no form is working on the database any more. The signal
    // is passed on because it tells an outside ending from the user's own exit.
    const std::string line = RecoverUnsavedDraws(r.shared, r.platform.files, r.app.endSignal());
    const std::string work = r.tree.path("work");
    std::vector<std::string> expected = {"OTHER.LOT"};
    if (c.writes) {
      EXPECT_EQ(line, "numira: unsaved draws written to " + work + "/NUMIRA-RECOVERED.LOT")
          << c.path;
      // Put in front because the listing is compared in sorted order and NUMIRA comes before
      // OTHER.
      expected.insert(expected.begin(), "NUMIRA-RECOVERED.LOT");
      // A missing file is reported by the folder listing below; reading it here would only add a
      // second failure.
      if (r.tree.exists("work/NUMIRA-RECOVERED.LOT")) {
        EXPECT_EQ(r.tree.read("work/NUMIRA-RECOVERED.LOT"), before) << c.path;
      }
    } else {
      EXPECT_EQ(line, "") << c.path;
    }
    // The full listing also catches a NEW.LOT from the save dialog or a leftover temporary file.
    EXPECT_EQ(r.tree.names("work"), expected) << c.path;
    // The work folder took the recovery file, so the home folder must stay empty.
    EXPECT_TRUE(r.tree.names("home").empty()) << c.path;
    EXPECT_TRUE(r.platform.printer.jobs().empty()) << c.path;
  }
}

}  // namespace
}  // namespace numira
