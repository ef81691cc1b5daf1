#include "toolkit/platform/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "toolkit/platform/paths.h"
#include "toolkit/text/errors.h"

namespace tk {

namespace {

[[noreturn]] void fail(int err) {
  throw Error(errorFromErrno(err));
}

// The file a path finally names, following symbolic links (also dangling ones,
// so that saving through a link to a missing file creates that file).
std::string followLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return path;
      fail(errno);
    }
    if (!S_ISLNK(st.st_mode)) return path;
    std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) fail(errno);
    if (static_cast<size_t>(n) >= buffer.size()) fail(ENAMETOOLONG);
    std::string target(buffer.data(), static_cast<size_t>(n));
    path = target.front() == '/' ? target : joinPath(parentPath(path), target);
  }
  fail(ELOOP);
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The temporary file: removed on every path unless it was renamed.
class TempFile {
 public:
  explicit TempFile(std::string pattern) : path_(std::move(pattern)) {
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) fail(errno);
  }
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  void close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    if (rc != 0) fail(errno);
  }
  void renameTo(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) fail(errno);
    renamed_ = true;
  }
  // Gives the file the target's name unless that name is taken; false then.
  bool renameToNewName(const std::string& target) {
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      renamed_ = true;
      return true;
    }
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) fail(errno);
    // A file system that cannot rename without replacing: a hard link never
    // replaces either; the temporary name is removed with the object.
    if (::link(path_.c_str(), target.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    fail(errno);
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

void syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself has been done
  ::close(fd);
}

// Writes the whole content to the open file and flushes it to the disk.
void writeAll(int fd, std::string_view content, const WriteCall& writeCall) {
  const char* data = content.data();
  size_t left = content.size();
  while (left > 0) {
    const ssize_t n = writeCall ? writeCall(fd, data, left) : ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (n == 0) fail(ENOSPC);
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) fail(errno);
}

// The temporary file beside target: a hidden name, short enough for any file
// system's limit on a name.
std::string temporaryPattern(const std::string& target) {
  const std::string_view base = baseName(target).substr(0, 200);
  return joinPath(parentPath(target), "." + std::string(base) + ".XXXXXX");
}

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view content,
                         const WriteCall& writeCall) {
  if (path.empty() || path.back() == '/') throw Error(ErrorCode::BadFileName);
  const std::string target = followLinks(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) fail(errno);
  if (exists && !S_ISREG(old.st_mode)) throw Error(ErrorCode::BadFileName);

  TempFile temp(temporaryPattern(target));
  if (exists) {
    // The owner is kept where allowed; another user's file that we may write
    // becomes ours, as any rewrite of it would.
    [[maybe_unused]] const int owned = ::fchown(temp.fd(), old.st_uid, old.st_gid);
    if (::fchmod(temp.fd(), old.st_mode & 07777) != 0) fail(errno);
  } else if (::fchmod(temp.fd(), newFileMode()) != 0) {
    fail(errno);
  }
  writeAll(temp.fd(), content, writeCall);
  temp.close();
  temp.renameTo(target);
  syncDirectory(parentPath(target));
}

bool createFileAtomically(const std::string& path, std::string_view content,
                          const WriteCall& writeCall) {
  if (path.empty() || path.back() == '/') throw Error(ErrorCode::BadFileName);
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return false;
  if (errno != ENOENT) fail(errno);

  TempFile temp(temporaryPattern(path));
  if (::fchmod(temp.fd(), newFileMode()) != 0) fail(errno);
  writeAll(temp.fd(), content, writeCall);
  temp.close();
  if (!temp.renameToNewName(path)) return false;
  syncDirectory(parentPath(path));
  return true;
}

}  // namespace tk
