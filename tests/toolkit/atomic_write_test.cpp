/*
 * Checks that a file is written completely or not at all, with real files in a temporary
 * directory. writeFileAtomically may replace a file, whereas createFileAtomically returns false
 * when the name is taken. Both accept a function in place of the system's write, which lets a test
 * run out of space or create a competing file in the middle of the work. Listing the directory
 * afterwards shows whether a temporary file was left behind.
 */
#include "toolkit/platform/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "support/temp_tree.h"
#include "toolkit/text/errors.h"

namespace tk {
namespace {

using numira::test::TempTree;

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  // Masks off the file type and keeps the permission, set-ID and sticky bits. If stat fails, the
  // zeroed structure gives 0.
  return st.st_mode & 07777;
}

TEST(AtomicWrite, CreatesANewFileWithTheUsualPermissions) {
  TempTree t;
  // The umask belongs to the whole process and decides the mode of new files: 0666 without 022 is
  // 0644. It is put back after the write so that other tests aren't affected.
  const mode_t mask = ::umask(022);
  writeFileAtomically(t.path("NEW.LOT"), "abc\r\n");
  ::umask(mask);
  EXPECT_EQ(t.read("NEW.LOT"), "abc\r\n");
  EXPECT_EQ(modeOf(t.path("NEW.LOT")), 0644u);
  EXPECT_EQ(t.names(), (std::vector<std::string>{"NEW.LOT"}));
}

TEST(AtomicWrite, ReplacingKeepsThePermissionsAndFollowsALink) {
  TempTree t;
  t.write("data/REAL.LOT", "old");
  // Differs from the 0644 a new file would get under a umask of 022, so a lost mode shows.
  ASSERT_EQ(::chmod(t.path("data/REAL.LOT").c_str(), 0640), 0);
  // The target is relative to the directory of the link, not to the working directory of the test.
  ASSERT_EQ(::symlink("data/REAL.LOT", t.path("LINK.LOT").c_str()), 0);
  writeFileAtomically(t.path("LINK.LOT"), "new content");
  EXPECT_EQ(t.read("data/REAL.LOT"), "new content");
  EXPECT_EQ(modeOf(t.path("data/REAL.LOT")), 0640u);
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and report the regular file even if the
  // link had survived.
  ASSERT_EQ(::lstat(t.path("LINK.LOT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link itself stays a link";
  EXPECT_EQ(t.names("data"), (std::vector<std::string>{"REAL.LOT"}));
}

TEST(AtomicWrite, ALinkToAMissingFileCreatesThatFile) {
  TempTree t;
  t.mkdir("data");
  ASSERT_EQ(::symlink("data/MADE.LOT", t.path("LINK.LOT").c_str()), 0);
  writeFileAtomically(t.path("LINK.LOT"), "x");
  EXPECT_EQ(t.read("data/MADE.LOT"), "x");
}

TEST(AtomicWrite, AWriteFailingPartWayLeavesTheOldFileAndNoTemporaryFile) {
  TempTree t;
  const std::string old = "2,6,49,\"Old\"\r\n\"\",\"01-01-2026\",1,2,3,4,5,6,0,0,0,0\r\n";
  t.write("DB.LOT", old);
  const std::string replacement(100000, 'x');
  // Fails at the first call, after one byte, part of the way through, and with a single byte of
  // the 100000 missing.
  for (const size_t failAfter : {size_t{0}, size_t{1}, size_t{4096}, size_t{99999}}) {
    size_t written = 0;
    const WriteCall failing = [&](int fd, const void* data, size_t size) -> ssize_t {
      // With a limit of 4096 and large requests, the calls write 1000 four times, then 96, and the
      // next one fails. The code under test must therefore go on after a short write and not take
      // it for the end.
      if (written >= failAfter) {
        errno = ENOSPC;
        return -1;
      }
      // Short writes, as a nearly full disk gives them.
      const size_t n = std::min({size, failAfter - written, size_t{1000}});
      const ssize_t done = ::write(fd, data, n);
      if (done > 0) written += static_cast<size_t>(done);
      return done;
    };
    try {
      writeFileAtomically(t.path("DB.LOT"), replacement, failing);
      ADD_FAILURE() << "the failed write was reported as success";
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::DiskFull);
    }
    EXPECT_EQ(t.read("DB.LOT"), old) << "failing after " << failAfter;
    EXPECT_EQ(t.names(), (std::vector<std::string>{"DB.LOT"})) << "failing after " << failAfter;
  }
}

TEST(AtomicWrite, RefusesWhatIsNoRegularFileAndAMissingDirectory) {
  TempTree t;
  t.mkdir("folder.lot");
  // Opening a pipe for writing can block until a reader comes, so its type has to be found out
  // before such an open.
  ASSERT_EQ(::mkfifo(t.path("pipe.lot").c_str(), 0600), 0);
  for (const char* name : {"folder.lot", "pipe.lot"}) {
    try {
      writeFileAtomically(t.path(name), "x");
      ADD_FAILURE() << name;
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::BadFileName) << name;
    }
  }
  EXPECT_THROW(writeFileAtomically(t.path("missing/A.LOT"), "x"), Error);
  EXPECT_THROW(writeFileAtomically("", "x"), Error);
  EXPECT_EQ(t.names(), (std::vector<std::string>{"folder.lot", "pipe.lot"}));
}

TEST(AtomicCreate, WritesANewFileAndNeverReplacesWhatHasTheName) {
  TempTree t;
  const mode_t mask = ::umask(022);
  EXPECT_TRUE(createFileAtomically(t.path("NEW.LOT"), "abc\r\n"));
  ::umask(mask);
  EXPECT_EQ(t.read("NEW.LOT"), "abc\r\n");
  EXPECT_EQ(modeOf(t.path("NEW.LOT")), 0644u);

  t.mkdir("FOLDER.LOT");
  ASSERT_EQ(::symlink("MISSING.LOT", t.path("DANGLING.LOT").c_str()), 0);
  for (const char* name : {"NEW.LOT", "FOLDER.LOT", "DANGLING.LOT"}) {
    // A taken name is an ordinary result, reported by false and not by an exception. A link whose
    // target is missing counts as taken too; following it would create MISSING.LOT.
    EXPECT_FALSE(createFileAtomically(t.path(name), "replacement")) << name;
  }
  EXPECT_EQ(t.read("NEW.LOT"), "abc\r\n");
  EXPECT_FALSE(t.exists("MISSING.LOT"));
  EXPECT_EQ(t.names(), (std::vector<std::string>{"DANGLING.LOT", "FOLDER.LOT", "NEW.LOT"}));
}

// The name checked free at the start can be taken before the last step: that
// step refuses it, so the file made meanwhile is kept byte for byte.
TEST(AtomicCreate, ANameTakenDuringTheWriteIsNotReplaced) {
  TempTree t;
  const WriteCall racing = [&](int fd, const void* data, size_t size) -> ssize_t {
    // The first write call comes after the early check of the name, so the competing file appears
    // just in between. Later calls find it there and leave it alone.
    if (!t.exists("RACE.LOT")) t.write("RACE.LOT", "made meanwhile");
    return ::write(fd, data, size);
  };
  EXPECT_FALSE(createFileAtomically(t.path("RACE.LOT"), "mine", racing));
  EXPECT_EQ(t.read("RACE.LOT"), "made meanwhile");
  EXPECT_EQ(t.names(), (std::vector<std::string>{"RACE.LOT"}));
}

TEST(AtomicCreate, AFailedWriteLeavesNothingBehind) {
  TempTree t;
  const WriteCall full = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  // Unlike a taken name, a failed write throws, so a caller can tell the two apart.
  try {
    createFileAtomically(t.path("FULL.LOT"), "draws", full);
    ADD_FAILURE() << "the failed write was reported as success";
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::DiskFull);
  }
  EXPECT_THROW(createFileAtomically(t.path("missing/A.LOT"), "x"), Error);
  EXPECT_THROW(createFileAtomically("", "x"), Error);
  EXPECT_TRUE(t.names().empty());
}

}  // namespace
}  // namespace tk
