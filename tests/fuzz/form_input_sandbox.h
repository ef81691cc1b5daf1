#pragma once
// A private temporary folder for the sessions of the form-input fuzzer, and a file system that
// keeps the program inside it: the current directory, the home directory and the mount table
// lie inside the folder, and any file access outside it fails with "Permission denied", so that
// no input can read or write the real disk, whatever path it types or folder it opens.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "toolkit/platform/fake_platform.h"
#include "toolkit/platform/paths.h"
#include "toolkit/platform/platform.h"
#include "toolkit/text/errors.h"

namespace numira::fuzz {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The folder: root/work is the program's current directory (the sample database, a damaged
// database, the how-to document, and more folders and files than the dialog's lists show at
// once), root/home its home, root/mounts its mount table (drives outside the folder, so that
// the drive list scrolls; opening them fails).
class Sandbox {
 public:
  // dataDirectory holds SAMPLE.LOT and LOTTOUSE.WWO.
  explicit Sandbox(const std::filesystem::path& dataDirectory)
      : sample_(ReadWholeFile(dataDirectory / "SAMPLE.LOT")),
        document_(ReadWholeFile(dataDirectory / "LOTTOUSE.WWO")) {
    std::string pattern = (std::filesystem::temp_directory_path() / "numira-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = std::filesystem::canonical(pattern).string();
  }
  ~Sandbox() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& root() const { return root_; }
  std::string work() const { return root_ + "/work"; }
  std::string home() const { return root_ + "/home"; }
  std::string mounts() const { return root_ + "/mounts"; }
  const std::string& sample() const { return sample_; }

  // Puts the folder back as a session starts, dropping what the last one saved.
  void reset(bool withDocument) const {
    std::error_code ec;
    std::filesystem::remove_all(work(), ec);
    std::filesystem::remove_all(home(), ec);
    std::filesystem::create_directories(work() + "/SUB");
    std::filesystem::create_directories(home());
    WriteWholeFile(work() + "/SAMPLE.LOT", sample_);
    WriteWholeFile(work() + "/BAD.LOT", "3,6,49,\"Cut off\"\r\n\"\",\"01-07-1995\",2,12\r\n");
    const std::string small =
        "1,2,9,\"Two of nine\"\r\n\"\",\"12-31-1999\",3,7,0,0,0,0,0,0,0,0\r\n";
    WriteWholeFile(work() + "/SUB/SMALL.LOT", small);
    for (char c = 'A'; c <= 'J'; ++c) {
      std::filesystem::create_directories(work() + "/SUB/DIR" + c);
      WriteWholeFile(work() + "/SUB/FILE" + c + ".LOT", small);
    }
    std::string table;
    for (int i = 1; i <= 8; ++i)
      table += "/dev/sd" + std::to_string(i) + " /mnt/disk" + std::to_string(i) + " ext4 rw 0 0\n";
    WriteWholeFile(mounts(), table);
    if (withDocument) WriteWholeFile(work() + "/LOTTOUSE.WWO", document_);
  }

 private:
  std::string root_;
  std::string sample_;
  std::string document_;
};

class SandboxFileSystem : public tk::FileSystem {
 public:
  explicit SandboxFileSystem(const Sandbox& sandbox) : root_(sandbox.root()) {
    disk_.workingDirectory = sandbox.work();
    disk_.home = sandbox.home();
    disk_.mountTable = sandbox.mounts();
    disk_.fallbackMountTable.clear();
  }

  std::string readFile(const std::string& path) override {
    check(path);
    return disk_.readFile(path);
  }
  void writeFileAtomically(const std::string& path, std::string_view content) override {
    check(path);
    disk_.writeFileAtomically(path, content);
    written.emplace_back(content);
  }
  std::vector<tk::DirectoryEntry> listDirectory(const std::string& path) override {
    check(path);
    return disk_.listDirectory(path);
  }
  bool exists(const std::string& path) override { return inside(path) && disk_.exists(path); }
  void removeFile(const std::string& path) override {
    check(path);
    disk_.removeFile(path);
  }
  std::string matchCase(const std::string& path) override {
    return inside(path) ? disk_.matchCase(path) : path;
  }
  std::string currentDirectory() override { return disk_.currentDirectory(); }
  std::string homeDirectory() override { return disk_.homeDirectory(); }
  std::vector<std::string> mountPoints() override { return disk_.mountPoints(); }

  // What was written, file by file.
  std::vector<std::string> written;

 private:
  // Paths are taken as text: the folder holds no symbolic links, so ".." cannot lead out of it
  // by another way than the text shows. A NUL would end the path the system sees early.
  bool inside(const std::string& path) {
    if (path.find('\0') != std::string::npos) return false;
    return tk::pathIsWithin(tk::normalizePath(path, disk_.currentDirectory()), root_);
  }
  void check(const std::string& path) {
    if (!inside(path)) throw tk::Error(tk::ErrorCode::PermissionDenied);
  }

  std::string root_;
  tk::DiskFileSystem disk_;
};

// The fake platform with its disk confined to the sandbox.
class SandboxPlatform : public tk::FakePlatform {
 public:
  explicit SandboxPlatform(const Sandbox& sandbox) : sandboxFiles(sandbox) {}
  tk::FileSystem& fileSystem() override { return sandboxFiles; }
  SandboxFileSystem sandboxFiles;
};

}  // namespace numira::fuzz
