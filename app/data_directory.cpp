/*
 * Builds the data folder's path from the executable's path as text, then applies this to the
 * running program: /usr/bin/numira gives /usr/share/numira.
 */
#include "app/data_directory.h"

#include <filesystem>
#include <system_error>

namespace numira {

std::string dataDirectoryFor(const std::string& exePath) {
  if (exePath.empty()) return "";
  const std::filesystem::path exe(exePath);
  return (exe.parent_path() / ".." / "share" / "numira").lexically_normal().string();
}

std::string programDataDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? "" : dataDirectoryFor(exe.string());
}

}  // namespace numira
