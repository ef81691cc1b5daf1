#pragma once
// The main menu's load and save commands: the user picks a .LOT file in the
// file dialog FileOpen, over the backdrop Lblank, and every failure is a
// message box. A name ending in .CSV imports a draw history, or exports the
// database for a spreadsheet.
#include <string>

#include "core/shared_state.h"

namespace tk {
class Application;
}

namespace numira {

// Replaces the database in memory by a file's, only when the whole file was
// read and is valid; otherwise reports it and keeps the database as it was.
// When the database holds draws that were never saved, asks first whether to
// load the chosen file anyway; No keeps it, as Cancel does. A .LOT loaded
// leaves nothing unsaved (fileChanged 0).
// A .CSV is imported: the Import form Limport (when it is registered) shows what
// the import reads and lets the player change its options; OK imports, and the
// database then counts as changed and takes the name of the .LOT beside it;
// Cancel keeps the database. Ends in the database editor Lbase (when it is
// registered).
void LoadDatabase(tk::Application& app, SharedState& shared);

// Loads the file at path (the operating system's bytes) as the load command
// loads the file chosen in the dialog, and ends in the editor as it does: for
// the program started with a file, and the recovered draws offered at start-up.
// Returns whether the database in memory now holds the file's draws.
bool LoadDatabaseFile(tk::Application& app, SharedState& shared, const std::string& path);

// Writes the database in memory to a file, replacing it in one step so that a
// failure never damages the old file. Only a completed save clears fileChanged;
// a .CSV export leaves it, and the name in memory, as they were.
// Ends in the main menu.
void SaveDatabase(tk::Application& app, SharedState& shared);

}  // namespace numira
