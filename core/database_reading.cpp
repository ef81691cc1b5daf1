/*
 * Parses a .LOT file into a spare database and hands that to the undo history, with
 * ReadDatabaseFile wrapping the read so that exceptions and invalid files end in one message.
 */
#include "core/database_reading.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/lot_file.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/paths.h"
#include "toolkit/text/cp437.h"

namespace numira {

bool ReadLotIntoDatabase(tk::Application& app, SharedState& shared, const std::string& diskPath,
                         std::string what) {
  const std::string text = app.platform().fileSystem().readFile(diskPath);
  // ParseLotFile can leave its target partly filled when it returns false, so it is not given the
  // live database.
  auto loaded = std::make_unique<LotteryDatabase>();
  if (!ParseLotFile(text, *loaded)) return false;
  shared.history.replaceDatabase(shared, *loaded, std::move(what));
  return true;
}

void ReportLoadFailure(tk::Application& app) {
  app.msgBox("File not found or wrong format. Check Filename and/or Directory.", tk::kOkOnly,
             "Loading Error");
}

bool ReadDatabaseFile(tk::Application& app, SharedState& shared, const std::string& path) {
  bool read = false;
  try {
    // The undo step's name is in code page 437, so the UTF-8 file name is converted first.
    read = ReadLotIntoDatabase(app, shared, path,
                               "Load " + tk::utf8ToCp437(std::string(tk::baseName(path))));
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

}  // namespace numira
