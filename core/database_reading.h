#pragma once
// Reading a .LOT file into the database in memory, shared by the load command and the offer of
// recovered draws: the whole file is read and checked before anything in memory changes.
#include <string>

#include "core/lottery_database.h"
#include "core/shared_state.h"

namespace tk {
class Application;
}

namespace numira {

// Reads a whole .LOT file into a separate database, which replaces the one in memory (as an
// undo step named what) only when the file is valid: a bad file leaves it alone. Throws when
// the file cannot be read.
bool ReadLotIntoDatabase(tk::Application& app, SharedState& shared, const std::string& diskPath,
                         std::string what);

// The load's message for a file that is missing or no valid .LOT.
void ReportLoadFailure(tk::Application& app);

// The .LOT file at path replaces the database in memory when it is valid, as
// the load reads it; otherwise the load's failure message is shown and the
// database stays as it was. Shows no form; the name in memory is the caller's.
bool ReadDatabaseFile(tk::Application& app, SharedState& shared, const std::string& path);

// Ends a load in the database editor, opened afresh on the database in memory.
void ShowEditorAfresh(tk::Application& app);

}  // namespace numira
