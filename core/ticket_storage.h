#pragma once
// The tickets file on the disk: read when a database loads, written at once, atomically, after
// every change and after the database is saved under a name. A damaged file is reported with
// its line and replaced only when the player says so.
#include <string>

#include "core/shared_state.h"

namespace tk {
class Application;
}

namespace numira {

// NAME.TKT beside the database file in memory; "" while the database has no file.
std::string TicketsPath(tk::Application& app, const SharedState& shared);

// After a completed load: the tickets file at path (the loaded file's, or a recovery file's)
// replaces the tickets in memory; those the old file holds stay there, and those never written
// anywhere join the new ones, so none are lost. A damaged or unreadable file is reported and
// kept. recovered: what was read counts as not saved.
void ReadTicketsFile(tk::Application& app, SharedState& shared, const std::string& path,
                     bool recovered);

// After the database changed files without a load (Delete All, an undo or a redo): the tickets
// follow as on a load, from the tickets file of the database's file now, if it has one.
void TicketsFollowDatabase(tk::Application& app, SharedState& shared);

// The exit's question about tickets not saved (how many, and that saving the database keeps
// them), "" when every ticket is in its file.
std::string UnsavedTicketsQuestion(const SharedState& shared);

// Writes the tickets and the prize table to TicketsPath; without a database file they wait,
// unsaved, for its first save. A failure is reported and leaves them unsaved; a damaged file
// there is replaced only on Yes. Returns whether the file now holds them.
bool StoreTickets(tk::Application& app, SharedState& shared);

// After the database was saved: writes the tickets beside it when there are any to keep.
void StoreTicketsAfterSave(tk::Application& app, SharedState& shared);

}  // namespace numira
