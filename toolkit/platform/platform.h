#pragma once
// Services of the operating system that the program uses, behind small
// interfaces so that tests can inject them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/text/dates.h"

namespace tk {

// The printer port: receives one job at a time as UTF-8 text. Every call may
// throw tk::Error(ErrorCode::PrinterError).
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual void beginJob() = 0;
  virtual void write(std::string_view utf8) = 0;
  virtual void endJob() = 0;
  // Drops a job that failed part way; never throws.
  virtual void abortJob() = 0;
};

enum class EntryKind : uint8_t { File, Directory, Other };

// One entry of a directory; symbolic links are followed (a link to a file is a File).
struct DirectoryEntry {
  std::string name;
  EntryKind kind = EntryKind::Other;
};

// Files by name, relative names from the current directory. Paths and names
// are the operating system's bytes (UTF-8), separated by "/". Failures throw
// tk::Error with the standard error of the cause.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole content of a regular file (never blocks on a pipe or a device).
  virtual std::string readFile(const std::string& path) = 0;
  // Replaces the regular file at path (or creates it) in one step: the content
  // goes to a temporary file in the same directory, is flushed to the disk and
  // renamed over the target. A symbolic link is followed to the file it names,
  // and a replaced file keeps its permissions. On failure the old file is
  // untouched and no temporary file is left.
  virtual void writeFileAtomically(const std::string& path, std::string_view content) = 0;
  // Writes a new file in one step in the same way, but never replaces
  // anything: returns false, writing nothing, when the name is taken. The disk
  // makes the final step one that fails on a name taken meanwhile as well.
  virtual bool createFileAtomically(const std::string& path, std::string_view content) {
    if (exists(path)) return false;
    writeFileAtomically(path, content);
    return true;
  }
  // The entries of a directory, "." and ".." left out, in no particular order.
  virtual std::vector<DirectoryEntry> listDirectory(const std::string& path) = 0;
  // Whether anything (a file, a folder, a dangling link) has this name.
  virtual bool exists(const std::string& path) = 0;
  // Deletes the file (not a folder); a missing file is no error.
  virtual void removeFile(const std::string& path) = 0;
  // The path with each part that does not exist replaced by an existing entry
  // whose name differs only in case; parts without such an entry stay as given.
  virtual std::string matchCase(const std::string& path) = 0;
  // The absolute path of the current directory.
  virtual std::string currentDirectory() = 0;
  // The user's home directory ("" if unknown).
  virtual std::string homeDirectory() = 0;
  // The mount points of the system's mount table, in its order.
  virtual std::vector<std::string> mountPoints() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Today's date as a day number.
  virtual int32_t today() = 0;
  // The time of day in hundredths of a second since midnight.
  virtual int32_t hundredthsSinceMidnight() = 0;
  // A clock that only goes forward, in milliseconds from some fixed moment (time budgets).
  virtual int64_t steadyMilliseconds() = 0;
  // The system's order of day, month and year.
  virtual DateOrder dateOrder() = 0;
  // Holds the program for about this long (animations).
  virtual void pause(int milliseconds) = 0;
  virtual PrinterPort& printerPort() = 0;
  virtual FileSystem& fileSystem() = 0;
};

}  // namespace tk
