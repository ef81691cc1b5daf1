/*
 * Takes time, locale and pauses from the system and appends print jobs to a file. In
 * FilePrinterPort an fd_ of -1 means that no job is open: beginJob opens the file, write needs it
 * open, and endJob or abortJob closes it.
 */
#include "toolkit/platform/posix_platform.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "toolkit/text/errors.h"

namespace tk {

FilePrinterPort::~FilePrinterPort() {
  abortJob();
}

void FilePrinterPort::beginJob() {
  // A job still open is closed first, or its descriptor would leak.
  abortJob();
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ < 0) throw Error(ErrorCode::PrinterError);
}

void FilePrinterPort::write(std::string_view utf8) {
  if (fd_ < 0) throw Error(ErrorCode::PrinterError);
  while (!utf8.empty()) {
    const ssize_t n = ::write(fd_, utf8.data(), utf8.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Error(ErrorCode::PrinterError);
    }
    // write may take only part of the text; the rest goes out on the next round.
    utf8.remove_prefix(static_cast<size_t>(n));
  }
}

void FilePrinterPort::endJob() {
  if (fd_ < 0) throw Error(ErrorCode::PrinterError);
  const int rc = ::close(fd_);
  // Cleared before the result is tested, so an abortJob after a failed close does not close the
  // descriptor again.
  fd_ = -1;
  if (rc != 0) throw Error(ErrorCode::PrinterError);
}

void FilePrinterPort::abortJob() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int32_t PosixPlatform::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return daySerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int64_t PosixPlatform::steadyMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

int32_t PosixPlatform::hundredthsSinceMidnight() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  // 13:05:09.87 gives ((13 * 60 + 5) * 60 + 9) * 100 + 87 = 4710987.
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
         static_cast<int32_t>(ts.tv_nsec / 10000000);
}

DateOrder PosixPlatform::dateOrder() {
  return dateOrderFromFormat(nl_langinfo(D_FMT));
}

void PosixPlatform::pause(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec ts{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  // When a signal interrupts the sleep, nanosleep stores the time left in ts, so the next call
  // waits only for the remainder.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace tk
