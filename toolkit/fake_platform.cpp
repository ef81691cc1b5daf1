#include "toolkit/fake_platform.h"

#include "toolkit/errors.h"
#include "toolkit/file_reading.h"

namespace tk {

void MemoryPrinterPort::check() {
  if (offline || (failAtWrite && writes_ >= *failAtWrite)) throw Error(ErrorCode::PrinterError);
}

void MemoryPrinterPort::beginJob() {
  if (offline) throw Error(ErrorCode::PrinterError);
  current_.clear();
  writes_ = 0;
}

void MemoryPrinterPort::write(std::string_view utf8) {
  // Counted before the check, so failAtWrite 3 lets two writes through and fails the third.
  ++writes_;
  check();
  current_.append(utf8);
}

void MemoryPrinterPort::endJob() {
  if (offline) throw Error(ErrorCode::PrinterError);
  jobs_.push_back(std::move(current_));
  current_.clear();
}

void MemoryPrinterPort::abortJob() {}

std::string DiskFileSystem::readFile(const std::string& path) {
  return readRegularFile(path);
}

int32_t FakePlatform::hundredthsSinceMidnight() {
  const int32_t now = timeOfDay;
  timeOfDay = (timeOfDay + clockStep) % 8640000;
  return now;
}

}  // namespace tk
