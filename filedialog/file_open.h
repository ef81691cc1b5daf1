#pragma once
// The file selection dialog: a drive, a directory and the name of a .LOT file
// (or a .CSV draw history) to load or save. The caller sets navigationMode and dialogCaption and
// the CurFilNam label, shows it modally and reads chosenPath and chosenFileName back
// (navigationMode 6: cancelled).
#include "core/shared_state.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/dir_list_box.h"
#include "toolkit/controls/drive_list_box.h"
#include "toolkit/controls/file_list_box.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/form.h"
#include "toolkit/text/errors.h"

namespace numira {

class FileOpen : public tk::Form {
 public:
  FileOpen(tk::Application& app, SharedState& shared);
  void Form_Load() override;

 private:
  void drvOpenList_Change();
  void dirOpenList_Change();
  void filOpenList_PathChange();
  void filOpenList_PatternChange();
  void filOpenList_Click();
  void filOpenList_DblClick();
  void Calc_Click();
  void Xbutton_Click();
  void ShowError(const tk::Error& error);
  void HandBack();

  SharedState& shared_;

  static constexpr tk::Props props(int row, int col, int height, int width, uint8_t back, int tab) {
    return tk::Props{.row = row,
                     .col = col,
                     .height = height,
                     .width = width,
                     .back = back,
                     .fore = 0,
                     .tabIndex = tab};
  }
  tk::Label Label1{*this, "Label1", " File Name in Memory:", props(1, 1, 1, 23, 11, 7)};
  tk::Label CurFilNam{*this, "CurFilNam", "", props(1, 24, 1, 17, 11, 8)};
  tk::TextBox TxtOpenFile{*this, "TxtOpenFile", "",
                          tk::Props{.row = 3,
                                    .col = 1,
                                    .height = 1,
                                    .width = 17,
                                    .back = 11,
                                    .fore = 0,
                                    .tabIndex = 0,
                                    .border = true}};
  tk::CommandButton Calc{*this, "Calc", "&OK", props(3, 20, 1, 10, 7, 1)};
  tk::CommandButton Xbutton{*this, "Xbutton", "&Cancel", props(3, 31, 1, 10, 7, 5)};
  tk::Label lblOpenPath{*this, "lblOpenPath", "", props(5, 1, 1, 40, 13, 6)};
  tk::FileListBox filOpenList{*this, "filOpenList", props(6, 1, 9, 19, 11, 2)};
  tk::DirListBox dirOpenList{*this, "dirOpenList", props(7, 22, 8, 19, 11, 3)};
  // Last, so that its open list is drawn over the directory list.
  tk::DriveListBox drvOpenList{*this, "drvOpenList", props(6, 22, 1, 19, 11, 4)};
};

}  // namespace numira
