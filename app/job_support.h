#pragma once
// What the command line's jobs share: the failure line, the look at a file's extension and the
// loading of a .LOT database.
#include <iosfwd>
#include <string>

#include "core/lottery_database.h"
#include "toolkit/platform/platform.h"

namespace numira {

// Prints "numira: FILE: WHY" to err; returns the exit status 1.
int Fail(std::ostream& err, const std::string& file, const std::string& why);

// Whether name ends in extension (".LOT", ".CSV"), whatever the case.
bool HasExtension(const std::string& name, const char* extension);

// Reads the .LOT file named (as the disk spells it) into db: 0 when loaded, otherwise the line
// of the failure on err and 1.
int LoadLotFile(tk::FileSystem& files, const std::string& name, LotteryDatabase& db,
                std::ostream& err);

}  // namespace numira
