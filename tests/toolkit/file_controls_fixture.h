#pragma once
// A form with a file list, a directory list, a drive list and a text box, on
// the headless driver, over a temporary directory tree that stands for the
// current directory (home and the mount table are in the tree too).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/confined_disk.h"
#include "support/temp_tree.h"
#include "toolkit/controls/dir_list_box.h"
#include "toolkit/controls/drive_list_box.h"
#include "toolkit/controls/file_list_box.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/form.h"
#include "toolkit/platform/fake_platform.h"
#include "toolkit/terminal/headless_driver.h"

namespace tk::test {

class FileControlsForm : public Form {
 public:
  explicit FileControlsForm(Application& app)
      : Form(app, "Files", "Files", Props{.row = 0, .col = 0, .height = 25, .width = 80}) {}
  // Screen rows and columns: the interior starts at row 1, column 1.
  FileListBox files{*this, "Files", Props{.row = 0, .col = 0, .height = 8, .width = 20}};
  TextBox text{*this, "Text", "", Props{.row = 20, .col = 0, .height = 1, .width = 20}};
  DirListBox dirs{*this, "Dirs", Props{.row = 11, .col = 22, .height = 8, .width = 20, .back = 11}};
  DriveListBox drives{*this, "Drives",
                      Props{.row = 10, .col = 22, .height = 1, .width = 20, .back = 11}};
};

class FileControlsTest : public ::testing::Test {
 protected:
  FileControlsTest() {
    numira::test::ConfineToTree(platform.files, tree);
    app.registerForm("Files", [](Application& a) { return std::make_unique<FileControlsForm>(a); });
  }
  // Builds the form now (the controls read the disk when they are made).
  FileControlsForm& form() { return static_cast<FileControlsForm&>(app.show("Files")); }
  void run() { app.run(); }
  std::vector<std::string> items(const ListBox& list) const {
    std::vector<std::string> out;
    for (int i = 0; i < list.listCount(); ++i) out.push_back(list.list(i));
    return out;
  }

  numira::test::TempTree tree;
  HeadlessDriver driver;
  FakePlatform platform;
  Application app{driver, platform};
};

}  // namespace tk::test
