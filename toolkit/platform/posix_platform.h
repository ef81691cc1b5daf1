#pragma once
// The real platform: the system clock and calendar, the locale's date order,
// real pauses, the printer as the file PRINTER.TXT in the current directory,
// and the disk.
#include "toolkit/platform/fake_platform.h"
#include "toolkit/platform/platform.h"

namespace tk {

// Appends every job, as UTF-8 text, to a file (pages separated by form feeds).
class FilePrinterPort : public PrinterPort {
 public:
  explicit FilePrinterPort(std::string path) : path_(std::move(path)) {}
  ~FilePrinterPort() override;
  void beginJob() override;
  void write(std::string_view utf8) override;
  void endJob() override;
  void abortJob() override;

 private:
  std::string path_;
  int fd_ = -1;
};

class PosixPlatform : public Platform {
 public:
  int32_t today() override;
  int32_t hundredthsSinceMidnight() override;
  int64_t steadyMilliseconds() override;
  DateOrder dateOrder() override;
  void pause(int milliseconds) override;
  PrinterPort& printerPort() override { return printer_; }
  FileSystem& fileSystem() override { return files_; }

 private:
  FilePrinterPort printer_{"PRINTER.TXT"};
  DiskFileSystem files_;
};

}  // namespace tk
