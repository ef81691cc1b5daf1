/*
 * Keeps two layers: names_ holds the files read from the directory, and the rows are those of them
 * that match pattern_. setPath() and refresh() read the disk, while setPattern() only filters
 * again. setFileName() sends the parts of a typed name to these methods.
 */
#include "toolkit/controls/file_list_box.h"

#include <algorithm>

#include "toolkit/platform/listing.h"
#include "toolkit/platform/paths.h"
#include "toolkit/platform/platform.h"
#include "toolkit/text/cp437.h"
#include "toolkit/text/errors.h"

namespace tk {

FileListBox::FileListBox(ControlHost& host, std::string name, const Props& props)
    : ListBox(host, std::move(name), props) {
  path_ = normalizePath(utf8ToCp437(files().currentDirectory()), "/");
  try {
    refresh();
  } catch (const Error&) {
    // An unreadable current directory shows an empty list.
  }
}

FileSystem& FileListBox::files() const {
  return host().fileSystem();
}

void FileListBox::setPath(std::string_view path) {
  const std::string wanted = normalizePath(path, path_);
  const std::string disk = files().matchCase(cp437ToUtf8(wanted));
  // Read before any member changes, so an error leaves the path, names and rows as they were.
  std::vector<std::string> names = visibleNames(files(), disk, EntryKind::File);
  const std::string found = utf8ToCp437(disk);
  const bool changed = found != path_;
  path_ = found;
  names_ = std::move(names);
  if (changed) fileName_.clear();
  // The rows are rebuilt before PathChange runs, so its handler sees the new directory's files.
  applyPattern();
  if (changed) fire(onPathChange);
}

void FileListBox::refresh() {
  names_ = visibleNames(files(), cp437ToUtf8(path_), EntryKind::File);
  applyPattern();
}

void FileListBox::setPattern(std::string_view pattern) {
  if (pattern == pattern_) return;
  pattern_ = pattern;
  applyPattern();
  fire(onPatternChange);
}

void FileListBox::applyPattern() {
  std::vector<std::string> shown;
  for (const std::string& n : names_) {
    if (matchesPattern(n, pattern_)) shown.push_back(n);
  }
  replaceItems(std::move(shown));
}

std::string FileListBox::fileName() const {
  return listIndex() >= 0 ? list(listIndex()) : fileName_;
}

void FileListBox::setFileName(std::string_view name) {
  const size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) {
    setPath(slash == 0 ? std::string_view("/") : name.substr(0, slash));
    name.remove_prefix(slash + 1);
  }
  if (hasWildcards(name)) {
    setPattern(name);
    return;
  }
  if (slash != std::string_view::npos && name.empty()) return;
  // Kept even when no row matches, so fileName() can return a file that is not listed.
  fileName_ = name;
  int found = -1;
  for (int i = 0; i < listCount() && found < 0; ++i) {
    // An exact match is tried over the whole list first, since names differing only in case can
    // stand side by side.
    if (list(i) == name) found = i;
  }
  for (int i = 0; i < listCount() && found < 0; ++i) {
    if (upperCase(list(i)) == upperCase(name)) found = i;
  }
  setIndexSilently(found);
}

}  // namespace tk
