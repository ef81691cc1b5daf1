/*
 * Turns a directory listing into sorted names for display. Conversion comes before sorting because
 * nameLess folds case by code page 437 bytes, and a name that fails to convert is skipped without
 * ending the list.
 */
#include "toolkit/platform/listing.h"

#include <algorithm>

#include "toolkit/platform/paths.h"
#include "toolkit/text/cp437.h"

namespace tk {

std::vector<std::string> visibleNames(FileSystem& files, const std::string& diskPath,
                                      EntryKind kind) {
  std::vector<std::string> names;
  for (const DirectoryEntry& e : files.listDirectory(diskPath)) {
    if (e.kind != kind || e.name.empty() || e.name.front() == '.') continue;
    bool ok = true;
    std::string name = utf8ToCp437(e.name, &ok);
    if (ok) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), nameLess);
  return names;
}

}  // namespace tk
