#pragma once
// Reading directories and the system's tables of them from the disk: listings,
// names looked up without regard to case, the current and home directories and
// the mount table.
#include <string>
#include <vector>

#include "toolkit/platform/platform.h"

namespace tk {

// The entries of a directory, links followed; throws tk::Error ("Path not
// found" for a missing directory).
std::vector<DirectoryEntry> readDirectory(const std::string& path);

// The absolute path with each missing part replaced by an existing entry that
// differs only in case (the first by name when several do).
std::string matchCaseOnDisk(const std::string& absolutePath);

// The process's current directory ("/" when it cannot be known).
std::string processDirectory();
// $HOME when it is an absolute path, else the password database's entry; "" if neither.
std::string userHomeDirectory();
// The mount points listed in a mount table in the format of /proc/self/mounts
// (octal escapes decoded); empty when the table cannot be read.
std::vector<std::string> readMountPoints(const std::string& tablePath);

}  // namespace tk
