/*
 * Checks how the data folder is derived from the executable's path: drop the file name, go up one
 * folder, add share/numira and tidy the result. The first test feeds in fixed paths, the second
 * asks for the running test program's own.
 */
#include "app/data_directory.h"

#include <gtest/gtest.h>

#include <string>

namespace numira {
namespace {

TEST(DataDirectoryTest, IsShareNumiraBesideTheExecutablesFolder) {
  struct Case {
    std::string exe;
    std::string data;
  };
  // Root has no parent, so /numira stays under /. A bare name has no folder to drop and gives a
  // leading .., while an empty path stays empty.
  const Case cases[] = {
      {"/usr/bin/numira", "/usr/share/numira"},
      {"/usr/games/numira", "/usr/share/numira"},
      {"/home/me/opt/numira-1.5/bin/numira", "/home/me/opt/numira-1.5/share/numira"},
      {"/work/src/build/bin/numira", "/work/src/build/share/numira"},
      // The kernel's name for an executable replaced while it runs.
      {"/usr/bin/numira (deleted)", "/usr/share/numira"},
      {"/opt/a b/bin//numira", "/opt/a b/share/numira"},
      {"/opt/x/../y/bin/numira", "/opt/y/share/numira"},
      {"/numira", "/share/numira"},
      {"bin/numira", "share/numira"},
      {"numira", "../share/numira"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(dataDirectoryFor(c.exe), c.data) << c.exe;
}

TEST(DataDirectoryTest, TheTestProgramsOwnFolderGivesAnAbsoluteAnswer) {
  const std::string data = programDataDirectory();
  // Stops here on an empty string, since front() on one is undefined.
  ASSERT_FALSE(data.empty());
  EXPECT_EQ(data.front(), '/');
  EXPECT_TRUE(data.ends_with("/share/numira")) << data;
}

}  // namespace
}  // namespace numira
