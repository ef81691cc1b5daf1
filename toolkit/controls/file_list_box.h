#pragma once
// A file list: the files of one directory whose names match a pattern, sorted
// without regard to case. Hidden files (names starting with ".") and anything
// but regular files are left out. Paths and names are program text (PC code
// page 437); the disk is reached through the platform's file system.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/list_box.h"

namespace tk {

class FileSystem;

class FileListBox : public ListBox {
 public:
  // Starts in the file system's current directory with the pattern "*.*".
  FileListBox(ControlHost& host, std::string name, const Props& props);

  // The directory shown, absolute, without a trailing "/" (except the root).
  const std::string& path() const { return path_; }
  // Lists the directory (a relative path is taken from the one shown; names
  // are matched without regard to case). Runs PathChange when the path
  // changes. Throws tk::Error and keeps the old path and list when it cannot
  // be read.
  void setPath(std::string_view path);
  const std::string& pattern() const { return pattern_; }
  // Lists the names matching the ";"-separated patterns; runs PatternChange when it changes.
  void setPattern(std::string_view pattern);
  // The highlighted file's name, else the name last given to setFileName.
  std::string fileName() const;
  // A name with a directory part moves to that directory (setPath), a name
  // with "*" or "?" becomes the pattern, and a plain name becomes the file
  // name (highlighting it when listed).
  void setFileName(std::string_view name);
  // Reads the directory again.
  void refresh();

  std::function<void()> onPathChange;
  std::function<void()> onPatternChange;

 private:
  FileSystem& files() const;
  void applyPattern();

  std::string path_;
  std::string pattern_ = "*.*";
  std::string fileName_;
  std::vector<std::string> names_;  // every listed file of the directory, sorted
};

}  // namespace tk
