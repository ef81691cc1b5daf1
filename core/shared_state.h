#pragma once
// Everything that lives for the whole run: the database, the program-wide
// variables, the picker's settings and last entries, and the random generator. The entry point
// owns one instance and hands it to every form by reference.
#include <memory>
#include <string>

#include "core/app_state.h"
#include "core/file_format_commands.h"
#include "core/lottery_database.h"
#include "core/picker_settings.h"
#include "core/random_generator.h"
#include "core/recovery_state.h"
#include "core/undo_history.h"

namespace numira {

struct PendingImport;

struct SharedState {
  LotteryDatabase database;
  AppState state;
  PickerSettings picker;
  PickedEntries lastPicks;
  // The tickets of the last wheel generated, each its numbers in ascending order; the entry
  // checker and My Tickets take them over. Empty until then; kept for the run only.
  PickedEntries lastWheel;
  RandomGenerator random;
  // The folder of the data files installed beside the program (the how-to
  // document); set by the entry point, "" when there is none.
  std::string dataDirectory;
  RecoveryState recovery;
  // Every change to the database, for undo and redo.
  UndoHistory history;
  // How a load or a save of a .CSV is done; empty until the program hands them over.
  CsvFileCommands csvFiles;
  // The CSV file a load is importing, while the Import form is open; the CSV folder defines
  // it and sets it.
  std::shared_ptr<PendingImport> pendingImport;
};

}  // namespace numira
