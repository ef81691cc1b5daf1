/*
 * Drives the Import form with simulated keys, clicks and clock time, and checks that a CSV file
 * replaces the lottery database only once the import is confirmed. The fixture starts the program
 * at its menu with an unsaved database in memory and CSV files in a temporary tree. Its load()
 * goes through the menu and the file dialog, then runs a test's steps on the form. Steps that
 * depend on earlier input are queued with driver.then, nested where one follows another. After the
 * run, a test looks at the new database or calls expectDatabaseKept.
 */
#include "csv/limport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/database_file_commands.h"
#include "core/lblank.h"
#include "core/lot_file.h"
#include "core/lotomenu.h"
#include "csv/csv_file_commands.h"
#include "filedialog/file_open.h"
#include "support/confined_disk.h"
#include "support/editor_stand_in.h"
#include "support/harness.h"
#include "support/temp_tree.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/option_button.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/text/text_layout.h"

namespace numira {
namespace {

using test::EditorStandIn;

// Two columns of dates, neither named as the draws' dates: the import cannot tell which.
constexpr const char* kTwoDates =
    "d1,d2,N1,N2,N3\n"
    "2026-01-07,2026-04-07,1,2,3\n"
    "2026-01-14,2026-04-14,6,5,4\n"
    "2026-01-21,2026-04-21,7,8,9\n";
// No box needs filling for this file: the import finds the date and three number columns by itself
// and ignores Bonus. The highest number in those columns is 9, which is what highestNumber becomes
// when no other is given.
constexpr const char* kDraws =
    "Draw,Date,N1,N2,N3,Bonus\n"
    "5,2026-01-07,1,2,3,4\n"
    "6,2026-01-14,6,5,4,2\n"
    "7,2026-01-21,9,8,7,1\n";

// A date over three columns: month, day and year.
constexpr const char* kDateInParts =
    "Month,Day,Year,N1,N2,N3\n"
    "1,7,2026,1,2,3\n"
    "1,14,2026,6,5,4\n"
    "1,21,2026,9,8,7\n";

// Holds the running program and the state that the database must keep when an import is given up.
// SetUp leaves the menu open; load() and control() depend on the forms registered there.
class ImportFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ConfineToTree(h.platform.files, tree);
    InstallCsvFileCommands(h.shared);
    h.add<Lotomenu>("Lotomenu");
    h.addPlain<Lblank>("Lblank");
    h.add<FileOpen>("FileOpen");
    h.add<Limport>("Limport");
    // Registered under the name Lbase, the form that must be active once a load has ended, whether
    // it imported or not.
    h.add<EditorStandIn>("Lbase");
    h.app.start("Lotomenu");
    tree.write("work/two.csv", kTwoDates);
    tree.write("work/draws.csv", kDraws);
    tree.write("work/parts.csv", kDateInParts);
    // A database the import must not touch until OK.
    LotteryDatabase& db = h.db();
    db.clearRecords();
    db.picksPerDraw = 6;
    db.highestNumber = 49;
    db.lotteryTitle = "Old lotto";
    db.recordCount = 1;
    db.records[1].drawDate = "01-01-2026";
    // Both indexes count from 1: numbers[1] to numbers[6] become 7, 14, 21, 28, 35 and 42, all
    // within the highest number of 49.
    for (int i = 1; i <= 6; ++i) db.records[1].numbers[i] = static_cast<int16_t>(i * 7);
    h.state().currentFileName = "OLD.LOT";
    // Marks the draws as unsaved. The load then asks before going on, and load() has an answer
    // ready for that question.
    h.state().fileChanged = 1;
    // Taken after the last change to the database, since later comparisons are made against this
    // text.
    before = FormatLotFile(db);
  }

  // The menu's load command with name typed in the file dialog; inForm runs on the Import form.
  void load(const std::string& name, const std::function<void()>& inForm) {
    h.app.unload("Lbase");  // back in the menu
    h.driver.alt('l');
    h.driver.then([this, name, inForm] {
      ASSERT_NE(h.app.loadedForm("FileOpen"), nullptr) << "the dialog is not open";
      auto& box =
          static_cast<tk::TextBox&>(*h.app.loadedForm("FileOpen")->findControl("TXTOPENFILE"));
      box.setFocus();
      // Emptied first, so that the typed name is the whole text of the box whatever the dialog put
      // there.
      box.setText("");
      h.driver.type(name);
      h.driver.alt('o');
      // The draws in memory are unsaved: the load asks first.
      h.answer(tk::kAnswerYes);
      // Queued from inside the step above, so it runs after the typed name and the dialog's access
      // key have been handled and the Import form has had its chance to open.
      h.driver.then([this, inForm] {
        ASSERT_NE(h.app.loadedForm("Limport"), nullptr) << "the Import form is not open";
        EXPECT_EQ(h.app.activeForm()->name(), "Limport");
        EXPECT_EQ(FormatLotFile(h.db()), before) << "replaced before OK";
        inForm();
      });
    });
    // The queued steps are carried out before load() returns. That is why callers may capture
    // their own locals by reference, as several tests do, and may check the outcome right after
    // the call.
    h.run();
  }

