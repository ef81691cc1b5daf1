/*
 * Drives the directory list on a real temporary tree: which rows it shows, how keys and double
 * clicks move through it, and what happens when a directory cannot be opened. form() gives the
 * form with its list open on "work"; keys and clicks are queued on the driver and take effect in
 * run().
 */
#include "toolkit/controls/dir_list_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/file_controls_fixture.h"
#include "toolkit/text/errors.h"

namespace tk::test {
namespace {

using Names = std::vector<std::string>;

class DirListBoxTest : public FileControlsTest {
 protected:
  // The hidden directory and the plain file are there to be left out of the rows. "inner" gives
  // beta a row of its own to show once it is opened.
  void SetUp() override {
    tree.mkdir("work/beta/inner");
    tree.mkdir("work/Alpha");
    tree.mkdir("work/.hidden");
    tree.write("work/file.lot");
  }
  // The rows above the open directory: "/" and each part of the tree's root, then "work".
  Names ancestors() const {
    Names out{"/"};
    // relative_path() drops the leading "/", which is already the first row. A tree at /tmp/x
    // gives "/", "tmp", "x", "work".
    for (const auto& part : std::filesystem::path(tree.path("work")).relative_path()) {
      out.push_back(part.string());
    }
    return out;
  }
  // The list's first row is screen row 12, and scrolling shifts the items up: with topIndex 2,
  // item 5 is on row 15.
  int screenRowOf(const DirListBox& d, int item) const { return 12 + item - d.topIndex(); }
};

TEST_F(DirListBoxTest, RowsAreTheAncestorsTheOpenDirectoryAndItsSubdirectories) {
  DirListBox& d = form().dirs;
  Names want = ancestors();
  // Taken before the subdirectories are added, while "work" is still the last row.
  const int open = static_cast<int>(want.size()) - 1;
  want.push_back("Alpha");
  want.push_back("beta");
  EXPECT_EQ(items(d), want);
  EXPECT_EQ(d.path(), tree.path("work"));
  EXPECT_EQ(d.openIndex(), open);
  EXPECT_EQ(d.listIndex(), open);
  EXPECT_EQ(d.selectedPath(), tree.path("work"));
  EXPECT_EQ(d.entryPath(0), "/");
  EXPECT_EQ(d.entryPath(open - 1), tree.root());
  EXPECT_EQ(d.entryPath(open + 2), tree.path("work/beta"));
  // Subdirectories are indented one step further than the open directory.
  const std::string openRow = app.compose().bytes(screenRowOf(d, open)).substr(23, 20);
  const std::string subRow = app.compose().bytes(screenRowOf(d, open + 1)).substr(23, 20);
  const size_t openIndent = openRow.find("work");
  ASSERT_NE(openIndent, std::string::npos) << openRow;
  // Both rows are cut at the same screen column, so the two positions can be compared directly.
  EXPECT_EQ(subRow.find("Alpha"), openIndent + 1) << subRow;
}

TEST_F(DirListBoxTest, ArrowsHighlightEnterAndDoubleClickOpen) {
  FileControlsForm& f = form();
  DirListBox& d = f.dirs;
  int changes = 0;
  // Counts directories opened; moving the highlight alone must leave it at 0.
  d.onChange = [&] { ++changes; };
  d.setFocus();
  driver.key(Key::Down);
  run();
  EXPECT_EQ(d.selectedPath(), tree.path("work/Alpha"));
  EXPECT_EQ(d.path(), tree.path("work"));
  EXPECT_EQ(changes, 0);
  driver.key(Key::Down);
  driver.key(Key::Enter);
  run();
  EXPECT_EQ(d.path(), tree.path("work/beta"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(d.list(d.listCount() - 1), "inner");
  EXPECT_EQ(d.selectedPath(), d.path());
  // A double click on the parent's row opens it.
  driver.doubleClick(screenRowOf(d, d.openIndex() - 1), 30);
  run();
  EXPECT_EQ(d.path(), tree.path("work"));
  EXPECT_EQ(changes, 2);
}

TEST_F(DirListBoxTest, SetPathTakesRelativeAndMiscasedNamesAndKeepsTheOldOnError) {
  DirListBox& d = form().dirs;
  d.setPath("BETA/Inner");
  EXPECT_EQ(d.path(), tree.path("work/beta/inner"));
  // Relative paths start from the directory now open, so two steps up from work/beta/inner lead to
  // work.
  d.setPath("../..");
  EXPECT_EQ(d.path(), tree.path("work"));
  EXPECT_THROW(d.setPath("missing"), Error);
  EXPECT_THROW(d.setPath("file.lot"), Error);
  EXPECT_EQ(d.path(), tree.path("work"));
  // The rows survive the failed calls too: those up to the open directory, openIndex + 1 of them,
  // then Alpha and beta.
  EXPECT_EQ(d.listCount(), d.openIndex() + 3);
}

TEST_F(DirListBoxTest, ADirectoryThatVanishedIsReportedThroughOnErrorOrTheEventLoop) {
  FileControlsForm& f = form();
  DirListBox& d = f.dirs;
  d.setFocus();
  // Removed after the list was read, so its row is still there and the failure comes only when
  // Enter opens it.
  std::filesystem::remove(tree.path("work/Alpha"));
  std::vector<std::string> errors;
  d.onError = [&](const Error& e) { errors.emplace_back(e.text()); };
  driver.key(Key::Down);
  driver.key(Key::Enter);
  run();
  EXPECT_EQ(errors, (Names{"Path not found"}));
  EXPECT_EQ(d.path(), tree.path("work"));

  // Without a handler the event loop shows the error in a message box. The highlight is still on
  // Alpha, so Enter alone tries again, and the queued step runs while the box is up and closes it
  // with "o".
  d.onError = nullptr;
  driver.key(Key::Enter);
  driver.then([this] {
    ASSERT_EQ(app.messageLog().size(), 1u);
    EXPECT_EQ(app.messageLog().back().text, "Path not found");
    driver.type("o");
  });
  run();
  EXPECT_EQ(app.scriptFailure(), "");
}

}  // namespace
}  // namespace tk::test
