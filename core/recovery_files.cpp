#include "core/recovery_files.h"

#include <exception>
#include <string>
#include <vector>

#include "core/database_reading.h"
#include "core/lot_file.h"
#include "core/ticket_storage.h"
#include "core/tickets_file.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/paths.h"
#include "toolkit/text/cp437.h"
#include "toolkit/text/errors.h"

namespace numira {

namespace {

constexpr std::string_view kMarker = "-RECOVERED";
constexpr std::string_view kNoFileName = "NUMIRA";
// Far more than ever pile up; the search for a free name always ends.
constexpr int kMaxRecoveryNumber = 999;

}  // namespace

std::string RecoveryFileName(std::string_view currentFileName, int number) {
  std::string_view name = tk::baseName(currentFileName);
  if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  std::string out(name.empty() ? kNoFileName : name);
  out += kMarker;
  if (number > 1) out += "-" + std::to_string(number);
  return out + ".LOT";
}

std::string OriginalFileName(std::string_view recoveryFileName) {
  // Letters compare without regard to case; upperCase keeps every byte's place.
  const std::string upper = tk::upperCase(recoveryFileName);
  const size_t at = upper.rfind(kMarker);
  if (at == std::string::npos || at == 0 || upper.substr(0, at) == kNoFileName) return "";
  return std::string(recoveryFileName.substr(0, at)) + ".LOT";
}

std::string WriteRecoveryFile(tk::FileSystem& files, const std::string& folder,
                              std::string_view currentFileName, std::string_view content,
                              std::string_view tickets) {
  if (folder.empty() || !files.exists(folder)) throw tk::Error(tk::ErrorCode::PathNotFound);
  for (int n = 1; n <= kMaxRecoveryNumber; ++n) {
    const std::string path = tk::joinPath(folder, RecoveryFileName(currentFileName, n));
    const std::string ticketsPath = TicketsFileName(path);
    // Both names must be free. A name taken between the check and the write is refused by the
    // write's last step.
    if (files.exists(path) || (!tickets.empty() && files.exists(ticketsPath))) continue;
    if (!tickets.empty() && !files.createFileAtomically(ticketsPath, tickets)) continue;
    if (files.createFileAtomically(path, content)) return path;
  }
  throw tk::Error(tk::ErrorCode::BadFileName, "no free recovery file name");
}

namespace {

// Removes a recovery file and the tickets beside it; a file that stays is offered again.
void RemoveRecoveryFile(tk::FileSystem& files, const std::string& path) {
  for (const std::string& p : {path, TicketsFileName(path)}) {
    try {
      if (files.exists(p)) files.removeFile(p);
    } catch (const std::exception&) {
      // It stays: the next start offers it again.
    }
  }
}

}  // namespace

std::string RecoverUnsavedDraws(SharedState& shared, tk::FileSystem& files, int endSignal) {
  const AppState& st = shared.state;
  const bool draws = st.fileChanged == 1 && shared.database.recordCount > 0;
  // Unsaved tickets go with a copy of the draws, so that the offer at the next start brings both.
  const bool tickets = shared.tickets.unsaved && shared.database.picksPerDraw >= 1;
  if (endSignal == 0 || (!draws && !tickets)) return "";
  RecoveryState& rec = shared.recovery;
  std::vector<std::string> folders;
  std::string failures;
  try {
    if (!st.currentFileName.empty() && !rec.currentFolder.empty()) {
      folders.push_back(rec.currentFolder);
    } else {
      folders.push_back(rec.startFolder.empty() ? files.currentDirectory() : rec.startFolder);
    }
    const std::string home = files.homeDirectory();
    if (!home.empty() && home != folders.front()) folders.push_back(home);
    const std::string content = FormatLotFile(shared.database);
    const std::string ticketsContent = tickets ? FormatTicketsFile(shared.tickets) : "";
    const std::string name = tk::cp437ToUtf8(st.currentFileName);
    for (std::string folder : folders) {
      try {
        folder = tk::normalizePath(folder, files.currentDirectory());
        const std::string path = WriteRecoveryFile(files, folder, name, content, ticketsContent);
        // A recovery file loaded at start-up is superseded by the new one
        // beside it, which holds the draws as they are now.
        if (!rec.loadedFile.empty() && tk::parentPath(rec.loadedFile) == folder) {
          RemoveRecoveryFile(files, rec.loadedFile);
        }
        std::string report;
        if (draws) report = "numira: unsaved draws written to " + path;
        if (tickets) {
          report += (draws ? "\n" : "") + std::string("numira: unsaved tickets written to ") +
                    TicketsFileName(path) + (draws ? "" : " (with the draws, in " + path + ")");
        }
        return report;
      } catch (const std::exception& e) {
        failures += (failures.empty() ? "" : "; ") + folder + ": " + e.what();
      }
    }
  } catch (const std::exception& e) {
    failures += (failures.empty() ? "" : "; ") + std::string(e.what());
  }
  return std::string(draws ? "numira: unsaved draws" : "numira: unsaved tickets") +
         " could not be written: " + failures;
}

namespace {

// The first recovery file in a folder whose names match pattern, "" when none
// (or the folder cannot be listed).
std::string FindRecoveryFile(tk::FileSystem& files, const std::string& folder,
                             std::string_view pattern) {
  std::string name;
  try {
    for (const tk::DirectoryEntry& entry : files.listDirectory(folder)) {
      if (entry.kind == tk::EntryKind::File && tk::matchesPattern(entry.name, pattern) &&
          (name.empty() || tk::nameLess(entry.name, name))) {
        name = entry.name;
      }
    }
  } catch (const std::exception&) {
    return "";
  }
  return name.empty() ? "" : tk::joinPath(folder, name);
}

enum class Recovery { Declined, Loaded, Unreadable };

// Asks whether to load the recovery file at path (named by its name alone when
// it is in the start folder) and loads it on Yes: the draws count as unsaved,
// under the original file's name, until they are saved.
Recovery AskToLoadRecoveryFile(tk::Application& app, SharedState& shared, const std::string& path) {
  RecoveryState& rec = shared.recovery;
  const std::string folder = tk::parentPath(path);
  const std::string name(tk::baseName(path));
  const std::string shown = folder == rec.startFolder ? name : path;
  const int answer = app.msgBox("Unsaved draws of an earlier run were saved to " +
                                    tk::utf8ToCp437(shown) + ". Load them now?",
                                tk::kYesNo, "Recovered Draws");
  if (answer != tk::kAnswerYes) return Recovery::Declined;
  if (!ReadDatabaseFile(app, shared, path)) return Recovery::Unreadable;
  shared.state.currentFileName = tk::utf8ToCp437(OriginalFileName(name));
  shared.state.fileChanged = 1;
  rec.currentFolder = folder;
  rec.loadedFile = path;
  // The tickets saved with the draws, unsaved as they are until the database is saved; when
  // none were (they were all in their file), the original file's tickets.
  tk::FileSystem& files = app.platform().fileSystem();
  if (const std::string tickets = TicketsFileName(path); files.exists(tickets)) {
    ReadTicketsFile(app, shared, tickets, true);
  } else {
    ReadTicketsFile(app, shared, TicketsPath(app, shared), false);
  }
  return Recovery::Loaded;
}

}  // namespace

void OfferRecoveredDraws(tk::Application& app, SharedState& shared) {
  if (app.ended()) return;
  tk::FileSystem& files = app.platform().fileSystem();
  RecoveryState& rec = shared.recovery;
  try {
    rec.startFolder = files.currentDirectory();
  } catch (const std::exception&) {
    return;  // nowhere to look
  }
  if (!rec.askAtStart) return;
  std::string path = FindRecoveryFile(files, rec.startFolder, kRecoveryFilePattern);
  if (path.empty()) {
    const std::string home = files.homeDirectory();
    if (!home.empty() && home != rec.startFolder) {
      path = FindRecoveryFile(files, home, kRecoveryFilePattern);
    }
  }
  if (path.empty()) return;
  // Loaded or not (a bad file was reported as a failed load is), a load ends in the editor.
  if (AskToLoadRecoveryFile(app, shared, path) != Recovery::Declined) ShowEditorAfresh(app);
}

bool OfferRecoveredDrawsOf(tk::Application& app, SharedState& shared, const std::string& diskPath) {
  if (app.ended() || shared.state.currentFileName.empty()) return false;
  tk::FileSystem& files = app.platform().fileSystem();
  std::string folder;
  try {
    folder = tk::normalizePath(tk::parentPath(diskPath), files.currentDirectory());
  } catch (const std::exception&) {
    return false;
  }
  // NAME-RECOVERED.LOT, NAME-RECOVERED-2.LOT, ... for the file now in memory.
  std::string pattern = RecoveryFileName(tk::cp437ToUtf8(shared.state.currentFileName), 1);
  pattern.insert(pattern.size() - 4, "*");
  const std::string path = FindRecoveryFile(files, folder, pattern);
  return !path.empty() && AskToLoadRecoveryFile(app, shared, path) == Recovery::Loaded;
}

void NoteDatabaseLoaded(SharedState& shared, const std::string& diskPath) {
  shared.recovery.currentFolder = tk::parentPath(diskPath);
  shared.recovery.loadedFile.clear();
}

void NoteDatabaseSaved(SharedState& shared, tk::FileSystem& files, const std::string& diskPath) {
  RecoveryState& rec = shared.recovery;
  rec.currentFolder = tk::parentPath(diskPath);
  // Saved under the recovery file's own name (perhaps by another path to the
  // same folder), that file is the saved one now and stays.
  if (!rec.loadedFile.empty() &&
      tk::upperCase(tk::baseName(diskPath)) != tk::upperCase(tk::baseName(rec.loadedFile))) {
    RemoveRecoveryFile(files, rec.loadedFile);
  }
  rec.loadedFile.clear();
}

}  // namespace numira
