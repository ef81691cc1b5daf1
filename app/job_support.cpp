#include "app/job_support.h"

#include <exception>
#include <ostream>

#include "core/lot_file.h"
#include "toolkit/text/cp437.h"

namespace numira {

int Fail(std::ostream& err, const std::string& file, const std::string& why) {
  err << "numira: " << file << ": " << why << "\n";
  return 1;
}

bool HasExtension(const std::string& name, const char* extension) {
  return name.size() >= 4 && tk::upperCase(name.substr(name.size() - 4)) == extension;
}

int LoadLotFile(tk::FileSystem& files, const std::string& name, LotteryDatabase& db,
                std::ostream& err) {
  try {
    if (!ParseLotFile(files.readFile(files.matchCase(name)), db)) {
      return Fail(err, name, "wrong format: not a .LOT database the program can load");
    }
  } catch (const std::exception& e) {
    return Fail(err, name, e.what());
  }
  return 0;
}

}  // namespace numira
