/*
 * Checks that UndoHistory can take the database back and forth through its changes, and that
 * fileChanged and the memory used stay right on the way. The helpers change the database first and
 * then tell the history, as recordAddRecord and its siblings expect, while replaceDatabase makes
 * the change itself. Loaded() gives most tests a saved starting state, with the load itself as the
 * first step in the history. The tests then undo and redo and compare the whole state, the step
 * names, the step counts or the bytes held.
 */
#include "core/undo_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/lot_file.h"
#include "core/shared_state.h"

namespace numira {
namespace {

// Record r gets the numbers first+r+1 to first+r+6, so with the default first, record 1 holds 3 to
// 8 and record 2 holds 4 to 9. The date is plain text made to differ from row to row and need not
// be a real day. The history is not told of any of this.
void Fill(LotteryDatabase& db, const std::string& title, int records, int first = 1) {
  db.clearRecords();
  db.picksPerDraw = 6;
  db.highestNumber = 49;
  db.lotteryTitle = title;
  db.recordCount = static_cast<int16_t>(records);
  for (int r = 1; r <= records; ++r) {
    db.records[r].drawDate = "01-" + std::to_string(10 + r) + "-2026";
    for (int p = 1; p <= 6; ++p) db.records[r].numbers[p] = static_cast<int16_t>(first + r + p);
  }
}

// What an undo must bring back: every field the file holds, and the file's name.
std::string Picture(const SharedState& shared) {
  // fileChanged is left out, because it depends on which state was saved and not on the contents;
  // the tests check it separately.
  return shared.state.currentFileName + "|" + shared.recovery.currentFolder + "|" +
         shared.recovery.loadedFile + "|" + FormatLotFile(shared.database);
}

// The database as the load of a file with that name left it: saved.
std::unique_ptr<SharedState> Loaded(const std::string& name, int records) {
  auto shared = std::make_unique<SharedState>();
  auto file = std::make_unique<LotteryDatabase>();
  Fill(*file, name, records);
  // The order matters: the replacement becomes a step first, then the name and folder of the new
  // file are set, and markSaved() comes last so that it marks the state complete with its name.
  shared->history.replaceDatabase(*shared, *file, "Load " + name);
  shared->state.currentFileName = name;
  shared->recovery.currentFolder = "/work/";
  shared->history.markSaved();
  return shared;
}

// Adds a draw as the last row and only then records it, because the history takes the new row, and
// the date for the step's name, from the database. The numbers are first+1 to first+6.
void Append(SharedState& shared, const std::string& date, int16_t first) {
  LotteryDatabase& db = shared.database;
  DrawRecord& r = db.records[static_cast<size_t>(++db.recordCount)];
  r.drawDate = date;
  for (int p = 1; p <= 6; ++p) r.numbers[p] = static_cast<int16_t>(first + p);
  shared.history.recordAddRecord(db);
}

// Starts the numbers at 20, so record 1 holds 22 to 27 and no row equals one made by Loaded().
void ReplaceBy(SharedState& shared, const std::string& title, int records, std::string what) {
  auto other = std::make_unique<LotteryDatabase>();
  Fill(*other, title, records, 20);
  shared.history.replaceDatabase(shared, *other, std::move(what));
}

TEST(UndoHistory, EachKindOfStepIsUndoneAndRedone) {
  struct Case {
    // This text is both the name in failure messages and the name that undo() and redo() must
    // return for the step.
    const char* what;
    std::function<void(SharedState&)> change;
  };
  const std::vector<Case> cases = {
      {"Add Record 05-25-2024", [](SharedState& s) { Append(s, "05-25-2024", 30); }},
      {"Correct Record 09-09-2026",
       [](SharedState& s) {
         DrawRecord& r = s.database.records[2];
         // A copy, not a reference: the history needs the old row, and the assignments below
         // overwrite it in place.
         const DrawRecord before = r;
         r.drawDate = "09-09-2026";
         r.numbers[3] = 44;
         s.history.recordCorrection(s.database, 2, before);
       }},
      {"Title",
       [](SharedState& s) {
         std::string before = s.database.lotteryTitle;
         s.database.lotteryTitle = "Lotto, Saturday";
         s.history.recordTitle(s.database, before);
       }},
      {"Settings",
       [](SharedState& s) {
         s.database.picksPerDraw = 5;
         s.database.highestNumber = 35;
         // Takes the old values, the 6 and 49 set by Fill(); the new ones are already in the
         // database.
         s.history.recordSettings(s.database, 6, 49);
       }},
      {"Load OTHER.LOT",
       [](SharedState& s) {
         ReplaceBy(s, "other", 5, "Load OTHER.LOT");
         // Name and folder change after the step was recorded, yet redo must bring them back, so
         // the history cannot rely only on what it saw in replaceDatabase().
         s.state.currentFileName = "OTHER.LOT";
         s.recovery.currentFolder = "/elsewhere/";
         s.history.markSaved();
       }},
      {"Import DRAWS.CSV",
       [](SharedState& s) {
         // An import has no markSaved(), unlike the load above: no .LOT file holds these draws
         // yet.
         ReplaceBy(s, "draws", 7, "Import DRAWS.CSV");
         s.state.currentFileName = "DRAWS.LOT";
         s.state.fileChanged = 1;
       }},
      {"Load A-RECOVERED.LOT",
       [](SharedState& s) {
         ReplaceBy(s, "recovered", 4, "Load A-RECOVERED.LOT");
         s.state.fileChanged = 1;
         s.recovery.loadedFile = "/work/A-RECOVERED.LOT";
       }},
      {"Delete All",
       [](SharedState& s) {
         ReplaceBy(s, "", 0, "Delete All");
         s.state.currentFileName = "";
       }},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<SharedState> s = Loaded("A.LOT", 3);
    const std::string before = Picture(*s);
    c.change(*s);
    const std::string after = Picture(*s);
    // Guards the test itself: a change that Picture() does not show would let the comparisons
    // below pass without proving anything.
    ASSERT_NE(after, before) << c.what;
    EXPECT_EQ(s->history.undo(*s), c.what);
    EXPECT_EQ(Picture(*s), before) << c.what;
    // Holds even for the case that marked OTHER.LOT as saved in between, so a save mark for one
    // file must not wipe out the mark of the file before it.
    EXPECT_EQ(s->state.fileChanged, 0) << c.what << ": back at the file loaded";
    EXPECT_EQ(s->history.redo(*s), c.what);
    EXPECT_EQ(Picture(*s), after) << c.what;
    // Undone again and again, the step gives the same two states.
    EXPECT_EQ(s->history.undo(*s), c.what);
    EXPECT_EQ(s->history.redo(*s), c.what);
    EXPECT_EQ(Picture(*s), after) << c.what;
    EXPECT_EQ(s->history.redo(*s), std::nullopt) << c.what;
  }
}

TEST(UndoHistory, UndoneRecordsLeaveEmptyRowsAndTheCountsOfTheDrawsLeft) {
  const std::unique_ptr<SharedState> s = Loaded("A.LOT", 1);
  Append(*s, "01-20-2026", 40);  // 41 to 46
  Append(*s, "01-27-2026", 40);
  ASSERT_TRUE(s->history.undo(*s));
  ASSERT_TRUE(s->history.undo(*s));
  EXPECT_EQ(s->database.recordCount, 1);
  EXPECT_EQ(s->database.records[2].drawDate, "");
  EXPECT_EQ(s->database.records[2].numbers[1], 0);
  // Number 41 was only in the two undone draws, while 3 is in the record that is left. Append()
  // touches no count itself, so the values here and after the redo come from the history.
  EXPECT_EQ(s->database.numberCounts[41].count, 0);
  EXPECT_EQ(s->database.numberCounts[3].count, 1);
  ASSERT_TRUE(s->history.redo(*s));
  EXPECT_EQ(s->database.numberCounts[41].count, 1);
  EXPECT_EQ(s->database.numberCounts[41].seen, 41);

  // A smaller database loaded over a larger one, and undone: no row of either is left over.
  ReplaceBy(*s, "big", 9, "Load BIG.LOT");
  ReplaceBy(*s, "small", 2, "Load SMALL.LOT");
  EXPECT_EQ(s->database.records[3].drawDate, "");
  ASSERT_TRUE(s->history.undo(*s));
  // The large database returns with all 9 rows, and one more undo gives the two rows from before
  // it: the loaded one and the draw redone above.
  EXPECT_EQ(s->database.recordCount, 9);
  ASSERT_TRUE(s->history.undo(*s));
  EXPECT_EQ(s->database.recordCount, 2);
  EXPECT_EQ(s->database.records[3].drawDate, "");
}

TEST(UndoHistory, KeepsTheLatestThousandSteps) {
  SharedState s;
  for (int i = 0; i < 1005; ++i) {
    std::string before = s.database.lotteryTitle;
    s.database.lotteryTitle = "title " + std::to_string(i);
    s.history.recordTitle(s.database, before);
  }
  EXPECT_EQ(s.history.undoSteps(), UndoHistory::kMaxSteps);
  int undone = 0;
  while (s.history.undo(s)) ++undone;
  EXPECT_EQ(undone, 1000);
  // Steps 0 to 4 are dropped as the oldest of 1005. The oldest one left changed "title 4" to
  // "title 5", so undoing it stops at "title 4" and the empty title cannot be reached.
  EXPECT_EQ(s.database.lotteryTitle, "title 4");
  EXPECT_EQ(s.state.fileChanged, 1) << "the empty start is out of reach";
  EXPECT_EQ(s.history.redoSteps(), 1000u);
}

TEST(UndoHistory, ANewChangeAfterAnUndoDropsTheStepsUndone) {
  const std::unique_ptr<SharedState> s = Loaded("A.LOT", 0);
  Append(*s, "01-01-2026", 1);
  Append(*s, "01-08-2026", 2);
  Append(*s, "01-15-2026", 3);
  ASSERT_TRUE(s->history.undo(*s));
  ASSERT_TRUE(s->history.undo(*s));
  Append(*s, "02-01-2026", 9);
  // The new draw replaces the two undone ones as the only future. It takes row 2, where the draw
  // of 01-08-2026 had been.
  EXPECT_EQ(s->history.redoSteps(), 0u);
  EXPECT_EQ(s->history.redo(*s), std::nullopt);
  EXPECT_EQ(s->database.recordCount, 2);
  EXPECT_EQ(s->database.records[2].drawDate, "02-01-2026");
  EXPECT_EQ(s->history.undo(*s), "Add Record 02-01-2026");
  EXPECT_EQ(s->history.undo(*s), "Add Record 01-01-2026");
}

// fileChanged after each undo or redo: 0 exactly at the state the file holds.
TEST(UndoHistory, FileChangedFollowsTheStateTheFileHolds) {
  struct Case {
    const char* name;
    std::function<void(SharedState&)> act;
    std::vector<int> fileChanged;  // after each of: undo, undo, redo, redo
  };
  // Saving has two halves: the caller clears the flag, and markSaved() ties the present state to
  // the file so that later undos and redos can set the flag again.
  const auto save = [](SharedState& s) {
    s.state.fileChanged = 0;
    s.history.markSaved();
  };
  const std::vector<Case> cases = {
      {"two draws added to the file loaded",
       [](SharedState& s) {
         Append(s, "01-01-2026", 1);
         Append(s, "01-08-2026", 2);
       },
       {1, 0, 1, 1}},
      {"saved after the first draw",
       [&](SharedState& s) {
         // The save moves the mark from the loaded state to the one with the first draw. Undo
         // reaches that state (0), then the loaded one, which the file no longer holds (1); redo
         // passes the saved state again (0) and ends at the second draw (1).
         Append(s, "01-01-2026", 1);
         save(s);
         Append(s, "01-08-2026", 2);
       },
       {0, 1, 0, 1}},
      {"saved after both",
       [&](SharedState& s) {
         Append(s, "01-01-2026", 1);
         Append(s, "01-08-2026", 2);
         save(s);
       },
       {1, 1, 1, 0}},
      {"another file loaded, then a draw",
       [](SharedState& s) {
         // Two states count as saved here, A.LOT as loaded and B.LOT as loaded, each held by its
         // own file. Only the draw added after B.LOT gives 1.
         ReplaceBy(s, "b", 2, "Load B.LOT");
         s.state.currentFileName = "B.LOT";
         s.history.markSaved();
         Append(s, "01-01-2026", 1);
       },
       {0, 0, 0, 1}},
      {"a CSV imported, then a draw",
       [](SharedState& s) {
         // The imported state was never saved, so it gives 1 on the way back and on the way
         // forward; only A.LOT as loaded gives 0.
         ReplaceBy(s, "c", 2, "Import C.CSV");
         Append(s, "01-01-2026", 1);
       },
       {1, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<SharedState> s = Loaded("A.LOT", 3);
    c.act(*s);
    std::vector<int> seen;
    s->history.undo(*s);
    seen.push_back(s->state.fileChanged);
    s->history.undo(*s);
    seen.push_back(s->state.fileChanged);
    s->history.redo(*s);
    seen.push_back(s->state.fileChanged);
    s->history.redo(*s);
    seen.push_back(s->state.fileChanged);
    EXPECT_EQ(seen, c.fileChanged) << c.name;
  }
}

TEST(UndoHistory, ASavedStateAmongTheDroppedStepsIsNeverReachedAgain) {
  const std::unique_ptr<SharedState> s = Loaded("A.LOT", 3);
  Append(*s, "01-01-2026", 1);
  s->history.markSaved();
  s->history.undo(*s);
  Append(*s, "02-02-2026", 2);  // the same number of steps as the saved state
  // Both draws are the second step after the same load. A history that compared only the number of
  // steps would take the new draw for the saved one and report 0 after the redo.
  EXPECT_EQ(s->history.undo(*s), "Add Record 02-02-2026");
  EXPECT_EQ(s->state.fileChanged, 1);
  s->history.redo(*s);
  EXPECT_EQ(s->state.fileChanged, 1) << "the file holds the draw of 01-01-2026";
}

TEST(UndoHistory, AHistoryTheDatabaseNoLongerMatchesIsDropped) {
  const std::unique_ptr<SharedState> s = Loaded("A.LOT", 3);
  Append(*s, "01-01-2026", 1);
  // Changed behind the history's back: the step's row is not the last one.
  s->database.recordCount = 2;
  // The step added row 4 but the database now ends at row 2, so undoing it would remove the wrong
  // draw. The history changes nothing and drops all its steps, the load below this one included.
  EXPECT_EQ(s->history.undo(*s), std::nullopt);
  EXPECT_EQ(s->database.recordCount, 2);
  EXPECT_EQ(s->history.undoSteps(), 0u);
  EXPECT_EQ(s->history.redoSteps(), 0u);
}

// The figures of the closing note: bytes per step of each kind, and the bound.
TEST(UndoHistory, MemoryPerStepIsMeasuredAndBounded) {
  SharedState s;
  // Filling 999 records leaves one place for the draw appended next, and the history knows nothing
  // of them, so the first measurement covers a single step.
  Fill(s.database, "Lotto 6/49, Wednesday and Saturday", 999);
  Append(s, "05-25-2024", 1);
  const size_t add = s.history.bytes();
  DrawRecord before = s.database.records[500];
  s.database.records[500].numbers[1] = 7;
  s.history.recordCorrection(s.database, 500, before);
  const size_t correct = s.history.bytes() - add;
  std::string title = s.database.lotteryTitle;
  // Too long for the buffer inside common std::string implementations, so the text takes a heap
  // block that the measurement has to include.
  s.database.lotteryTitle = "A longer title that lives outside the string";
  s.history.recordTitle(s.database, title);
  const size_t titled = s.history.bytes() - add - correct;
  const size_t records = s.history.bytes();
  ReplaceBy(s, "whole", 1000, "Load WHOLE.LOT");
  const size_t whole = s.history.bytes() - records;
  // The worst a record's step holds: texts at the length limit, as a loaded file may give.
  s.database.records[7].spareText.assign(32767, 's');
  s.database.records[7].drawDate.assign(32767, 'd');
  // Taken after the long texts are in place, so the difference shows only what the correction step
  // adds.
  const size_t beforeLong = s.history.bytes();
  before = s.database.records[7];
  s.database.records[7].numbers[1] = 9;
  s.history.recordCorrection(s.database, 7, before);
  const size_t longest = s.history.bytes() - beforeLong;
  // RecordProperty puts the figures into the test report and checks nothing; the limits are
  // checked below.
  RecordProperty("bytes_add_record", std::to_string(add));
  RecordProperty("bytes_correction", std::to_string(correct));
  RecordProperty("bytes_title", std::to_string(titled));
  RecordProperty("bytes_correction_longest_texts", std::to_string(longest));
  RecordProperty("bytes_whole_1000_records", std::to_string(whole));
  // A record's step holds one record, not the database.
  EXPECT_LT(add, 512u);
  EXPECT_LT(correct, 512u);
  // One record has two texts of 32767 characters, 65534 bytes together, which leaves about 32 KB
  // for the rest. A step that kept the record both before and after the change would need 131068
  // bytes for the texts and fail.
  EXPECT_LT(longest, 3 * 32768u) << "the record once, and a short name of the step";
  EXPECT_GT(whole, 1000 * sizeof(DrawRecord));

  // Hundreds of loads of a full database stay within the budget; the latest is kept.
  for (int i = 0; i < 200; ++i) ReplaceBy(s, "load " + std::to_string(i), 1000, "Load");
  EXPECT_LE(s.history.bytes(), UndoHistory::kMaxBytes);
  RecordProperty("whole_steps_kept", std::to_string(s.history.undoSteps()));
  // The oldest steps give way to the byte limit, but more than half of the 200 loads must still
  // fit within it.
  EXPECT_GT(s.history.undoSteps(), 100u);
  ASSERT_TRUE(s.history.undo(s));
  // The last load was "load 199", so one undo leads to the one before it, which shows that the
  // newest steps were kept.
  EXPECT_EQ(s.database.lotteryTitle, "load 198");
}

}  // namespace
}  // namespace numira
