#include "csv/csv_file_commands.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/database_reading.h"
#include "core/tickets_file.h"
#include "csv/csv_export.h"
#include "csv/csv_files.h"
#include "csv/csv_import.h"
#include "csv/csv_report.h"
#include "csv/pending_import.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/paths.h"
#include "toolkit/text/cp437.h"

namespace numira {

namespace {

// The options the player settled on the Import form (when it is registered), or those of the
// file's own layout; nullopt when the player cancelled. The form reads the bytes while it is
// shown and hands them back unchanged: a large file is not held twice.
std::optional<CsvImportOptions> ChooseImportOptions(tk::Application& app, SharedState& shared,
                                                    std::string& bytes, const std::string& name,
                                                    CsvImportOptions options) {
  if (!app.hasForm("Limport")) return options;
  shared.pendingImport = std::make_shared<PendingImport>(
      PendingImport{std::move(bytes), name, std::move(options), false});
  app.showModal("Limport");
  bytes = std::move(shared.pendingImport->bytes);
  std::optional<CsvImportOptions> chosen;
  // A form closed by the program's ending chose nothing.
  if (shared.pendingImport->accepted && !app.ended())
    chosen = std::move(shared.pendingImport->options);
  shared.pendingImport.reset();
  return chosen;
}

// Imports a draw history; false when nothing is kept: the player cancelled, or the import said
// why it failed.
bool ImportIntoDatabase(tk::Application& app, SharedState& shared, const std::string& diskPath,
                        const std::string& name) {
  std::string bytes = app.platform().fileSystem().readFile(diskPath);
  if (IsTicketsHeader(bytes)) {
    app.msgBox(ScreenText(tk::cp437ToUtf8(name) +
                          " holds tickets (label,first_date,draws,n1,...), not a draw history: "
                          "add them in My Tickets with \"From CSV\"."),
               tk::kOkOnly, "Loading Error");
    return false;
  }
  const std::optional<CsvImportOptions> options = ChooseImportOptions(
      app, shared, bytes, name, ImportOptionsFor(diskPath, app.platform().dateOrder()));
  if (!options) return false;
  const CsvImport import = ImportCsv(bytes, *options);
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
    app.msgBox(ScreenText(text), tk::kOkOnly, "Loading Error");
    return false;
  }
  auto loaded = std::make_unique<LotteryDatabase>();
  StoreImport(import, *loaded);
  shared.history.replaceDatabase(shared, *loaded, "Import " + name);
  shared.state.currentFileName = LotNameFor(name);
  shared.state.fileChanged = 1;
  return true;
}

// An export: the database itself is not saved, so nothing else changes.
void ExportDatabase(tk::Application& app, SharedState& shared, const std::string& diskPath,
                    const std::string& name) {
  const CsvExport csv = FormatCsvFile(shared.database, app.platform().dateOrder());
  if (!csv.problem.empty()) {
    app.msgBox(ScreenText(tk::cp437ToUtf8(name) + " not written: " + csv.problem + "."),
               tk::kOkOnly, "Saving Error");
    return;
  }
  app.platform().fileSystem().writeFileAtomically(diskPath, csv.text);
  // The file holds every record as it is; the player learns what an import changes.
  if (const std::string notes = ExportNotes(csv, shared.database); !notes.empty()) {
    const std::string text = tk::cp437ToUtf8(name) + " written; " + notes;
    app.msgBox(ScreenText(text.substr(0, text.size() - 1)), tk::kOkOnly, "Export");
  }
}

}  // namespace

void InstallCsvFileCommands(SharedState& shared) {
  shared.csvFiles.importFile = ImportIntoDatabase;
  shared.csvFiles.exportFile = ExportDatabase;
}

}  // namespace numira
