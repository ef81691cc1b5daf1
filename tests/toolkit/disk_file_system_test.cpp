/*
 * Checks DiskFileSystem's existence test and file removal on a real temporary tree, with relative
 * names resolved from workingDirectory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/temp_tree.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/text/errors.h"

namespace tk {
namespace {

using numira::test::TempTree;

TEST(DiskFileSystem, ExistsSeesFilesFoldersAndDanglingLinksFromTheWorkingDirectory) {
  TempTree t;
  t.write("A.LOT", "x");
  t.write("sub/B.LOT", "y");
  ASSERT_EQ(::symlink("MISSING.LOT", t.path("LINK.LOT").c_str()), 0);
  DiskFileSystem files;
  files.workingDirectory = t.root();
  EXPECT_TRUE(files.exists("A.LOT"));
  EXPECT_TRUE(files.exists("sub"));
  EXPECT_TRUE(files.exists(t.path("sub/B.LOT")));
  // The link itself counts, although its target is missing.
  EXPECT_TRUE(files.exists("LINK.LOT"));
  EXPECT_FALSE(files.exists("C.LOT"));
  EXPECT_FALSE(files.exists(""));
}

TEST(DiskFileSystem, RemoveFileDeletesAFileAndTakesAMissingOneAsDone) {
  TempTree t;
  t.write("A.LOT", "x");
  t.write("sub/B.LOT", "y");
  DiskFileSystem files;
  files.workingDirectory = t.root();
  files.removeFile("A.LOT");
  EXPECT_FALSE(files.exists("A.LOT"));
  // The file is already gone, which is the state asked for, so a second removal succeeds.
  EXPECT_NO_THROW(files.removeFile("A.LOT"));
  // A directory is refused, and the file inside it must survive the attempt.
  EXPECT_THROW(files.removeFile("sub"), Error);
  EXPECT_TRUE(files.exists("sub/B.LOT"));
}

}  // namespace
}  // namespace tk
