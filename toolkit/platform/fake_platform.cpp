/*
 * Holds the in-memory printer, the file system over the real disk and the stepping clock.
 * MemoryPrinterPort gathers text in current_ from beginJob on, and endJob moves it to jobs_.
 * DiskFileSystem resolves a relative path against workingDirectory, then hands the work to the
 * free functions for reading, writing and listing.
 */
#include "toolkit/platform/fake_platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "toolkit/platform/directory_reading.h"
#include "toolkit/platform/file_reading.h"
#include "toolkit/platform/paths.h"
#include "toolkit/text/errors.h"

namespace tk {

void MemoryPrinterPort::check() {
  // write counts itself before calling this, so failAtWrite = 1 fails the first write, and the
  // text of a failing write is not stored.
  if (offline || (failAtWrite && writes_ >= *failAtWrite)) throw Error(ErrorCode::PrinterError);
}

void MemoryPrinterPort::beginJob() {
  if (offline) throw Error(ErrorCode::PrinterError);
  current_.clear();
  writes_ = 0;
}

void MemoryPrinterPort::write(std::string_view utf8) {
  ++writes_;
  check();
  current_.append(utf8);
}

void MemoryPrinterPort::endJob() {
  if (offline) throw Error(ErrorCode::PrinterError);
  jobs_.push_back(std::move(current_));
  current_.clear();
}

// Leaves current_ alone so that the partial job can still be inspected; the next beginJob clears
// it.
void MemoryPrinterPort::abortJob() {}

std::string DiskFileSystem::absolute(const std::string& path) {
  // An empty path stays empty; joined, it would name the working directory itself and slip past
  // the callees' checks for an empty name.
  if (workingDirectory.empty() || path.empty() || path.front() == '/') return path;
  return joinPath(workingDirectory, path);
}

std::string DiskFileSystem::readFile(const std::string& path) {
  return readRegularFile(absolute(path));
}

void DiskFileSystem::writeFileAtomically(const std::string& path, std::string_view content) {
  // The tk:: is needed: inside the class the plain name means this method, not the free function.
  tk::writeFileAtomically(absolute(path), content, writeCall);
}

bool DiskFileSystem::createFileAtomically(const std::string& path, std::string_view content) {
  return tk::createFileAtomically(absolute(path), content, writeCall);
}

std::vector<DirectoryEntry> DiskFileSystem::listDirectory(const std::string& path) {
  return readDirectory(absolute(path));
}

bool DiskFileSystem::exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a dangling link counts as a taken name.
  return !path.empty() && ::lstat(absolute(path).c_str(), &st) == 0;
}

void DiskFileSystem::removeFile(const std::string& path) {
  if (path.empty()) throw Error(ErrorCode::BadFileName);
  if (::unlink(absolute(path).c_str()) != 0 && errno != ENOENT) throw Error(errorFromErrno(errno));
}

std::string DiskFileSystem::matchCase(const std::string& path) {
  if (path.empty()) return path;
  // matchCaseOnDisk starts at "/", so the path must be made absolute first.
  return matchCaseOnDisk(normalizePath(path, currentDirectory()));
}

std::string DiskFileSystem::currentDirectory() {
  return workingDirectory.empty() ? processDirectory() : workingDirectory;
}

std::string DiskFileSystem::homeDirectory() {
  return home.empty() ? userHomeDirectory() : home;
}

std::vector<std::string> DiskFileSystem::mountPoints() {
  std::vector<std::string> points = readMountPoints(mountTable);
  if (points.empty() && !fallbackMountTable.empty()) points = readMountPoints(fallbackMountTable);
  return points;
}

int32_t FakePlatform::hundredthsSinceMidnight() {
  const int32_t now = timeOfDay;
  // A day has 24 * 60 * 60 * 100 = 8640000 hundredths, so with a step of 1 the reading after
  // 8639999 is 0.
  timeOfDay = (timeOfDay + clockStep) % 8640000;
  return now;
}

}  // namespace tk
