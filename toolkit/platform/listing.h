#pragma once
// The names a file or directory list shows for a directory.
#include <string>
#include <vector>

#include "toolkit/platform/platform.h"

namespace tk {

// The entries of one kind in the directory (a path on the disk), as program
// text, sorted by name without regard to case. Hidden entries (names starting
// with ".") are left out, and so are names the PC character set cannot hold,
// which could not be opened again by their text. Throws tk::Error.
std::vector<std::string> visibleNames(FileSystem& files, const std::string& diskPath,
                                      EntryKind kind);

}  // namespace tk
