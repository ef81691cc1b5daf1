#pragma once
// Reading whole files safely: only regular files are read, and opening never
// blocks (a pipe or a device named by mistake cannot hang the program).
#include <string>

namespace tk {

// The content of the regular file at path; throws tk::Error with the standard
// error of the cause ("File not found", "Bad file name" for a directory, ...).
std::string readRegularFile(const std::string& path);

}  // namespace tk
