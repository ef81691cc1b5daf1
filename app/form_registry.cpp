/*
 * Gives the toolkit a factory for each form under the name it is started by, and connects the CSV
 * commands and the ticket check to the shared state. The factories and the hook hold references to
 * shared, so it must outlive app.
 */
#include "app/form_registry.h"

#include <memory>

#include "core/lblank.h"
#include "core/lotomenu.h"
#include "csv/csv_file_commands.h"
#include "database/lbase.h"
#include "database/nam_input.h"
#include "filedialog/file_open.h"
#include "graph/lgraph.h"
#include "csv/limport.h"
#include "picker/lottery.h"
#include "statistics/lstats.h"
#include "tickets/ltickets.h"
#include "tickets/win_announcement.h"
#include "viewer/get_richer.h"
#include "wheel/lwheel.h"

namespace numira {

namespace {

// Fits forms whose constructor takes the application and the shared state; the form is built when
// the factory is called, not here.
template <class F>
void add(tk::Application& app, SharedState& shared, const char* name) {
  app.registerForm(name, [&shared](tk::Application& a) { return std::make_unique<F>(a, shared); });
}

}  // namespace

void registerForms(tk::Application& app, SharedState& shared) {
  InstallCsvFileCommands(shared);
  add<Lotomenu>(app, shared, "Lotomenu");
  // Registered by hand because its constructor takes no shared state.
  app.registerForm("Lblank", [](tk::Application& a) { return std::make_unique<Lblank>(a); });
  add<Lottery>(app, shared, "Lottery");
  add<FileOpen>(app, shared, "FileOpen");
  add<Lbase>(app, shared, "Lbase");
  add<NamInput>(app, shared, "NamInput");
  add<Lgraph>(app, shared, "Lgraph");
  add<GetRicher>(app, shared, "GetRicher");
  add<Lstats>(app, shared, "Lstats");
  add<Limport>(app, shared, "Limport");
  add<Ltickets>(app, shared, "Ltickets");
  // Draws that enter the database are checked against the tickets at once.
  shared.drawsArrived = [&shared](tk::Application& a, const std::vector<int>& rows) {
    AnnounceTicketWins(a, shared, rows);
  };
  add<Lwheel>(app, shared, "Lwheel");
}

}  // namespace numira
