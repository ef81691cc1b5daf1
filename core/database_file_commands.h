#pragma once
// The main menu's load and save commands: the user picks a .LOT file in the
// file dialog FileOpen, over the backdrop Lblank, and every failure is a
// message box.
#include <string>

#include "core/shared_state.h"

namespace tk {
class Application;
}

namespace numira {

// Replaces the database in memory by a file's, only when the whole file was
// read and is valid; otherwise reports it and keeps the database as it was.
// Ends in the database editor Lbase (when it is registered).
void LoadDatabase(tk::Application& app, SharedState& shared);

// The load command's reading once the file is chosen: the file at a path on
// the disk replaces the database in memory only when the whole file was read
// and is valid; otherwise the load's failure message is shown and the database
// stays as it was. Returns whether it was loaded.
bool LoadDatabaseFile(tk::Application& app, SharedState& shared, const std::string& diskPath);

// Writes the database in memory to a file, replacing it in one step so that a
// failure never damages the old file. Only a completed save clears fileChanged.
// Ends in the main menu.
void SaveDatabase(tk::Application& app, SharedState& shared);

}  // namespace numira
