/*
 * Runs the file list box over a small directory tree and checks which entries it lists, how its
 * path, pattern and file name setters change the list and raise events, and how mouse and keys
 * move the highlight. SetUp writes the tree before a test calls form(), since the list is read
 * when the control is made. Contents are compared whole through items(), so order counts as well
 * as membership.
 */
#include "toolkit/controls/file_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/file_controls_fixture.h"
#include "toolkit/text/errors.h"

namespace tk::test {
namespace {

using Names = std::vector<std::string>;

class FileListBoxTest : public FileControlsTest {
 protected:
  void SetUp() override {
    tree.write("work/beta.lot");
    tree.write("work/Alpha.LOT");
    tree.write("work/gamma.txt");
    // This hidden file and the directory below also end in .lot, so a pattern alone would let them
    // in; the lists expected later leave both out.
    tree.write("work/.hidden.lot");
    tree.mkdir("work/folder.lot");
    tree.write("work/Sub/b1.lot");
    tree.write("work/Sub/B2.LOT");
    tree.write("work/Sub/b10.lot");
  }
};

TEST_F(FileListBoxTest, ListsVisibleRegularFilesSortedWithoutRegardToCase) {
  FileListBox& f = form().files;
  EXPECT_EQ(f.path(), tree.path("work"));
  EXPECT_EQ(f.pattern(), "*.*");
  EXPECT_EQ(items(f), (Names{"Alpha.LOT", "beta.lot", "gamma.txt"}));
  f.setPattern("*.lot");
  EXPECT_EQ(items(f), (Names{"Alpha.LOT", "beta.lot"}));
  f.setPattern("*.LOT;*.TXT");
  EXPECT_EQ(items(f), (Names{"Alpha.LOT", "beta.lot", "gamma.txt"}));
}

TEST_F(FileListBoxTest, EventsRunOnlyWhenPathOrPatternChange) {
  FileListBox& f = form().files;
  int paths = 0;
  int patterns = 0;
  f.onPathChange = [&] { ++paths; };
  f.onPatternChange = [&] { ++patterns; };
  // Setting the values already in force must not run either event.
  f.setPattern("*.*");
  f.setPath(tree.path("work"));
  EXPECT_EQ(paths + patterns, 0);
  f.setPath("sub");  // relative, and found in another case
  EXPECT_EQ(f.path(), tree.path("work/Sub"));
  EXPECT_EQ(paths, 1);
  // A question mark takes one character, so b10.lot is left out.
  f.setPattern("B?.LOT");
  EXPECT_EQ(patterns, 1);
  EXPECT_EQ(items(f), (Names{"b1.lot", "B2.LOT"}));
  // Resolved from the path the list has now, work/Sub, so it leads back to work.
  f.setPath("..");
  EXPECT_EQ(f.path(), tree.path("work"));
  EXPECT_EQ(paths, 2);
}

TEST_F(FileListBoxTest, AnUnreadablePathKeepsTheOldOne) {
  FileListBox& f = form().files;
  int paths = 0;
  f.onPathChange = [&] { ++paths; };
  try {
    f.setPath("missing");
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.text(), "Path not found");
  }
  // An existing file is refused as a path too.
  EXPECT_THROW(f.setPath("beta.lot"), Error);
  EXPECT_EQ(f.path(), tree.path("work"));
  EXPECT_EQ(items(f), (Names{"Alpha.LOT", "beta.lot", "gamma.txt"}));
  EXPECT_EQ(paths, 0);
}

TEST_F(FileListBoxTest, FileNameMovesSetsThePatternOrNamesAFile) {
  FileListBox& f = form().files;
  f.setFileName("BETA.LOT");  // a plain name highlights the file listed in another case
  EXPECT_EQ(f.listIndex(), 1);
  EXPECT_EQ(f.fileName(), "beta.lot");
  // With no such file listed the highlight goes (-1), but the name given is kept.
  f.setFileName("NEW.LOT");
  EXPECT_EQ(f.listIndex(), -1);
  EXPECT_EQ(f.fileName(), "NEW.LOT");
  f.setFileName("*.TXT");
  EXPECT_EQ(f.pattern(), "*.TXT");
  EXPECT_EQ(items(f), (Names{"gamma.txt"}));
  f.setFileName("SUB/B*.LOT");
  EXPECT_EQ(f.path(), tree.path("work/Sub"));
  EXPECT_EQ(f.pattern(), "B*.LOT");
  // Names sort by character, not by number: b10 comes before B2.
  EXPECT_EQ(items(f), (Names{"b1.lot", "b10.lot", "B2.LOT"}));
  // Replaces B*.LOT first; under that pattern Alpha.LOT would not be listed for the next call to
  // highlight.
  f.setFileName(tree.path("work") + "/*.LOT");
  f.setFileName(tree.path("work") + "/Alpha.lot");
  EXPECT_EQ(f.path(), tree.path("work"));
  EXPECT_EQ(f.fileName(), "Alpha.LOT");
}

TEST_F(FileListBoxTest, ClicksAndArrowsHighlightAFile) {
  FileListBox& f = form().files;
  std::vector<std::string> clicked;
  f.onClick = [&] { clicked.push_back(f.fileName()); };
  // The list's first item is on screen row 1, so row 2 is index 1, beta.lot.
  driver.click(2, 2);  // the second row
  driver.key(Key::Down);
  run();
  EXPECT_EQ(clicked, (Names{"beta.lot", "gamma.txt"}));
}

}  // namespace
}  // namespace tk::test
