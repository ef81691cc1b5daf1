#pragma once
// A directory list: the open directory's ancestors from the root down, the
// open directory itself, then its subdirectories, indented like a tree. A
// click or an arrow key highlights a directory; Enter or a double click opens
// it. Hidden directories (names starting with ".") are left out. Paths are
// program text (PC code page 437); the disk is reached through the platform.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/list_box.h"
#include "toolkit/text/errors.h"

namespace tk {

class FileSystem;

class DirListBox : public ListBox {
 public:
  // Opens the file system's current directory.
  DirListBox(ControlHost& host, std::string name, const Props& props);

  // The open directory, absolute, without a trailing "/" (except the root).
  const std::string& path() const { return path_; }
  // Opens a directory (a relative path is taken from the open one; names are
  // matched without regard to case) and highlights it. Runs Change when the
  // path changes. Throws tk::Error and keeps the old path and list when the
  // directory cannot be read.
  void setPath(std::string_view path);
  // The directory of a row: an ancestor, the open directory or a subdirectory.
  std::string entryPath(int row) const;
  // The highlighted directory; the open one when nothing is highlighted.
  std::string selectedPath() const;
  // The row of the open directory.
  int openIndex() const { return static_cast<int>(ancestors_.size()) - 1; }
  // Reads the open directory again.
  void refresh();

  // A directory the user opened could not be read; without a handler the
  // error goes on to the event loop.
  std::function<void(const Error&)> onError;

 protected:
  void itemActivated() override;
  std::string displayText(int index) const override;

 private:
  FileSystem& files() const;
  void fill(std::string path, std::vector<std::string> subdirectories);

  std::string path_;
  std::vector<std::string> ancestors_;  // "/" and each directory down to the open one
  int indentShift_ = 0;
};

}  // namespace tk
