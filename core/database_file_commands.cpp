#include "core/database_file_commands.h"

#include <exception>
#include <memory>
#include <string>

#include "core/csv_export.h"
#include "core/csv_files.h"
#include "core/csv_import.h"
#include "core/csv_report.h"
#include "core/draw_news.h"
#include "core/lot_file.h"
#include "core/recovery_files.h"
#include "core/ticket_storage.h"
#include "core/tickets_file.h"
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

// The chosen file as the disk names it: an existing file whose name differs
// only in case is the one meant.
std::string ChosenDiskPath(tk::Application& app, const AppState& st) {
  tk::FileSystem& files = app.platform().fileSystem();
  return files.matchCase(tk::cp437ToUtf8(st.chosenPath + st.chosenFileName));
}

// A report's text in the PC characters of a message box, its lines ending in CR LF.
std::string BoxText(std::string_view utf8) {
  std::string text;
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string line(utf8.substr(start, end - start));
    // The en dash of ranges has no PC character.
    for (size_t dash; (dash = line.find("\xE2\x80\x93")) != std::string::npos;) {
      line.replace(dash, 3, "-");
    }
    if (start > 0) text += "\r\n";
    text += tk::utf8ToCp437(line);
    start = end + 1;
  }
  return text;
}

void Replace(LotteryDatabase& db, LotteryDatabase& loaded) {
  db.recordCount = loaded.recordCount;
  db.picksPerDraw = loaded.picksPerDraw;
  db.highestNumber = loaded.highestNumber;
  db.lotteryTitle = std::move(loaded.lotteryTitle);
  db.records = std::move(loaded.records);
}

// Reads a whole .LOT file into a separate database, which replaces the one in
// memory only when the file is valid: a bad file leaves it alone. Throws when
// the file cannot be read.
bool ReadLotIntoDatabase(tk::Application& app, LotteryDatabase& db, const std::string& diskPath) {
  const std::string text = app.platform().fileSystem().readFile(diskPath);
  auto loaded = std::make_unique<LotteryDatabase>();
  if (!ParseLotFile(text, *loaded)) return false;
  Replace(db, *loaded);
  return true;
}

void ReportLoadFailure(tk::Application& app) {
  app.msgBox("File not found or wrong format. Check Filename and/or Directory.", tk::kOkOnly,
             "Loading Error");
}

// Imports a draw history; false, after saying why, when nothing can be kept.
bool ImportIntoDatabase(tk::Application& app, SharedState& shared, const std::string& diskPath,
                        const std::string& name) {
  const std::string bytes = app.platform().fileSystem().readFile(diskPath);
  if (IsTicketsHeader(bytes)) {
    app.msgBox(BoxText(tk::cp437ToUtf8(name) +
                       " holds tickets (label,first_date,draws,n1,...), not a draw history: "
                       "add them in My Tickets with \"From CSV\"."),
               tk::kOkOnly, "Loading Error");
    return false;
  }
  const CsvImport import = ImportCsv(bytes, ImportOptionsFor(diskPath, app.platform().dateOrder()));
  if (import.problem) {
    const std::string utf8Name = tk::cp437ToUtf8(name);
    std::string text = utf8Name + ": " + import.problem->message + ".";
    if (!import.problem->option.empty()) {
      // The command as the player would type it: the name as the disk has it.
      const auto typed = [](std::string word) {
        return word.find(' ') == std::string::npos ? word : "\"" + word + "\"";
      };
      text += "\nTo say which: numira import " + typed(std::string(tk::baseName(diskPath))) + " " +
              typed(LotNameFor(utf8Name)) + " " + import.problem->option;
    }
    app.msgBox(BoxText(text), tk::kOkOnly, "Loading Error");
    return false;
  }
  auto loaded = std::make_unique<LotteryDatabase>();
  StoreImport(import, *loaded);
  Replace(shared.database, *loaded);
  shared.state.currentFileName = LotNameFor(name);
  shared.state.fileChanged = 1;
  app.msgBox(BoxText(ImportSummary(import)), tk::kOkOnly, "Import");
  return true;
}

enum class LoadResult {
  Loaded,
  Failed,   // the file is missing or no valid .LOT: the load's own message follows
  Refused,  // an import that said why it failed
};

