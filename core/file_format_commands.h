#pragma once
// The load and save commands read and write .LOT files themselves; a .CSV is imported and
// exported by the CSV folder above core, whose commands the program hands over at start-up.
#include <functional>
#include <string>
#include <string_view>

namespace tk {
class Application;
}

namespace numira {

struct SharedState;

// Whether the name ends in ".csv", in any case.
bool IsCsvName(std::string_view name);

struct CsvFileCommands {
  // Imports the .CSV at diskPath (named name, in PC characters) into the database in memory;
  // false, after saying why, when nothing was kept. Throws when the file cannot be read.
  std::function<bool(tk::Application&, SharedState&, const std::string& diskPath,
                     const std::string& name)>
      importFile;
  // Writes the database to the .CSV at diskPath (named name), or says why not. Throws when the
  // file cannot be written.
  std::function<void(tk::Application&, SharedState&, const std::string& diskPath,
                     const std::string& name)>
      exportFile;
};

}  // namespace numira
