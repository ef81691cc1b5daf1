/*
 * Tests the file system that the form-input fuzzer gives the program: paths outside its folder are
 * refused, paths inside work like a real disk, and a reset puts back a known state. The last test
 * replays named corpus sessions and checks where each one ends, so a seed that no longer reaches
 * its goal is noticed.
 */
#include "fuzz/form_input_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/form_input_session.h"
#include "toolkit/controls/drive_list_box.h"

namespace numira::fuzz {
namespace {

// files is built from sandbox and so has to be declared after it. The reset in the constructor
// gives each test a freshly filled folder.
class SandboxTest : public ::testing::Test {
 protected:
  SandboxTest() { sandbox.reset(true); }
  Sandbox sandbox{std::filesystem::path(NUMIRA_SOURCE_DIR) / "data"};
  SandboxFileSystem files{sandbox};
};

TEST_F(SandboxTest, RefusesEveryPathOutsideTheFolder) {
  // The -other path begins with the root's text without lying inside it, which a plain prefix
  // comparison would let through. The last path has a zero byte after A.LOT; the length 29 keeps
  // the part behind it.
  for (const std::string& path : std::vector<std::string>{
           "/etc/passwd", "../../../../../../etc/passwd", "/", sandbox.root() + "/../x.LOT",
           sandbox.root() + "-other/x.LOT", std::string("A.LOT\0/../../../../etc/passwd", 29)}) {
    try {
      files.readFile(path);
      ADD_FAILURE() << path << " was read";
    } catch (const tk::Error& e) {
      EXPECT_EQ(e.code(), tk::ErrorCode::PermissionDenied) << path;
    }
    EXPECT_THROW(files.writeFileAtomically(path, "x"), tk::Error) << path;
    EXPECT_THROW(files.listDirectory(path), tk::Error) << path;
    // matchCase does not throw: it hands a path outside back unchanged.
    EXPECT_EQ(files.matchCase(path), path);
  }
  EXPECT_FALSE(std::filesystem::exists(sandbox.root() + "-other"));
}

TEST_F(SandboxTest, WorksInsideTheFolderWithItsOwnHomeAndMountTable) {
  EXPECT_EQ(files.currentDirectory(), sandbox.work());
  files.writeFileAtomically("NEW.LOT", "1");
  EXPECT_EQ(files.readFile(sandbox.work() + "/NEW.LOT"), "1");
  // The name is found in another case and comes back as a full path in the stored spelling.
  EXPECT_EQ(files.matchCase("sample.lot"), sandbox.work() + "/SAMPLE.LOT");
  EXPECT_EQ(files.readFile("../work/SUB/SMALL.LOT").substr(0, 6), "1,2,9,");
  const std::vector<std::string> drives = tk::systemDrives(files);
  ASSERT_EQ(drives.size(), 10u);
  EXPECT_EQ(drives[1], sandbox.home());
  EXPECT_EQ(drives[9], "/mnt/disk8");
  // The drive is in the mount table, but its folder lies outside the sandbox.
  EXPECT_THROW(files.listDirectory(drives[9]), tk::Error);
  // Resetting with false removes what the test wrote and leaves LOTTOUSE.WWO absent too.
  sandbox.reset(false);
  EXPECT_THROW(files.readFile("NEW.LOT"), tk::Error);
  EXPECT_THROW(files.readFile("LOTTOUSE.WWO"), tk::Error);
}

// The named seeds reach what they are named for.
TEST_F(SandboxTest, SeedSessionsDoWhatTheyAreNamedFor) {
  struct Case {
    const char* seed;
    const char* activeForm;
    int records;
  };
  for (const Case& c :
       {Case{"editor_new_draw", "", 1}, Case{"editor_thousandth_draw", "Lbase", 1000},
        Case{"load_sample_by_name", "Lotomenu", 200}, Case{"save_new_name", "Lbase", 200},
        Case{"load_through_lists", "Lotomenu", 1}}) {
    const std::string bytes = ReadWholeFile(std::filesystem::path(NUMIRA_SOURCE_DIR) /
                                            "tests/fuzz/corpus/form_input" / c.seed);
    // Values that show when the callback was not reached: -1 is no valid record count.
    std::string active = "";
    int records = -1;
    EXPECT_EQ(RunFormSession(bytes, sandbox,
                             [&](tk::Application& app, SharedState& shared) {
                               // The name is kept from the last call that saw an active form, so
                               // an expected empty name means no call saw one.
                               if (app.activeForm()) active = app.activeForm()->name();
                               records = shared.database.recordCount;
                             }),
              "")
        << c.seed;
    EXPECT_EQ(active, c.activeForm) << c.seed;
    EXPECT_EQ(records, c.records) << c.seed;
  }
}

}  // namespace
}  // namespace numira::fuzz
