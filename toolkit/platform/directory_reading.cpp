/*
 * Answers questions about the disk with POSIX calls. readDirectory lists one directory, and
 * matchCaseOnDisk walks a path down from the root, listing a directory only where a part is
 * missing as spelled. The functions for the current directory, home directory and mount table fall
 * back to "/", "" and an empty list instead of throwing tk::Error. Nothing is kept between calls,
 * so answers follow the disk as it changes.
 */
#include "toolkit/platform/directory_reading.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "toolkit/platform/file_reading.h"
#include "toolkit/platform/paths.h"
#include "toolkit/text/cp437.h"
#include "toolkit/text/errors.h"

namespace tk {

namespace {

// Owns the stream from opendir, so a throw in the middle of a listing still closes it. Copying is
// deleted because two owners would close the same stream twice.
class Directory {
 public:
  explicit Directory(const std::string& path) : dir_(::opendir(path.c_str())) {}
  ~Directory() {
    if (dir_) ::closedir(dir_);
  }
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;
  DIR* get() const { return dir_; }

 private:
  DIR* dir_;
};

ErrorCode directoryError(int err) {
  return err == ENOENT ? ErrorCode::PathNotFound : errorFromErrno(err);
}

EntryKind kindOf(int dirFd, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG:
      return EntryKind::File;
    case DT_DIR:
      return EntryKind::Directory;
    case DT_LNK:
    case DT_UNKNOWN:
      break;
    default:
      return EntryKind::Other;
  }
  // Links, and file systems that report no type, need a stat. Flag 0 follows the link: a link to a
  // folder becomes Directory, while a dangling link fails here and becomes Other.
  struct stat st {};
  if (::fstatat(dirFd, entry.d_name, &st, 0) != 0) return EntryKind::Other;
  if (S_ISREG(st.st_mode)) return EntryKind::File;
  if (S_ISDIR(st.st_mode)) return EntryKind::Directory;
  return EntryKind::Other;
}

// A name as the program compares names: upper case in its character set.
// Names the set cannot hold compare by their bytes.
std::string caseKey(const std::string& name) {
  bool ok = true;
  const std::string pc = utf8ToCp437(name, &ok);
  // The prefix keeps the two sorts of key apart, so a converted name can never equal the raw bytes
  // of one that has no conversion.
  return ok ? "c" + upperCase(pc) : "u" + name;
}

}  // namespace

std::vector<DirectoryEntry> readDirectory(const std::string& path) {
  if (path.empty()) throw Error(ErrorCode::PathNotFound);
  Directory dir(path);
  if (!dir.get()) throw Error(directoryError(errno));
  // The descriptor belongs to the stream and must not be closed separately.
  const int fd = ::dirfd(dir.get());
  std::vector<DirectoryEntry> entries;
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared on each round because kindOf may have left a value from a failed fstatat.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (!entry) {
      if (errno != 0) throw Error(directoryError(errno));
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back(DirectoryEntry{std::string(name), kindOf(fd, *entry)});
  }
  return entries;
}

std::string matchCaseOnDisk(const std::string& absolutePath) {
  std::string out = "/";
  std::string_view rest(absolutePath);
  bool searching = true;  // stops at the first part found in no case
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty()) continue;
    std::string name(part);
    if (searching && part != "." && part != "..") {
      struct stat st {};
      // A name that exists exactly as given wins, even when others differ from it only in case.
      if (::lstat(joinPath(out, name).c_str(), &st) != 0) {
        std::optional<std::string> found;
        try {
          const std::string want = caseKey(name);
          for (DirectoryEntry& e : readDirectory(out)) {
            // The smallest name by bytes wins, whatever order the disk lists them in: for
            // "readme", "README" is taken before "Readme".
            if (caseKey(e.name) == want && (!found || e.name < *found)) found = std::move(e.name);
          }
        } catch (const Error&) {
        }
        if (found) {
          name = *found;
        } else {
          // Nothing can exist below a missing directory, so the remaining parts are appended as
          // given. A directory that cannot be listed ends the search in the same way.
          searching = false;
        }
      }
    }
    out = joinPath(out, name);
  }
  return out;
}

std::string processDirectory() {
  std::string buffer(256, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size())) {
      buffer.resize(buffer.find('\0'));
      return buffer;
    }
    // Only ERANGE means the buffer was too short. It doubles from 256 bytes, and the last size
    // tried is 2 MiB.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
}

std::string userHomeDirectory() {
  const char* home = std::getenv("HOME");
  // A relative HOME is passed over, since its meaning would change with the current directory.
  if (home && home[0] == '/') return normalizePath(home, "/");
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    return normalizePath(pw->pw_dir, "/");
  }
  return "";
}

std::vector<std::string> readMountPoints(const std::string& tablePath) {
  std::string table;
  try {
    table = readRegularFile(tablePath);
  } catch (const Error&) {
    return {};
  }
  std::vector<std::string> points;
  size_t at = 0;
  while (at < table.size()) {
    size_t end = table.find('\n', at);
    if (end == std::string::npos) end = table.size();
    const std::string_view line = std::string_view(table).substr(at, end - at);
    at = end + 1;
    // device, mount point, type, options, ...: separated by blanks.
    const size_t first = line.find_first_of(" \t");
    if (first == std::string_view::npos) continue;
    const size_t start = line.find_first_not_of(" \t", first);
    if (start == std::string_view::npos) continue;
    const size_t stop = line.find_first_of(" \t", start);
    // When the field runs to the end of the line, stop is npos; the huge length is then cut by
    // substr to what is left.
    const std::string_view field = line.substr(start, stop - start);
    std::string point;
    auto octal = [&field](size_t i) { return field[i] >= '0' && field[i] <= '7'; };
    for (size_t i = 0; i < field.size(); ++i) {
      // Blanks, tabs, line ends and backslashes are written as \ooo.
      if (field[i] == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2) &&
          octal(i + 3)) {
        // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. Decoding comes after the split into
        // fields, so a decoded blank cannot end the mount point early.
        const int value =
            (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
        point.push_back(static_cast<char>(value));
        i += 3;
      } else {
        point.push_back(field[i]);
      }
    }
    // Entries whose second field is no absolute path, such as "none", are left out.
    if (!point.empty() && point.front() == '/') points.push_back(std::move(point));
  }
  return points;
}

}  // namespace tk
