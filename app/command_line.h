#pragma once
// The program's command line: numira [FILE], numira import IN.csv OUT.LOT [options],
// numira export IN.LOT OUT.csv, numira stats FILE [--era N], --help and --version.
#include <iosfwd>
#include <optional>
#include <string>

namespace tk {
class Platform;
}

namespace numira {

struct CommandLine {
  std::optional<int> exitStatus;  // the command line's work is done: exit with this
  std::string startFile;          // otherwise start the program, with this file loaded if set
};

// Parses the arguments and runs the jobs that need no terminal (help, version, import, export,
// stats), printing to out and err. Wrong usage prints "numira: " and what is wrong, then the usage
// line, to err and ends with status 2.
CommandLine RunCommandLine(int argc, const char* const* argv, tk::Platform& platform,
                           std::ostream& out, std::ostream& err);

}  // namespace numira
