// Numira's entry point: sets up the locale and the platform, runs the command
// line (its jobs need no terminal), checks the terminal, sets up the driver,
// finds the bundled data, registers the forms and runs the main menu, with the
// file of the command line loaded, until the user leaves. A signal that ends
// the program leaves unsaved draws in a recovery file.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/form_registry.h"
#include "core/database_file_commands.h"
#include "core/recovery_files.h"
#include "core/shared_state.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/posix_platform.h"
#include "toolkit/terminal/ncurses_driver.h"

namespace {

// Only the character type and the date order come from the environment; the
// decimal point stays ".", whatever LC_NUMERIC says.
void setUpLocale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  std::setlocale(LC_TIME, "");
}

}  // namespace

int main(int argc, char** argv) {
  setUpLocale();
  tk::PosixPlatform platform;
  numira::CommandLine line;
  if (argc > 1) {
    // The command line's words, written once it is done (a few lines at most).
    std::ostringstream out;
    std::ostringstream err;
    line = numira::RunCommandLine(argc, argv, platform, out, err);
    std::fputs(out.str().c_str(), stdout);
    std::fputs(err.str().c_str(), stderr);
  }
  if (line.exitStatus) return *line.exitStatus;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("numira: needs a terminal\n", stderr);
    return 1;
  }
  tk::NcursesDriver::installSignalHandlers();

  numira::SharedState shared;
  shared.dataDirectory = numira::programDataDirectory();
  // A file named on the command line is what the player asked for: recovery
  // files are offered only as they concern it (beside it, as it loads).
  shared.recovery.askAtStart = line.startFile.empty();
  int endSignal = 0;
  {
    tk::NcursesDriver driver;
    tk::Application app(driver, platform);
    numira::registerForms(app, shared);
    app.start("Lotomenu");
    if (!line.startFile.empty()) numira::LoadDatabaseFile(app, shared, line.startFile);
    app.run();
    endSignal = app.endSignal();
  }
  // The terminal is restored: unsaved draws go to a recovery file, then the
  // program ends as the signal that ended it would.
  const std::string report = numira::RecoverUnsavedDraws(shared, platform.fileSystem(), endSignal);
  if (!report.empty()) std::fprintf(stderr, "%s\n", report.c_str());
  if (endSignal != 0) tk::NcursesDriver::endBySignal(endSignal);
  return 0;
}
