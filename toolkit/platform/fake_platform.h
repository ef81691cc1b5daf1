#pragma once
// Platform services for tests: a settable date, clock and date order, pauses
// that only count, an in-memory printer that can be made to fail, and the
// real file system (tests work in temporary directories).
#include <optional>
#include <string>
#include <vector>

#include "toolkit/platform/atomic_write.h"
#include "toolkit/platform/platform.h"

namespace tk {

class MemoryPrinterPort : public PrinterPort {
 public:
  void beginJob() override;
  void write(std::string_view utf8) override;
  void endJob() override;
  void abortJob() override;

  // The finished jobs, as sent.
  const std::vector<std::string>& jobs() const { return jobs_; }
  // A job that failed part way keeps what was written before the failure.
  const std::string& current() const { return current_; }
  // Every call fails from now on (a printer switched off).
  bool offline = false;
  // The write with this number (1 = the first of the next job) and all after it fail.
  std::optional<int> failAtWrite;

 private:
  void check();
  std::vector<std::string> jobs_;
  std::string current_;
  int writes_ = 0;
};

// The disk, as the real platform uses it. Tests may set a stand-in current
// directory, home directory and mount table, and a write call that fails.
class DiskFileSystem : public FileSystem {
 public:
  std::string readFile(const std::string& path) override;
  void writeFileAtomically(const std::string& path, std::string_view content) override;
  bool createFileAtomically(const std::string& path, std::string_view content) override;
  std::vector<DirectoryEntry> listDirectory(const std::string& path) override;
  bool exists(const std::string& path) override;
  void removeFile(const std::string& path) override;
  std::string matchCase(const std::string& path) override;
  std::string currentDirectory() override;
  std::string homeDirectory() override;
  std::vector<std::string> mountPoints() override;

  // When set, stands for the process's current directory: relative paths are
  // taken from it, and the process's own is never changed.
  std::string workingDirectory;
  // When set, stands for the home directory.
  std::string home;
  std::string mountTable = "/proc/self/mounts";
  std::string fallbackMountTable = "/etc/mtab";
  // Writes the bytes of a saved file; ::write when empty.
  WriteCall writeCall;

 private:
  std::string absolute(const std::string& path);
};

class FakePlatform : public Platform {
 public:
  int32_t today() override { return todaySerial; }
  int32_t hundredthsSinceMidnight() override;
  int64_t steadyMilliseconds() override {
    const int64_t now = steadyClock;
    steadyClock += steadyStep;
    return now;
  }
  DateOrder dateOrder() override { return order; }
  void pause(int milliseconds) override { pauses.push_back(milliseconds); }
  PrinterPort& printerPort() override { return printer; }
  FileSystem& fileSystem() override { return files; }

  int32_t todaySerial = 46378;  // 22 December 2026
  // The clock: a fixed time, advancing by clockStep hundredths at each reading.
  int32_t timeOfDay = 12 * 360000;
  int32_t clockStep = 1;
  // The steady clock: milliseconds, advancing by steadyStep at each reading.
  int64_t steadyClock = 0;
  int64_t steadyStep = 0;
  DateOrder order = DateOrder::MonthDayYear;
  std::vector<int> pauses;
  MemoryPrinterPort printer;
  DiskFileSystem files;
};

}  // namespace tk
