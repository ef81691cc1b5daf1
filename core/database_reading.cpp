#include "core/database_reading.h"

#include <exception>
#include <memory>

#include "core/lot_file.h"
#include "toolkit/forms/application.h"

namespace numira {

void ReplaceDatabase(LotteryDatabase& db, LotteryDatabase& loaded) {
  db.recordCount = loaded.recordCount;
  db.picksPerDraw = loaded.picksPerDraw;
  db.highestNumber = loaded.highestNumber;
  db.lotteryTitle = std::move(loaded.lotteryTitle);
  db.records = std::move(loaded.records);
}

bool ReadLotIntoDatabase(tk::Application& app, LotteryDatabase& db, const std::string& diskPath) {
  const std::string text = app.platform().fileSystem().readFile(diskPath);
  auto loaded = std::make_unique<LotteryDatabase>();
  if (!ParseLotFile(text, *loaded)) return false;
  ReplaceDatabase(db, *loaded);
  return true;
}

void ReportLoadFailure(tk::Application& app) {
  app.msgBox("File not found or wrong format. Check Filename and/or Directory.", tk::kOkOnly,
             "Loading Error");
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

}  // namespace numira