  // For use inside a step, while the Import form is loaded, because the control found is
  // dereferenced. The cast is unchecked: C must be the type the named control really has.
  template <class C>
  C& control(const char* name) {
    tk::Form* form = h.app.loadedForm("Limport");
    EXPECT_NE(form, nullptr);
    return static_cast<C&>(*form->findControl(name));
  }
  // The message boxes shown, but for the load's question about the unsaved draws.
  size_t otherMessages() const {
    size_t n = 0;
    // The comparison adds 1 for a message with another title and 0 for the load's question.
    for (const tk::MessageRecord& m : h.app.messageLog()) n += m.title != "Changed File in Memory";
    return n;
  }
  std::string focused() { return h.app.loadedForm("Limport")->activeControl()->name(); }
  std::string caption(const char* name) { return control<tk::Label>(name).caption(); }

  // Call this after a run. It requires more than unchanged draws: the file name and change mark
  // must also stand, the form must be gone, Lbase must be active and no import may be left
  // pending. The text in how tells which case failed.
  void expectDatabaseKept(const std::string& how) {
    EXPECT_EQ(FormatLotFile(h.db()), before) << how;
    EXPECT_EQ(h.state().currentFileName, "OLD.LOT") << how;
    EXPECT_EQ(h.state().fileChanged, 1) << how;
    EXPECT_EQ(h.app.loadedForm("Limport"), nullptr) << how;
    EXPECT_EQ(h.app.activeForm()->name(), "Lbase") << how;
    EXPECT_FALSE(h.shared.pendingImport) << how;
  }

  // Declared before the harness, so it is destroyed after it and the directory outlasts the
  // program that uses it.
  test::TempTree tree;
  test::Harness h;
  // The database as .LOT text. The file name and the change mark are not part of it, so
  // expectDatabaseKept compares them separately.
  std::string before;
};

