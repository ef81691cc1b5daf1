#pragma once
// The undo history of the database in memory. Every command that changes the
// database records a step holding what it changed, so that Ctrl+Z takes the
// change back and Ctrl+Y makes it again: a record's rows, a title or the two
// settings; only a step that replaces the whole database (a load, an import,
// the recovered draws, Delete All) holds the database it replaced. The history
// also knows which of its states the database file holds, so that undoing back
// to that state clears fileChanged and a redo past it sets it again.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lottery_database.h"

namespace numira {

struct SharedState;

// A whole database and the file it belonged to, as a replacing step keeps it.
struct DatabaseSnapshot {
  int16_t recordCount = 0;
  int16_t picksPerDraw = 0;
  int16_t highestNumber = 0;
  std::string lotteryTitle;
  std::vector<DrawRecord> rows;  // records 1 to recordCount
  std::string currentFileName;
  std::string currentFolder;
  std::string loadedRecoveryFile;
  std::optional<int64_t> savedState;  // the history's state the file holds, if any
};

struct UndoStep {
  enum class Kind : uint8_t { AddRecord, CorrectRecord, Title, Settings, WholeDatabase };
  Kind kind = Kind::AddRecord;
  std::string what;  // named in the feedback: "Add Record 05-25-2024"
  int16_t row = 0;   // the record added or corrected
  // The other side of the change, swapped with the database's on every undo and redo.
  DrawRecord record;
  std::string title;
  int16_t picksPerDraw = 0;
  int16_t highestNumber = 0;
  std::unique_ptr<DatabaseSnapshot> whole;
};

class UndoHistory {
 public:
  // Steps kept; the oldest go first.
  static constexpr size_t kMaxSteps = 1000;
  // Bytes the steps may hold in all (whole databases above all); the oldest go first, the
  // newest step always stays.
  static constexpr size_t kMaxBytes = size_t{16} << 20;

  // Each records the change a command has just made and drops the steps undone before it.
  // The record just appended as row recordCount.
  void recordAddRecord(const LotteryDatabase& db);
  // Row row was before as before is.
  void recordCorrection(const LotteryDatabase& db, int16_t row, DrawRecord before);
  // The title was before; nothing is recorded when it is unchanged.
  void recordTitle(const LotteryDatabase& db, std::string before);
  // The two settings were these; nothing is recorded when they are unchanged.
  void recordSettings(const LotteryDatabase& db, int16_t picksPerDraw, int16_t highestNumber);

  // Moves loaded into the database in memory (its counts are the caller's), keeping the
  // database it replaces and that one's file name and folder as a step named what. The new
  // database matches no file until markSaved; the caller names it.
  void replaceDatabase(SharedState& shared, LotteryDatabase& loaded, std::string what);

  // The database now equals its file: a .LOT was loaded or saved.
  void markSaved() { saved_ = state_; }

  // Takes the last step back, or makes the last undone step again; sets fileChanged from
  // whether the database is back at its file's state and recounts the numbers. Returns what
  // the step was, or nothing when there is no step (or the database no longer matches the
  // history, which is then dropped).
  std::optional<std::string> undo(SharedState& shared);
  std::optional<std::string> redo(SharedState& shared);

  size_t undoSteps() const { return done_.size(); }
  size_t redoSteps() const { return undone_.size(); }
  // The memory the steps hold, as counted against kMaxBytes.
  size_t bytes() const { return bytes_; }
  static size_t bytesOf(const UndoStep& step);

 private:
  void push(UndoStep step);
  bool apply(UndoStep& step, SharedState& shared, bool undoing);
  std::optional<std::string> walk(SharedState& shared, bool undoing);
  void clear();

  std::deque<UndoStep> done_;         // the last one done at the back
  std::vector<UndoStep> undone_;      // the next one to redo at the back
  int64_t state_ = 0;                 // counts the steps done since the start
  std::optional<int64_t> saved_ = 0;  // the state the file holds; the empty start has none to lose
  size_t bytes_ = 0;
};

}  // namespace numira
