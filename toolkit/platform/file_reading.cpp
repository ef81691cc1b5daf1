/*
 * Reads a whole file through a descriptor that closes itself on every exit, throws included. The
 * path is opened first and its type checked on the open descriptor, so the file checked is the
 * file read.
 */
#include "toolkit/platform/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "toolkit/text/errors.h"

namespace tk {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string readRegularFile(const std::string& path) {
  if (path.empty()) throw Error(ErrorCode::BadFileName);
  // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before the type check
  // can refuse it.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) throw Error(errorFromErrno(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw Error(errorFromErrno(errno));
  if (!S_ISREG(st.st_mode)) throw Error(ErrorCode::BadFileName);
  std::string content;
  // Only a hint: the loop reads until read returns 0, so files that report size 0, as those under
  // /proc do, are still read whole.
  content.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Error(errorFromErrno(errno));
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  return content;
}

}  // namespace tk
