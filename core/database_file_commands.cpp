#include "core/database_file_commands.h"

#include <exception>
#include <string>

#include "core/database_reading.h"
#include "core/lot_file.h"
#include "core/recovery_files.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/paths.h"
#include "toolkit/text/cp437.h"

namespace numira {

namespace {

// Shows the file dialog for a load or a save; false when the user cancelled.
bool ChooseFile(tk::Application& app, AppState& st, const char* caption) {
  st.navigationMode = 1;
  st.dialogCaption = caption;
  app.control("FileOpen", "CURFILNAM").setCaption(st.currentFileName);
  app.showModal("FileOpen");
  // A dialog closed by the program's ending chose nothing.
  return st.navigationMode != 6 && !app.ended();
}

// Before a load replaces draws that were never saved (as the exit question
// sees them), asks whether to load the chosen file all the same; true to go on.
bool MayReplaceUnsavedDraws(tk::Application& app, const SharedState& shared) {
  const AppState& st = shared.state;
  if (st.fileChanged != 1 || shared.database.recordCount <= 0) return true;
  const std::string held = st.currentFileName.empty()
                               ? std::string("The draws in memory are")
                               : st.currentFileName + " in memory has draws that are";
  const int answer =
      app.msgBox(held + " not saved.\r\nDo you want to load " + st.chosenFileName + " anyway?",
                 tk::kYesNo, "Changed File in Memory");
  return answer == tk::kAnswerYes && !app.ended();
}

// The chosen file as the disk names it: an existing file whose name differs
// only in case is the one meant.
std::string ChosenDiskPath(tk::Application& app, const AppState& st) {
  tk::FileSystem& files = app.platform().fileSystem();
  return files.matchCase(tk::cp437ToUtf8(st.chosenPath + st.chosenFileName));
}

enum class LoadResult {
  Loaded,
  Failed,   // the file is missing or no valid .LOT: the load's own message follows
  Refused,  // an import that said why it failed
};

// Reads the file into the database; throws when it cannot be read.
LoadResult ReadIntoDatabase(tk::Application& app, SharedState& shared, const std::string& diskPath,
                            const std::string& name) {
  if (IsCsvName(name)) {
    // Without the CSV commands a .CSV is no file the load can read.
    if (!shared.csvFiles.importFile) return LoadResult::Failed;
    if (!shared.csvFiles.importFile(app, shared, diskPath, name)) return LoadResult::Refused;
  } else {
    if (!ReadLotIntoDatabase(app, shared, diskPath, "Load " + name)) return LoadResult::Failed;
    shared.state.currentFileName = name;
    // The database is the file's now: nothing in it is unsaved.
    shared.state.fileChanged = 0;
    shared.history.markSaved();
  }
  NoteDatabaseLoaded(shared, diskPath);
  // Draws of an earlier run of this file that were never saved may wait beside it.
  OfferRecoveredDrawsOf(app, shared, diskPath);
  return LoadResult::Loaded;
}

// Reports a failed load, closes the backdrop and ends in the editor.
void EndLoad(tk::Application& app, AppState& st, LoadResult result) {
  if (result == LoadResult::Failed) ReportLoadFailure(app);
  st.navigationMode = 0;
  ShowEditorAfresh(app);
  app.unload("Lblank");
}

}  // namespace

void LoadDatabase(tk::Application& app, SharedState& shared) {
  AppState& st = shared.state;
  LoadResult result = LoadResult::Loaded;
  try {
    app.show("Lblank");
    if (ChooseFile(app, st, "Load File") && MayReplaceUnsavedDraws(app, shared)) {
      result = ReadIntoDatabase(app, shared, ChosenDiskPath(app, st), st.chosenFileName);
    }
  } catch (const std::exception&) {
    result = LoadResult::Failed;
  }
  EndLoad(app, st, result);
}

bool LoadDatabaseFile(tk::Application& app, SharedState& shared, const std::string& path) {
  LoadResult result = LoadResult::Loaded;
  try {
    app.show("Lblank");
    // Named as the dialog would hand the name back.
    const std::string name = tk::upperCase(tk::utf8ToCp437(tk::baseName(path)));
    result = ReadIntoDatabase(app, shared, path, name);
  } catch (const std::exception&) {
    result = LoadResult::Failed;
  }
  EndLoad(app, shared.state, result);
  return result == LoadResult::Loaded;
}

void SaveDatabase(tk::Application& app, SharedState& shared) {
  AppState& st = shared.state;
  bool failed = false;
  try {
    app.show("Lblank");
    if (shared.database.recordCount == 0) {
      app.msgBox("No Records to Save", tk::kOkOnly, "Help");
    } else if (ChooseFile(app, st, "Save File") && !st.chosenFileName.empty()) {
      // A pattern is no file name (the dialog never hands one back).
      failed = tk::hasWildcards(st.chosenFileName);
      if (!failed && IsCsvName(st.chosenFileName)) {
        failed = !shared.csvFiles.exportFile;
        if (!failed)
          shared.csvFiles.exportFile(app, shared, ChosenDiskPath(app, st), st.chosenFileName);
      } else if (!failed) {
        tk::FileSystem& files = app.platform().fileSystem();
        const std::string path = ChosenDiskPath(app, st);
        files.writeFileAtomically(path, FormatLotFile(shared.database));
        st.currentFileName = st.chosenFileName;
        st.fileChanged = 0;
        shared.history.markSaved();
        NoteDatabaseSaved(shared, files, path);
      }
    }
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed) {
    const char* form = IsCsvName(st.chosenFileName) ? "MYFILE.CSV" : "MYFILE.LOT";
    app.msgBox(st.chosenFileName + " Bad Filename. Must be in the form " + form, tk::kOkOnly,
               "Saving Error");
  }
  st.navigationMode = 0;
  app.unload("Lblank");
  app.show("Lotomenu");
}

}  // namespace numira
