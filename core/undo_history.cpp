#include "core/undo_history.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/count_numbers.h"
#include "core/shared_state.h"

namespace numira {

namespace {

// What a text holds beyond the string itself (short texts live inside it).
size_t HeapBytes(const std::string& text) {
  static const size_t inline_capacity = std::string().capacity();
  return text.capacity() > inline_capacity ? text.capacity() + 1 : 0;
}

size_t HeapBytes(const DrawRecord& record) {
  return HeapBytes(record.spareText) + HeapBytes(record.drawDate);
}

// The database's rows and shape change places with the snapshot's, and so does the file
// the database belongs to.
void SwapWhole(DatabaseSnapshot& snap, SharedState& shared) {
  LotteryDatabase& db = shared.database;
  // Rows above either count are empty: only the rows in use change places.
  const size_t rows = static_cast<size_t>(
      std::clamp<int>(std::max(db.recordCount, snap.recordCount), 0, kRecordRows - 1));
  snap.rows.resize(rows);
  for (size_t r = 0; r < rows; ++r) std::swap(db.records[r + 1], snap.rows[r]);
  std::swap(db.recordCount, snap.recordCount);
  snap.rows.resize(std::min(rows, static_cast<size_t>(std::max<int>(snap.recordCount, 0))));
  snap.rows.shrink_to_fit();
  std::swap(db.picksPerDraw, snap.picksPerDraw);
  std::swap(db.highestNumber, snap.highestNumber);
  std::swap(db.lotteryTitle, snap.lotteryTitle);
  std::swap(shared.state.currentFileName, snap.currentFileName);
  std::swap(shared.recovery.currentFolder, snap.currentFolder);
  std::swap(shared.recovery.loadedFile, snap.loadedRecoveryFile);
}

// A step's name for the feedback line: a date as long as a file may hold is cut short.
std::string StepName(std::string_view command, const std::string& date) {
  constexpr size_t kLongestDate = 40;
  std::string name(command);
  name += ' ';
  name += date.substr(0, kLongestDate);
  return name;
}

}  // namespace

size_t UndoHistory::bytesOf(const UndoStep& step) {
  size_t bytes =
      sizeof(UndoStep) + HeapBytes(step.what) + HeapBytes(step.record) + HeapBytes(step.title);
  if (const DatabaseSnapshot* snap = step.whole.get()) {
    bytes += sizeof(DatabaseSnapshot) + snap->rows.capacity() * sizeof(DrawRecord) +
             HeapBytes(snap->lotteryTitle) + HeapBytes(snap->currentFileName) +
             HeapBytes(snap->currentFolder) + HeapBytes(snap->loadedRecoveryFile);
    for (const DrawRecord& record : snap->rows) bytes += HeapBytes(record);
  }
  return bytes;
}

void UndoHistory::clear() {
  done_.clear();
  undone_.clear();
  bytes_ = 0;
  saved_.reset();
}

void UndoHistory::push(UndoStep step) {
  // A new change ends the way back to the steps undone before it, and to a
  // saved state among them.
  for (const UndoStep& dropped : undone_) bytes_ -= bytesOf(dropped);
  undone_.clear();
  if (saved_ && *saved_ > state_) saved_.reset();
  bytes_ += bytesOf(step);
  done_.push_back(std::move(step));
  ++state_;
  while (done_.size() > 1 && (done_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
    bytes_ -= bytesOf(done_.front());
    done_.pop_front();
  }
}

void UndoHistory::recordAddRecord(const LotteryDatabase& db) {
  UndoStep step;
  step.kind = UndoStep::Kind::AddRecord;
  step.row = db.recordCount;
  step.what = StepName("Add Record", db.records[static_cast<size_t>(db.recordCount)].drawDate);
  push(std::move(step));
}

void UndoHistory::recordCorrection(const LotteryDatabase& db, int16_t row, DrawRecord before) {
  UndoStep step;
  step.kind = UndoStep::Kind::CorrectRecord;
  step.row = row;
  step.what = StepName("Correct Record", db.records[static_cast<size_t>(row)].drawDate);
  step.record = std::move(before);
  push(std::move(step));
}

void UndoHistory::recordTitle(const LotteryDatabase& db, std::string before) {
  if (before == db.lotteryTitle) return;
  UndoStep step;
  step.kind = UndoStep::Kind::Title;
  step.what = "Title";
  step.title = std::move(before);
  push(std::move(step));
}

void UndoHistory::recordSettings(const LotteryDatabase& db, int16_t picksPerDraw,
                                 int16_t highestNumber) {
  if (picksPerDraw == db.picksPerDraw && highestNumber == db.highestNumber) return;
  UndoStep step;
  step.kind = UndoStep::Kind::Settings;
  step.what = "Settings";
  step.picksPerDraw = picksPerDraw;
  step.highestNumber = highestNumber;
  push(std::move(step));
}

void UndoHistory::replaceDatabase(SharedState& shared, LotteryDatabase& loaded, std::string what) {
  UndoStep step;
  step.kind = UndoStep::Kind::WholeDatabase;
  step.what = std::move(what);
  step.whole = std::make_unique<DatabaseSnapshot>();
  DatabaseSnapshot& snap = *step.whole;
  snap.recordCount = loaded.recordCount;
  snap.picksPerDraw = loaded.picksPerDraw;
  snap.highestNumber = loaded.highestNumber;
  snap.lotteryTitle = std::move(loaded.lotteryTitle);
  snap.rows.resize(static_cast<size_t>(std::clamp<int>(loaded.recordCount, 0, kRecordRows - 1)));
  for (size_t r = 0; r < snap.rows.size(); ++r) snap.rows[r] = std::move(loaded.records[r + 1]);
  // The new database keeps the file's name until the caller names it: the step
  // holds the old one.
  snap.currentFileName = shared.state.currentFileName;
  snap.currentFolder = shared.recovery.currentFolder;
  snap.loadedRecoveryFile = shared.recovery.loadedFile;
  SwapWhole(snap, shared);
  // The old file's saved state goes with it (unless it lay among the steps this one
  // drops); the new database matches no file yet.
  snap.savedState = saved_ && *saved_ <= state_ ? saved_ : std::nullopt;
  saved_.reset();
  push(std::move(step));
}

bool UndoHistory::apply(UndoStep& step, SharedState& shared, bool undoing) {
  LotteryDatabase& db = shared.database;
  const size_t row = static_cast<size_t>(step.row);
  switch (step.kind) {
    case UndoStep::Kind::AddRecord:
      if (db.recordCount != (undoing ? step.row : step.row - 1) || step.row < 1) return false;
      std::swap(db.records[row], step.record);
      db.recordCount = static_cast<int16_t>(undoing ? step.row - 1 : step.row);
      break;
    case UndoStep::Kind::CorrectRecord:
      if (step.row < 1 || step.row > db.recordCount) return false;
      std::swap(db.records[row], step.record);
      break;
    case UndoStep::Kind::Title:
      std::swap(db.lotteryTitle, step.title);
      break;
    case UndoStep::Kind::Settings:
      std::swap(db.picksPerDraw, step.picksPerDraw);
      std::swap(db.highestNumber, step.highestNumber);
      break;
    case UndoStep::Kind::WholeDatabase:
      SwapWhole(*step.whole, shared);
      std::swap(saved_, step.whole->savedState);
      break;
  }
  return true;
}

std::optional<std::string> UndoHistory::undo(SharedState& shared) {
  return walk(shared, true);
}

std::optional<std::string> UndoHistory::redo(SharedState& shared) {
  return walk(shared, false);
}

std::optional<std::string> UndoHistory::walk(SharedState& shared, bool undoing) {
  // The step goes from the one list to the other: an undone step is the next to redo.
  if (undoing ? done_.empty() : undone_.empty()) return std::nullopt;
  UndoStep& step = undoing ? done_.back() : undone_.back();
  bytes_ -= bytesOf(step);
  if (!apply(step, shared, undoing)) {
    clear();
    return std::nullopt;
  }
  bytes_ += bytesOf(step);
  std::string what = step.what;
  if (undoing) {
    undone_.push_back(std::move(step));
    done_.pop_back();
    --state_;
  } else {
    done_.push_back(std::move(step));
    undone_.pop_back();
    ++state_;
  }
  shared.state.fileChanged = saved_ == state_ ? 0 : 1;
  CountNumbers(shared.database);
  return what;
}

}  // namespace numira
