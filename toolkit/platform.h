#pragma once
// Services of the operating system that the program uses, behind small
// interfaces so that tests can inject them.
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/dates.h"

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

// Files by name, relative names from the current directory. Failures throw
// tk::Error with the standard error of the cause.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole content of a regular file.
  virtual std::string readFile(const std::string& path) = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Today's date as a day number.
  virtual int32_t today() = 0;
  // The time of day in hundredths of a second since midnight.
  virtual int32_t hundredthsSinceMidnight() = 0;
  // The system's order of day, month and year.
  virtual DateOrder dateOrder() = 0;
  // Holds the program for about this long (animations).
  virtual void pause(int milliseconds) = 0;
  virtual PrinterPort& printerPort() = 0;
  virtual FileSystem& fileSystem() = 0;
};

}  // namespace tk
