#pragma once
// A disk file system kept inside a temporary tree: it starts in work/, its home is home/, and
// it sees only the drives of the tree's own mount table, so no test depends on the folders or
// drives of the machine it runs on.
#include <string>

#include "support/temp_tree.h"
#include "toolkit/platform/fake_platform.h"

namespace numira::test {

inline void ConfineToTree(tk::DiskFileSystem& files, const TempTree& tree,
                          const std::string& mounts = "") {
  files.workingDirectory = tree.mkdir("work");
  files.home = tree.mkdir("home");
  files.mountTable = tree.write("mounts", mounts);
  files.fallbackMountTable.clear();
}

}  // namespace numira::test