// Reads the file into the database, and the tickets file beside it; throws when it cannot be
// read. arrived: the rows of draws that were not in the database before.
LoadResult ReadIntoDatabase(tk::Application& app, SharedState& shared, const std::string& diskPath,
                            const std::string& name, std::vector<int>& arrived) {
  const std::vector<std::string> before = DrawKeys(shared.database);
  if (IsCsvName(name)) {
    if (!ImportIntoDatabase(app, shared, diskPath, name)) return LoadResult::Refused;
  } else {
    if (!ReadLotIntoDatabase(app, shared.database, diskPath)) return LoadResult::Failed;
    shared.state.currentFileName = name;
  }
  NoteDatabaseLoaded(shared, diskPath);
  ReadTicketsFile(app, shared, TicketsPath(app, shared), false);
  // Draws of an earlier run of this file that were never saved may wait beside it.
  OfferRecoveredDrawsOf(app, shared, diskPath);
  arrived = NewRows(before, shared.database);
  return LoadResult::Loaded;
}

// Reports a failed load, closes the backdrop and ends in the editor, then tells of the draws
// that arrived.
void EndLoad(tk::Application& app, SharedState& shared, LoadResult result,
             const std::vector<int>& arrived) {
  if (result == LoadResult::Failed) ReportLoadFailure(app);
  shared.state.navigationMode = 0;
  ShowEditorAfresh(app);
  app.unload("Lblank");
  if (result == LoadResult::Loaded && !app.ended()) TellDrawsArrived(app, shared, arrived);
}

}  // namespace

void LoadDatabase(tk::Application& app, SharedState& shared) {
  AppState& st = shared.state;
  LoadResult result = LoadResult::Loaded;
  std::vector<int> arrived;
  try {
    app.show("Lblank");
    if (ChooseFile(app, st, "Load File")) {
      result = ReadIntoDatabase(app, shared, ChosenDiskPath(app, st), st.chosenFileName, arrived);
    }
  } catch (const std::exception&) {
    result = LoadResult::Failed;
  }
  EndLoad(app, shared, result, arrived);
}

bool LoadDatabaseFile(tk::Application& app, SharedState& shared, const std::string& path) {
  LoadResult result = LoadResult::Loaded;
  std::vector<int> arrived;
  try {
    app.show("Lblank");
    // Named as the dialog would hand the name back.
    const std::string name = tk::upperCase(tk::utf8ToCp437(tk::baseName(path)));
    result = ReadIntoDatabase(app, shared, path, name, arrived);
  } catch (const std::exception&) {
    result = LoadResult::Failed;
  }
  EndLoad(app, shared, result, arrived);
  return result == LoadResult::Loaded;
}

bool ReadDatabaseFile(tk::Application& app, SharedState& shared, const std::string& path) {
  bool read = false;
  try {
    read = ReadLotIntoDatabase(app, shared.database, path);
  } catch (const std::exception&) {
  }
  if (!read) ReportLoadFailure(app);
  return read;
}

void ShowEditorAfresh(tk::Application& app) {
  if (!app.hasForm("Lbase")) return;
  // An editor still open shows the database it opened on: it opens again.
  app.unload("Lbase");
  app.show("Lbase");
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
        // An export: the database itself is not saved, so nothing else changes.
        const CsvExport csv = FormatCsvFile(shared.database, app.platform().dateOrder());
        if (!csv.problem.empty()) {
          app.msgBox(
              BoxText(tk::cp437ToUtf8(st.chosenFileName) + " not written: " + csv.problem + "."),
              tk::kOkOnly, "Saving Error");
        } else {
          app.platform().fileSystem().writeFileAtomically(ChosenDiskPath(app, st), csv.text);
          // The file holds every record as it is; the player learns what an import changes.
          if (const std::string notes = ExportNotes(csv, shared.database); !notes.empty()) {
            const std::string text = tk::cp437ToUtf8(st.chosenFileName) + " written; " + notes;
            app.msgBox(BoxText(text.substr(0, text.size() - 1)), tk::kOkOnly, "Export");
          }
        }
      } else if (!failed) {
        tk::FileSystem& files = app.platform().fileSystem();
        const std::string path = ChosenDiskPath(app, st);
        files.writeFileAtomically(path, FormatLotFile(shared.database));
        st.currentFileName = st.chosenFileName;
        st.fileChanged = 0;
        NoteDatabaseSaved(shared, files, path);
        StoreTicketsAfterSave(app, shared);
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