TEST_F(ImportFormTest, AFileTheImportCannotSettleIsSettledOnScreen) {
  load("two.csv", [this] {
    // The form opens on the question: the date column, with what is wrong shown.
    EXPECT_EQ(focused(), "DateColBox");
    EXPECT_NE(caption("NoteLbl").find("say which with --date-column C"), std::string::npos)
        << caption("NoteLbl");
    EXPECT_NE(control<tk::TextBox>("ReportBox").text().find("hold dates"), std::string::npos)
        << control<tk::TextBox>("ReportBox").text();
    EXPECT_FALSE(control<tk::CommandButton>("ImportOk").enabled());
    // OK does nothing while the question stands; the answer is read once typing pauses.
    h.driver.alt('o');
    // The refused access key must leave the focus where it was, since this digit has to land in
    // the date column box.
    h.driver.type("1");
    h.driver.then([this] {
      EXPECT_NE(h.app.loadedForm("Limport"), nullptr);
      EXPECT_FALSE(control<tk::CommandButton>("ImportOk").enabled()) << "read at the key";
      // Time passes only by moving this clock, so the test does not really wait. The effect of the
      // pause shows in the next step, not in this one.
      h.platform.steadyClock += Limport::kReadPauseMs;
    });
    h.driver.then([this] {
      EXPECT_TRUE(control<tk::CommandButton>("ImportOk").enabled());
      EXPECT_EQ(caption("DrawLbl"),
                "    1  01-07-2026   1  2  3\r\n"
                "    2  01-14-2026   4  5  6\r\n"
                "    3  01-21-2026   7  8  9");
      // List rows count from 0, so row 1 is d2. With column 1 chosen for the dates, the other date
      // column is no longer in question and is ignored.
      EXPECT_EQ(control<tk::ListBox>("ColList").list(1), "  2 d2           ignored       ");
      h.driver.alt('o');
    });
  });
  EXPECT_EQ(otherMessages(), 0u) << "the form showed the report";
  // The title "two" comes from the file's name. Each draw has its numbers sorted, 6,5,4 stored as
  // 4,5,6, and is filled with seven zeros up to ten numbers.
  EXPECT_EQ(FormatLotFile(h.db()),
            "3,3,9,\"two\"\r\n"
            "\"\",\"01-07-2026\",1,2,3,0,0,0,0,0,0,0\r\n"
            "\"\",\"01-14-2026\",4,5,6,0,0,0,0,0,0,0\r\n"
            "\"\",\"01-21-2026\",7,8,9,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(h.state().currentFileName, "TWO.LOT");
  // The imported draws exist only in memory so far, so they count as unsaved under their new name.
  EXPECT_EQ(h.state().fileChanged, 1);
  EXPECT_EQ(h.state().navigationMode, 0);
  EXPECT_EQ(h.app.activeForm()->name(), "Lbase");
  EXPECT_EQ(h.app.loadedForm("Lblank"), nullptr);
  EXPECT_FALSE(h.shared.pendingImport);
}

TEST_F(ImportFormTest, CancelAndEscKeepTheDatabaseItsNameAndItsChangeMark) {
  struct Case {
    const char* how;
    std::function<void()> press;
  };
  const std::vector<Case> cases = {
      {"Cancel", [this] { h.driver.alt('c'); }},
      {"Esc", [this] { h.driver.key(tk::Key::Escape); }},
      {"Esc in a box that was typed in",
       [this] {
         control<tk::TextBox>("PicksBox").setFocus();
         // The Esc comes before any pause, so the form closes with a typed value still waiting to
         // be read.
         h.driver.type("2");
         h.driver.key(tk::Key::Escape);
       }},
  };
  for (const Case& c : cases) {
    // The same program serves each case in turn; load() first closes the Lbase form that the
    // previous case ended on.
    load("draws.csv", [&c, this] {
      EXPECT_EQ(focused(), "ImportOk") << "a file that reads by itself opens on OK";
      c.press();
    });
    expectDatabaseKept(c.how);
  }
  EXPECT_EQ(otherMessages(), 0u);

  // Started with a CSV named, the program opens the same form.
  h.driver.then([this] { h.driver.key(tk::Key::Escape); });
  EXPECT_FALSE(LoadDatabaseFile(h.app, h.shared, tree.path("work/draws.csv")));
  expectDatabaseKept("at start-up");
}

TEST_F(ImportFormTest, AChangedBoxReadsTheFileAgainOnceTypingPausesOrWhenItIsLeft) {
  load("draws.csv", [this] {
    // A reference to the list box itself, so the nested steps can go on using it as long as the
    // form is loaded.
    auto& columns = control<tk::ListBox>("ColList");
    EXPECT_EQ(columns.list(4), "  5 N3           number 3      ");
    EXPECT_EQ(caption("CountLbl"), " Read: 3 rows   Kept: 3 draws   Skipped: 0 lines");
    control<tk::TextBox>("PicksBox").setFocus();
    h.driver.type("1");
    h.driver.then([this, &columns] {
      EXPECT_EQ(columns.list(4), "  5 N3           number 3      ") << "read at the key";
      // Stops 50 ms short of the pause and then types again. When the next check is made, the
      // first key is twice the pause less 51 ms old, but the newest only the pause less 1 ms.
      // Nothing may have been read yet, which shows that the wait counts from the last key.
      h.platform.steadyClock += Limport::kReadPauseMs - 50;
      h.driver.key(tk::Key::Backspace);
      h.driver.type("2");
    });
    // Each key starts the wait again.
    h.driver.then([this] { h.platform.steadyClock += Limport::kReadPauseMs - 1; });
    h.driver.then([this, &columns] {
      EXPECT_EQ(columns.list(4), "  5 N3           number 3      ") << "read before the pause";
      h.platform.steadyClock += 1;
    });
    h.driver.then([this, &columns] {
      EXPECT_EQ(columns.list(4), "  5 N3           cut by --picks");
      EXPECT_EQ(caption("DrawLbl"),
                "    1  01-07-2026   1  2\r\n"
                "    2  01-14-2026   5  6\r\n"
                "    3  01-21-2026   8  9");
      EXPECT_NE(control<tk::TextBox>("ReportBox").text().find("--picks 2"), std::string::npos);
      // A value the import refuses, read at once on leaving the box; OK waits for a good one.
      h.driver.key(tk::Key::Backspace);
      // The 11 is a proper whole number, so the box takes it and it is the import that refuses it.
      // The tab leaves the box, and no clock time has to pass before the refusal shows.
      h.driver.type("11\t");
    });
    h.driver.then([this] {
      EXPECT_EQ(focused(), "HighBox");
      EXPECT_FALSE(control<tk::CommandButton>("ImportOk").enabled());
      EXPECT_NE(control<tk::TextBox>("ReportBox").text().find("--picks must be from 1 to 10"),
                std::string::npos);
      EXPECT_EQ(caption("DrawLbl"), "  none yet");
      // Keys that make no number are refused in the number boxes; Enter waits as OK does.
      h.driver.key(tk::Key::BackTab);
      h.driver.type("x");
      h.driver.key(tk::Key::Enter);
    });
    h.driver.then([this] {
      ASSERT_NE(h.app.loadedForm("Limport"), nullptr);
      EXPECT_EQ(control<tk::TextBox>("PicksBox").text(), "11");
      // One beep for the refused x and one for the Enter that could not import.
      EXPECT_EQ(h.driver.beepCount(), 2);
      // Enter in a box imports, as OK does, with what was typed a moment before.
      h.driver.type("2");
      h.driver.key(tk::Key::Enter);
    });
  });
  EXPECT_EQ(h.db().picksPerDraw, 2);
  EXPECT_EQ(h.db().highestNumber, 9);
  // The second draw is 6,5,4 in the file. Two picks keep 6 and 5, which sort to 5 and 6, so its
  // second number is 6.
  EXPECT_EQ(h.db().records[2].numbers[2], 6);
  EXPECT_EQ(h.state().currentFileName, "DRAWS.LOT");
}

TEST_F(ImportFormTest, OkImportsTheOptionsAsTypedWithoutWaitingForThePause) {
  load("two.csv", [this] {
    EXPECT_EQ(focused(), "DateColBox");
    // OK is not enabled until the column is read: its access key reads it first.
    h.driver.type("2");
    // The clock is never moved in this test, so the pause cannot be what gets the 2 read.
    h.driver.alt('o');
  });
  EXPECT_EQ(h.db().recordCount, 3);
  // Column 2 holds 2026-04-07 in the first row. Column 1 would have given 01-07-2026, so this date
  // shows that the typed choice was used.
  EXPECT_EQ(h.db().records[1].drawDate, "04-07-2026");
  EXPECT_EQ(h.state().currentFileName, "TWO.LOT");
}

TEST_F(ImportFormTest, TheTitleReadsNothingAndShowsInTheReportOnceTypingPauses) {
  load("draws.csv", [this] {
    control<tk::TextBox>("TitleBox").setFocus();
    // What is typed takes the place of the "draws" that the box started with.
    h.driver.type("My \"best\"");
    h.driver.then([this] {
      EXPECT_NE(control<tk::TextBox>("ReportBox").text().find("title \"draws\""), std::string::npos)
          << "shown at the key";
      h.platform.steadyClock += Limport::kReadPauseMs;
    });
    h.driver.then([this] {
      // Stored as the .LOT file holds it, a double quote as '.
      EXPECT_NE(control<tk::TextBox>("ReportBox").text().find("title \"My 'best'\""),
                std::string::npos)
          << control<tk::TextBox>("ReportBox").text();
      // No pause follows this key, so the stored title ends in "!" only if Enter takes the box as
      // it stands.
      h.driver.type("!");
      h.driver.key(tk::Key::Enter);
    });
  });
  EXPECT_EQ(h.db().lotteryTitle, "My 'best'!");
  EXPECT_EQ(h.db().recordCount, 3);
}

TEST_F(ImportFormTest, TheColumnsOfADateInPartsShowTheirParts) {
  load("parts.csv", [this] {
    auto& columns = control<tk::ListBox>("ColList");
    // The days 14 and 21 cannot be months, so the values agree with the headings on which column
    // is which.
    EXPECT_EQ(columns.list(0), "  1 Month        date: month   ");
    EXPECT_EQ(columns.list(1), "  2 Day          date: day     ");
    EXPECT_EQ(columns.list(2), "  3 Year         date: year    ");
    EXPECT_EQ(columns.list(3), "  4 N1           number 1      ");
    EXPECT_EQ(caption("DrawLbl"),
              "    1  01-07-2026   1  2  3\r\n"
              "    2  01-14-2026   4  5  6\r\n"
              "    3  01-21-2026   7  8  9");
    h.driver.alt('o');
  });
  EXPECT_EQ(h.db().recordCount, 3);
  EXPECT_EQ(h.state().currentFileName, "PARTS.LOT");
}

TEST_F(ImportFormTest, TheNoteUnderTheReportKeepsItsLastWordsForAFileOfAnyName) {
  // The note is two rows: a long name must not push "Esc keeps ..." out of them.
  struct Case {
    const char* file;
    const char* first;  // how the name in the note begins and ends
    const char* last;
  };
  const std::vector<Case> cases = {
      {"draws.csv", "named DRAWS.LOT.", "named DRAWS.LOT."},
      {"lottery_history_from_the_national_operator_download_2024_full_year.csv",
       "named LOTTERY_HISTORY_", "_YEAR.LOT."},
      {"a_name_made_of_one_single_very_long_word_that_no_line_of_the_note_could_ever_hold.csv",
       "named A_NAME_MADE_", "_HOLD.LOT."},
  };
  for (const Case& c : cases) {
    tree.write(std::string("work/") + c.file, kDraws);
    load(c.file, [&c, this] {
      const std::string note = caption("NoteLbl");
      const tk::Label& label = control<tk::Label>("NoteLbl");
      // The note is wrapped to the label's own width, as lines on the screen would be, and the
      // lines are counted.
      EXPECT_LE(tk::layoutText(note, label.width(), true).size(), size_t{2}) << c.file << note;
      EXPECT_NE(note.find(c.first), std::string::npos) << c.file << note;
      EXPECT_NE(note.find(c.last), std::string::npos) << c.file << note;
      // Holds both ways: a long name must be shortened and a short one must not. The limit of 40
      // only divides these cases, whose file names have 9, 70 and 85 characters.
      EXPECT_EQ(note.find("...") != std::string::npos, std::string(c.file).size() > 40)
          << c.file << note;
      EXPECT_TRUE(note.ends_with(" Cancel or Esc keeps the database as it is.")) << c.file << note;
      h.driver.key(tk::Key::Escape);
    });
    expectDatabaseKept(c.file);
  }
}

TEST_F(ImportFormTest, TheMouseChoosesTheOptionsAndImportsWhatTheFormShows) {
  // Every date could be either order: the player's click decides.
  tree.write("work/either.csv",
             "Date,N1,N2,N3\n01/02/2026,1,2,3\n02/03/2026,6,5,4\n03/04/2026,7,8,9\n");
  std::string shown;
  load("either.csv", [this, &shown] {
    // Screen cells: the form's interior starts at row 1, column 1.
    h.driver.click(19, 54);  // ( ) dmy
    h.driver.then([this, &shown] {
      EXPECT_TRUE(control<tk::OptionButton>("OrderDmy").value());
      // The dates have changed by the next step without the clock moving: a click on an option is
      // read at once, unlike typing.
      shown = caption("DrawLbl");
      EXPECT_NE(shown.find("02-01-2026"), std::string::npos) << shown;
      h.driver.click(23, 3);  // OK
    });
  });
  EXPECT_EQ(h.db().recordCount, 3);
  EXPECT_EQ(h.db().records[1].drawDate, "02-01-2026");
  EXPECT_EQ(h.db().records[3].drawDate, "04-03-2026");
  EXPECT_EQ(h.state().currentFileName, "EITHER.LOT");
}

TEST_F(ImportFormTest, AFileNoOptionSettlesOpensOnCancelAndAMissingOneOpensNoForm) {
  tree.write("work/header.csv", "date,n1,n2\n");
  load("header.csv", [this] {
    EXPECT_EQ(focused(), "ImportCancel");
    EXPECT_FALSE(control<tk::CommandButton>("ImportOk").enabled());
    EXPECT_NE(caption("NoteLbl").find("no option settles this"), std::string::npos);
    // The focus is on Cancel, so Enter gives the import up here instead of confirming it.
    h.driver.key(tk::Key::Enter);
  });
  expectDatabaseKept("a header and no draws");
  EXPECT_EQ(otherMessages(), 0u);

  // These steps repeat the start of load(), which cannot be used because it requires the Import
  // form to open.
  h.app.unload("Lbase");
  h.driver.alt('l');
  h.driver.then([this] {
    auto& box =
        static_cast<tk::TextBox&>(*h.app.loadedForm("FileOpen")->findControl("TXTOPENFILE"));
    box.setFocus();
    box.setText("missing.csv");
    h.driver.alt('o');
    // The answers are given in the order the boxes appear: Yes to the unsaved draws, then OK to
    // the loading error.
    h.answer(tk::kAnswerYes);
    h.answer(tk::kAnswerOk);
  });
  h.run();
  // Fatal, because the next line reads the last message. The count leaves out the question about
  // unsaved draws, so the one left is the error.
  ASSERT_EQ(otherMessages(), 1u);
  EXPECT_EQ(h.lastMessage().title, "Loading Error");
  expectDatabaseKept("a missing file");
}

}  // namespace
}  // namespace numira
