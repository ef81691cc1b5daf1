#pragma once
// Where the program's bundled data (the how-to document, the sample database)
// is: share/numira/ beside the folder of the executable, as an install or the
// build tree lays them out, so a prefix moved as a whole keeps working.
#include <string>

namespace numira {

// The data folder for the program at exePath: <folder of exePath>/../share/numira,
// without "." or ".." parts; "" when exePath is "". Pure: nothing is looked up.
std::string dataDirectoryFor(const std::string& exePath);

// The data folder of the running program, found from /proc/self/exe; "" when
// the executable's path cannot be read.
std::string programDataDirectory();

}  // namespace numira
