#pragma once
// Recovery files: when the program is ended from outside (the terminal goes
// away, a signal asks it to stop) while draws are unsaved, the database goes
// to a new file NAME-RECOVERED.LOT beside the current file, and the next start
// in that folder offers to load it.
#include <string>
#include <string_view>

#include "core/shared_state.h"
#include "toolkit/platform/platform.h"

namespace tk {
class Application;
}

namespace numira {

// The names of recovery files in a folder, for listing it.
inline constexpr std::string_view kRecoveryFilePattern = "*-RECOVERED*.LOT";

// Recovery file number n (1, 2, ...) for the current file's name on the disk:
// NAME-RECOVERED.LOT, NAME-RECOVERED-2.LOT, ... for NAME.LOT (its folder and
// extension left out), NUMIRA-RECOVERED.LOT ... when there is no current file.
std::string RecoveryFileName(std::string_view currentFileName, int number);

// The name of the file whose draws a recovery file holds: NAME.LOT for
// NAME-RECOVERED.LOT and NAME-RECOVERED-2.LOT, "" for NUMIRA-RECOVERED.LOT.
std::string OriginalFileName(std::string_view recoveryFileName);

// Writes content to the first recovery name in folder that is free, never
// replacing a file, and returns its path; tickets, unless empty, go beside it
// under the same name with .TKT, which must be free too. Throws tk::Error.
std::string WriteRecoveryFile(tk::FileSystem& files, const std::string& folder,
                              std::string_view currentFileName, std::string_view content,
                              std::string_view tickets = {});

// At the end of a run, after the terminal is restored: when a signal ended it
// (endSignal not 0) while the database holds unsaved draws (fileChanged 1 and
// records) or unsaved tickets, writes them to a recovery file beside the current
// file, or in the start folder without one, or else in the home folder (tickets
// as NAME-RECOVERED.TKT beside NAME-RECOVERED.LOT). Returns the line for
// stderr that says where, or why not; "" when there was nothing to write.
std::string RecoverUnsavedDraws(SharedState& shared, tk::FileSystem& files, int endSignal);

// At start-up, over the main menu: when the start folder (or else the home
// folder, where they go when no other folder can be written) holds a recovery
// file, asks once whether to load it. Yes loads it as the load command would,
// with the original file's name as currentFileName and fileChanged 1, and ends
// in the editor.
void OfferRecoveredDraws(tk::Application& app, SharedState& shared);

// After a completed load of the file at diskPath, named currentFileName: when
// a recovery file of that name waits beside it, asks whether to load it in
// its place, as at start-up. Returns whether it was loaded.
bool OfferRecoveredDrawsOf(tk::Application& app, SharedState& shared, const std::string& diskPath);

// Keeps the recovery bookkeeping in step with the load and save commands: a
// completed load replaces a loaded recovery file's draws; a completed save
// has saved them, and the recovery file is deleted.
void NoteDatabaseLoaded(SharedState& shared, const std::string& diskPath);
void NoteDatabaseSaved(SharedState& shared, tk::FileSystem& files, const std::string& diskPath);

}  // namespace numira
