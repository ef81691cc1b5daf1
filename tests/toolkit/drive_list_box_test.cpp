#include "toolkit/controls/drive_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/file_controls_fixture.h"

namespace tk::test {
namespace {

using Names = std::vector<std::string>;

class DriveListBoxTest : public FileControlsTest {
 protected:
  void SetUp() override {
    tree.write("mounts",
               "/dev/sda1 / ext4 rw 0 0\n"
               "/dev/sdb1 /media/al/USB\\040STICK vfat rw 0 0\n"
               "/dev/sdc1 /mnt ext4 rw 0 0\n"
               "/dev/sdd1 /home ext4 rw 0 0\n"
               "/dev/sde1 /mediaX ext4 rw 0 0\n"
               "/dev/sdf1 /run/media/al/BACKUP ext4 rw 0 0\n"
               "/dev/sdb1 /media/al/USB\\040STICK vfat rw 0 0\n");
    tree.mkdir("home/work");
    tree.mkdir("home/work/sub");
    tree.mkdir("work/a");
    tree.mkdir("work/b");
  }
  std::vector<std::string> drives(const DriveListBox& d) const {
    std::vector<std::string> out;
    for (int i = 0; i < d.listCount(); ++i) out.push_back(d.list(i));
    return out;
  }
};

TEST_F(DriveListBoxTest, DrivesAreRootHomeAndRemovableMounts) {
  EXPECT_EQ(systemDrives(platform.files),
            (Names{"/", tree.path("home"), "/media/al/USB STICK", "/mnt", "/run/media/al/BACKUP"}));
  // The start chooses the drive of the current directory: the tree is on "/".
  DriveListBox& d = form().drives;
  EXPECT_EQ(d.drive(), "/");
  EXPECT_EQ(d.directory(), tree.path("work"));
}

TEST_F(DriveListBoxTest, EachDriveRemembersItsDirectoryAndChangeRunsOnANewDrive) {
  platform.files.workingDirectory = tree.path("home/work");
  DriveListBox& d = form().drives;
  EXPECT_EQ(d.drive(), tree.path("home"));
  EXPECT_EQ(d.directory(), tree.path("home/work"));
  int changes = 0;
  d.onChange = [&] { ++changes; };
  d.setDrive(tree.path("home/work/sub"));  // same drive: no Change
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(d.directory(), tree.path("home/work/sub"));
  d.setDrive("/media/al/USB STICK/data");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(d.drive(), "/media/al/USB STICK");
  d.setDrive("/mediaX/y");  // not a drive of its own: on "/"
  EXPECT_EQ(d.drive(), "/");
  EXPECT_EQ(d.directory(), "/mediaX/y");
  d.setListIndex(1);
  EXPECT_EQ(d.directory(), tree.path("home/work/sub"));
  d.setListIndex(2);
  EXPECT_EQ(d.directory(), "/media/al/USB STICK/data");
  d.setListIndex(3);
  EXPECT_EQ(d.directory(), "/mnt");
  EXPECT_EQ(changes, 5);
}

TEST_F(DriveListBoxTest, KeysOpenTheListMoveInItAndChoose) {
  FileControlsForm& f = form();
  DriveListBox& d = f.drives;
  int changes = 0;
  d.onChange = [&] { ++changes; };
  d.setFocus();
  driver.key(Key::Enter);
  run();
  EXPECT_TRUE(d.droppedDown());
  EXPECT_EQ(d.height(), 1 + 5 + 2);
  // The open list is drawn over the directory list, in a box.
  EXPECT_EQ(static_cast<uint8_t>(app.compose().bytes(12)[23]), 0xDA);
  EXPECT_NE(app.compose().bytes(16).find("/mnt"), std::string::npos);
  driver.key(Key::Down);
  driver.key(Key::Down);
  driver.key(Key::Escape);  // closes without choosing
  run();
  EXPECT_FALSE(d.droppedDown());
  EXPECT_EQ(d.height(), 1);
  EXPECT_EQ(changes, 0);
  driver.key(Key::Down, true);  // Alt+Down opens too
  driver.key(Key::End);
  driver.key(Key::Up);
  driver.key(Key::Enter);
  run();
  EXPECT_FALSE(d.droppedDown());
  EXPECT_EQ(d.drive(), "/mnt");
  EXPECT_EQ(changes, 1);
  // Closed, the box shows the chosen drive and the arrow.
  EXPECT_EQ(app.compose().bytes(11).substr(23, 20), "/mnt" + std::string(15, ' ') + "\x19");
  driver.key(Key::F4);
  driver.key(Key::Tab);  // leaving closes the list
  run();
  EXPECT_FALSE(d.droppedDown());
  EXPECT_EQ(changes, 1);
}

TEST_F(DriveListBoxTest, ClicksOpenAndChooseAndLongDrivesShowTheirEnd) {
  FileControlsForm& f = form();
  DriveListBox& d = f.drives;
  const std::string dirs = f.dirs.path();
  driver.click(11, 30);
  run();
  EXPECT_TRUE(d.droppedDown());
  EXPECT_TRUE(d.hasFocus());
  // Row 14 is the drop-down's second entry, the home directory, shown by its end.
  const std::string home = tree.path("home");
  EXPECT_EQ(app.compose().bytes(14).substr(24, 18), ".." + home.substr(home.size() - 16));
  // A double click: the first click chooses and closes; the second must not
  // open the directory list's entry that is now under the pointer (row 16
  // shows the first subdirectory).
  driver.doubleClick(16, 30);
  run();
  EXPECT_FALSE(d.droppedDown());
  EXPECT_EQ(d.drive(), "/mnt");
  EXPECT_EQ(f.dirs.path(), dirs);
  driver.click(11, 30);
  driver.click(11, 30);
  run();
  EXPECT_FALSE(d.droppedDown());
}

}  // namespace
}  // namespace tk::test
