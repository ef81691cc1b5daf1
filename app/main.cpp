// Numira's entry point: checks the command line and the terminal, sets up the
// locale, the platform and the terminal driver, finds the bundled data,
// registers the forms and runs the main menu until the user leaves.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/data_directory.h"
#include "app/form_registry.h"
#include "core/recovery_files.h"
#include "core/shared_state.h"
#include "toolkit/application.h"
#include "toolkit/ncurses_driver.h"
#include "toolkit/posix_platform.h"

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
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (argc == 2 && arg == "--help") {
      std::puts("Usage: numira  (a full-screen number-lottery database and picker; no options)");
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::puts("numira " NUMIRA_VERSION);
      return 0;
    }
    std::fputs("usage: numira [--help | --version]\n", stderr);
    return 2;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("numira: needs a terminal\n", stderr);
    return 1;
  }
  setUpLocale();
  tk::NcursesDriver::installSignalHandlers();

  tk::PosixPlatform platform;
  numira::SharedState shared;
  shared.dataDirectory = numira::programDataDirectory();
  int endSignal = 0;
  {
    tk::NcursesDriver driver;
    tk::Application app(driver, platform);
    numira::registerForms(app, shared);
    app.start("Lotomenu");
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
