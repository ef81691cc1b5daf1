#include "csv/csv_file_commands.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/database_reading.h"
#include "csv/csv_export.h"
#include "csv/csv_files.h"
#include "csv/csv_import.h"
#include "csv/csv_report.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/paths.h"
#include "toolkit/text/cp437.h"

namespace numira {

namespace {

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

// Imports a draw history; false, after saying why, when nothing can be kept.
bool ImportIntoDatabase(tk::Application& app, SharedState& shared, const std::string& diskPath,
                        const std::string& name) {
  const std::string bytes = app.platform().fileSystem().readFile(diskPath);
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
  ReplaceDatabase(shared.database, *loaded);
  shared.state.currentFileName = LotNameFor(name);
  shared.state.fileChanged = 1;
  app.msgBox(BoxText(ImportSummary(import)), tk::kOkOnly, "Import");
  return true;
}

// An export: the database itself is not saved, so nothing else changes.
void ExportDatabase(tk::Application& app, SharedState& shared, const std::string& diskPath,
                    const std::string& name) {
  const CsvExport csv = FormatCsvFile(shared.database, app.platform().dateOrder());
  if (!csv.problem.empty()) {
    app.msgBox(BoxText(tk::cp437ToUtf8(name) + " not written: " + csv.problem + "."), tk::kOkOnly,
               "Saving Error");
    return;
  }
  app.platform().fileSystem().writeFileAtomically(diskPath, csv.text);
  // The file holds every record as it is; the player learns what an import changes.
  if (const std::string notes = ExportNotes(csv, shared.database); !notes.empty()) {
    const std::string text = tk::cp437ToUtf8(name) + " written; " + notes;
    app.msgBox(BoxText(text.substr(0, text.size() - 1)), tk::kOkOnly, "Export");
  }
}

}  // namespace

void InstallCsvFileCommands(SharedState& shared) {
  shared.csvFiles.importFile = ImportIntoDatabase;
  shared.csvFiles.exportFile = ExportDatabase;
}

}  // namespace numira
