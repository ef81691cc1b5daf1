#include "core/database_file_commands.h"

#include <exception>
#include <memory>
#include <string>

#include "core/lot_file.h"
#include "core/recovery_files.h"
#include "toolkit/application.h"
#include "toolkit/cp437.h"
#include "toolkit/paths.h"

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

// The chosen file as the disk names it: an existing file whose name differs
// only in case is the one meant.
std::string ChosenDiskPath(tk::Application& app, const AppState& st) {
  tk::FileSystem& files = app.platform().fileSystem();
  return files.matchCase(tk::cp437ToUtf8(st.chosenPath + st.chosenFileName));
}

void ReportLoadFailure(tk::Application& app) {
  app.msgBox("File not found or wrong format. Check Filename and/or Directory.", tk::kOkOnly,
             "Loading Error");
}

}  // namespace

bool LoadDatabaseFile(tk::Application& app, SharedState& shared, const std::string& diskPath) {
  LotteryDatabase& db = shared.database;
  bool failed = false;
  try {
    const std::string text = app.platform().fileSystem().readFile(diskPath);
    // Read into a separate database: a bad file leaves the one in memory alone.
    auto loaded = std::make_unique<LotteryDatabase>();
    failed = !ParseLotFile(text, *loaded);
    if (!failed) {
      db.recordCount = loaded->recordCount;
      db.picksPerDraw = loaded->picksPerDraw;
      db.highestNumber = loaded->highestNumber;
      db.lotteryTitle = std::move(loaded->lotteryTitle);
      db.records = std::move(loaded->records);
    }
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed) ReportLoadFailure(app);
  return !failed;
}

void LoadDatabase(tk::Application& app, SharedState& shared) {
  AppState& st = shared.state;
  try {
    app.show("Lblank");
    if (ChooseFile(app, st, "Load File")) {
      const std::string path = ChosenDiskPath(app, st);
      if (LoadDatabaseFile(app, shared, path)) {
        st.currentFileName = st.chosenFileName;
        NoteDatabaseLoaded(shared, path);
      }
    }
  } catch (const std::exception&) {
    ReportLoadFailure(app);
  }
  st.navigationMode = 0;
  if (app.hasForm("Lbase")) app.show("Lbase");
  app.unload("Lblank");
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
      if (!failed) {
        tk::FileSystem& files = app.platform().fileSystem();
        const std::string path = ChosenDiskPath(app, st);
        files.writeFileAtomically(path, FormatLotFile(shared.database));
        st.currentFileName = st.chosenFileName;
        st.fileChanged = 0;
        NoteDatabaseSaved(shared, files, path);
      }
    }
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed) {
    app.msgBox(st.chosenFileName + " Bad Filename. Must be in the form MYFILE.LOT", tk::kOkOnly,
               "Saving Error");
  }
  st.navigationMode = 0;
  app.unload("Lblank");
  app.show("Lotomenu");
}

}  // namespace numira
