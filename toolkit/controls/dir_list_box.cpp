/*
 * Turns one directory path into a list with the ancestors first, then the open directory, then its
 * subdirectories. Opening a row, by setPath() or itemActivated(), reads the disk first and hands
 * the result to fill(), which rebuilds path, ancestors and rows together. Rows up to openIndex()
 * map straight to ancestors_, and later ones are joined to path_.
 */
#include "toolkit/controls/dir_list_box.h"

#include <algorithm>

#include "toolkit/platform/listing.h"
#include "toolkit/platform/paths.h"
#include "toolkit/platform/platform.h"
#include "toolkit/text/cp437.h"

namespace tk {

namespace {

// Rows deeper than this are indented relative to it, so that deep paths still
// leave room for the names in a narrow list.
constexpr int kMaxIndent = 4;

}  // namespace

DirListBox::DirListBox(ControlHost& host, std::string name, const Props& props)
    : ListBox(host, std::move(name), props) {
  const std::string start = normalizePath(utf8ToCp437(files().currentDirectory()), "/");
  std::vector<std::string> subdirectories;
  try {
    subdirectories = visibleNames(files(), cp437ToUtf8(start), EntryKind::Directory);
  } catch (const Error&) {
    // An unreadable current directory shows its ancestors only.
  }
  fill(start, std::move(subdirectories));
}

FileSystem& DirListBox::files() const {
  return host().fileSystem();
}

void DirListBox::fill(std::string path, std::vector<std::string> subdirectories) {
  path_ = std::move(path);
  ancestors_.assign(1, "/");
  std::vector<std::string> items(1, "/");
  // For "/usr/lib" the first pass adds the ancestor "/usr" with the item "usr", the second
  // "/usr/lib" with "lib". For "/" the loop does not run, leaving the root alone.
  for (size_t at = 1; at < path_.size();) {
    size_t end = path_.find('/', at);
    if (end == std::string::npos) end = path_.size();
    ancestors_.push_back(path_.substr(0, end));
    items.push_back(path_.substr(at, end - at));
    at = end + 1;
  }
  const int depth = static_cast<int>(ancestors_.size());  // of the subdirectories
  // With six ancestors the shift is 2, so subdirectories are indented by 4 cells instead of 6.
  indentShift_ = std::max(0, depth - kMaxIndent);
  for (std::string& s : subdirectories) items.push_back(std::move(s));
  replaceItems(std::move(items));
  setIndexSilently(openIndex());
  // Show a little of the ancestors and as many subdirectories as fit.
  setTopIndex(std::max(0, openIndex() - 2));
}

void DirListBox::setPath(std::string_view path) {
  const std::string wanted = normalizePath(path, path_);
  const std::string disk = files().matchCase(cp437ToUtf8(wanted));
  // This read can throw, so it comes before fill() touches the path or the rows.
  std::vector<std::string> subdirectories = visibleNames(files(), disk, EntryKind::Directory);
  const std::string found = utf8ToCp437(disk);
  const bool changed = found != path_;
  fill(found, std::move(subdirectories));
  if (changed) fire(onChange);
}

void DirListBox::refresh() {
  // The names are read before fill() starts, so a failed read leaves the list as it was.
  // Afterwards the open directory is highlighted again.
  fill(path_, visibleNames(files(), cp437ToUtf8(path_), EntryKind::Directory));
}

std::string DirListBox::entryPath(int row) const {
  if (row < 0 || row >= listCount()) return path_;
  if (row <= openIndex()) return ancestors_[row];
  return joinPath(path_, list(row));
}

std::string DirListBox::selectedPath() const {
  return entryPath(listIndex());
}

void DirListBox::itemActivated() {
  try {
    setPath(selectedPath());
  } catch (const Error& e) {
    if (!onError) throw;
    onError(e);
  }
}

std::string DirListBox::displayText(int index) const {
  // Subdirectories share one depth, a step below the open directory; ancestors too shallow for the
  // shift get no indent.
  const int depth = index <= openIndex() ? index : openIndex() + 1;
  return std::string(static_cast<size_t>(std::max(0, depth - indentShift_)), ' ') + list(index);
}

}  // namespace tk
