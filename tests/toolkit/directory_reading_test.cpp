/*
 * Checks the functions that read directories, regular files, the mount table and the home
 * directory, and the one that finds a name written in another case. Each test that needs files
 * builds its own temporary tree with real links and pipes, because the answers depend on what the
 * system reports for them.
 */
#include "toolkit/platform/directory_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "support/temp_tree.h"
#include "toolkit/platform/file_reading.h"
#include "toolkit/text/errors.h"

namespace tk {
namespace {

using numira::test::TempTree;

TEST(DirectoryReading, ListsKindsWithLinksFollowed) {
  TempTree t;
  t.write("a.lot");
  t.mkdir("sub");
  // A relative link target is resolved from the link's own directory, so the bare name is enough.
  ASSERT_EQ(::symlink("a.lot", t.path("link.lot").c_str()), 0);
  ASSERT_EQ(::symlink("sub", t.path("linkdir").c_str()), 0);
  ASSERT_EQ(::symlink("nothing", t.path("dangling").c_str()), 0);
  ASSERT_EQ(::mkfifo(t.path("pipe").c_str(), 0600), 0);
  std::vector<DirectoryEntry> entries = readDirectory(t.root());
  // The system gives directory entries in no fixed order.
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  std::vector<std::pair<std::string, EntryKind>> got;
  for (const DirectoryEntry& e : entries) got.emplace_back(e.name, e.kind);
  // A link has the kind of its target. One that leads nowhere is still listed, as Other, and does
  // not make the reading fail.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, EntryKind>>{
                     {"a.lot", EntryKind::File},
                     {"dangling", EntryKind::Other},
                     {"link.lot", EntryKind::File},
                     {"linkdir", EntryKind::Directory},
                     {"pipe", EntryKind::Other},
                     {"sub", EntryKind::Directory},
                 }));
  // Caught by hand because the message text is checked as well; ADD_FAILURE reports a call that
  // did not throw.
  try {
    readDirectory(t.path("missing"));
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.text(), "Path not found");
  }
}

TEST(DirectoryReading, ReadingNeverBlocksOnAPipeAndRefusesDirectories) {
  TempTree t;
  // Nothing ever opens the pipe for writing, so a plain blocking open for reading would hang the
  // test here instead of failing it.
  ASSERT_EQ(::mkfifo(t.path("pipe.lot").c_str(), 0600), 0);
  t.mkdir("dir.lot");
  for (const char* name : {"pipe.lot", "dir.lot"}) {
    try {
      readRegularFile(t.path(name));
      ADD_FAILURE() << name;
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::BadFileName) << name;
    }
  }
}

TEST(DirectoryReading, MatchCaseFindsExistingNamesInAnotherCase) {
  TempTree t;
  t.write("Data/sample.lot");
  t.write("Data/Exact.LOT");
  // Differs from the name above only in case, so this test needs a file system that tells cases
  // apart.
  t.write("Data/EXACT.lot");
  EXPECT_EQ(matchCaseOnDisk(t.path("DATA/SAMPLE.LOT")), t.path("Data/sample.lot"));
  EXPECT_EQ(matchCaseOnDisk(t.path("Data/sample.lot")), t.path("Data/sample.lot"));
  // An exact name wins; among several others the first by name.
  EXPECT_EQ(matchCaseOnDisk(t.path("Data/Exact.LOT")), t.path("Data/Exact.LOT"));
  // Neither file matches exactly. Capital letters sort before small ones, so EXACT.lot comes
  // before Exact.LOT.
  EXPECT_EQ(matchCaseOnDisk(t.path("data/exact.lot")), t.path("Data/EXACT.lot"));
  // Missing parts stay as given, and nothing below them is looked up.
  EXPECT_EQ(matchCaseOnDisk(t.path("DATA/NEW.LOT")), t.path("Data/NEW.LOT"));
  // Data/sample.lot exists, but the missing NONE ends the search, so the file name keeps its
  // capitals.
  EXPECT_EQ(matchCaseOnDisk(t.path("NONE/SAMPLE.LOT")), t.path("NONE/SAMPLE.LOT"));
}

TEST(DirectoryReading, MountTableGivesTheMountPointsWithEscapesDecoded) {
  TempTree t;
  // The table writes a blank as octal 040 and a backslash as octal 134. The mount point is the
  // second field: "garbage" and the blank line have none, and "proc" is dropped because it is not
  // an absolute path.
  const std::string table = t.write("mounts",
                                    "/dev/sda1 / ext4 rw 0 0\n"
                                    "/dev/sdb1 /media/al/USB\\040STICK vfat rw 0 0\n"
                                    "tmpfs /run/media/al/back\\134slash tmpfs rw 0 0\n"
                                    "garbage\n"
                                    "\n"
                                    "proc proc proc rw 0 0\n");
  EXPECT_EQ(readMountPoints(table),
            (std::vector<std::string>{"/", "/media/al/USB STICK", "/run/media/al/back\\slash"}));
  EXPECT_TRUE(readMountPoints(t.path("missing")).empty());
}

TEST(DirectoryReading, HomeComesFromTheEnvironmentFirst) {
  const char* saved = std::getenv("HOME");
  // Copied because setenv may invalidate the text that getenv returned; afterwards the pointer
  // serves only to tell whether HOME was set.
  const std::string keep = saved ? saved : "";
  ::setenv("HOME", "/somewhere/home/", 1);
  EXPECT_EQ(userHomeDirectory(), "/somewhere/home");
  ::setenv("HOME", "relative", 1);
  // A relative HOME is passed over. What replaces it depends on the account running the test, so
  // only an absolute path is asked for.
  EXPECT_FALSE(userHomeDirectory().empty());
  EXPECT_EQ(userHomeDirectory().front(), '/');
  // The environment belongs to the whole process, so later tests would see the change. A HOME that
  // was unset is unset again.
  if (saved) {
    ::setenv("HOME", keep.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

}  // namespace
}  // namespace tk
