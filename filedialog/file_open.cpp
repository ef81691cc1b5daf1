/*
 * Keeps a drive list, a directory list and a file list on the same place and turns the user's
 * choice into a path and a file name in the shared state. A new drive is passed to the directory
 * list, whose change handler passes its path to the file list; a path change in the file list goes
 * back to the other two. OK checks the extension before the answer is stored, while Cancel reports
 * through navigationMode.
 */
#include "filedialog/file_open.h"

#include "toolkit/forms/application.h"
#include "toolkit/platform/paths.h"
#include "toolkit/text/cp437.h"

namespace numira {

FileOpen::FileOpen(tk::Application& app, SharedState& shared)
    : tk::Form(app, "FileOpen", " ",
               tk::Props{.row = 1, .col = 19, .height = 18, .width = 44, .back = 9, .fore = 0}),
      shared_(shared) {
  drvOpenList.onChange = [this] { drvOpenList_Change(); };
  dirOpenList.onChange = [this] { dirOpenList_Change(); };
  dirOpenList.onError = [this](const tk::Error& e) { ShowError(e); };
  filOpenList.onPathChange = [this] { filOpenList_PathChange(); };
  filOpenList.onPatternChange = [this] { filOpenList_PatternChange(); };
  filOpenList.onClick = [this] { filOpenList_Click(); };
  filOpenList.onDblClick = [this] { filOpenList_DblClick(); };
  Calc.onClick = [this] { Calc_Click(); };
  Xbutton.onClick = [this] { Xbutton_Click(); };
}

void FileOpen::Form_Load() {
  AppState& st = shared_.state;
  lblOpenPath.setCaption(dirOpenList.path());
  // Emptied before the user acts, so a cancelled dialog leaves no earlier answer behind.
  st.chosenFileName.clear();
  st.chosenPath.clear();
  setCaption(st.dialogCaption);
  // Mode 1 limits the choice to .LOT files; in other modes the file list keeps the pattern it has.
  if (st.navigationMode == 1) {
    filOpenList.setPattern("*.LOT");
    TxtOpenFile.setText("*.LOT");
  }
}

void FileOpen::ShowError(const tk::Error& error) {
  app().msgBox(error.text(), tk::kOkOnly, caption());
}

void FileOpen::drvOpenList_Change() {
  try {
    dirOpenList.setPath(drvOpenList.directory());
  } catch (const tk::Error& e) {
    ShowError(e);
    // Puts the drive box back on the directory list's path, so that the two agree after a failed
    // change.
    drvOpenList.setDrive(dirOpenList.path());
  }
}

void FileOpen::dirOpenList_Change() {
  try {
    filOpenList.setPath(dirOpenList.path());
    lblOpenPath.setCaption(dirOpenList.path());
    TxtOpenFile.setText(filOpenList.pattern());
  } catch (const tk::Error& e) {
    ShowError(e);
    TxtOpenFile.setFocus();
  }
}

void FileOpen::filOpenList_PathChange() {
  try {
    drvOpenList.setDrive(filOpenList.path());
    dirOpenList.setPath(filOpenList.path());
  } catch (const tk::Error& e) {
    ShowError(e);
    drvOpenList.setDrive(dirOpenList.path());
    try {
      filOpenList.setPath(dirOpenList.path());
    } catch (const tk::Error&) {
      // The directory list's own directory has gone as well: the file list keeps its path.
    }
  }
}

void FileOpen::filOpenList_PatternChange() {
  filOpenList.setPattern(tk::upperCase(filOpenList.pattern()));
}

void FileOpen::filOpenList_Click() {
  TxtOpenFile.setText(filOpenList.fileName());
}

void FileOpen::filOpenList_DblClick() {
  TxtOpenFile.setFocus();
}

void FileOpen::Calc_Click() {
  try {
    TxtOpenFile.setText(tk::upperCase(TxtOpenFile.text()));
    const std::string& text = TxtOpenFile.text();
    // The extension runs from the first dot: DRAWS.LOT gives .LOT, while MY.DRAWS.LOT gives
    // .DRAWS.LOT and is refused.
    const size_t dot = text.find('.');
    const std::string extension = dot == std::string::npos ? "" : text.substr(dot);
    // A .CSV is a draw history to import, or an export for a spreadsheet.
    if (extension != ".LOT" && extension != ".CSV") {
      app().msgBox("Check Name", tk::kOkOnly, caption());
      return;
    }
    Calc.setFocus();
    // Opens a directory that was highlighted but not yet opened.
    dirOpenList.setPath(dirOpenList.selectedPath());
    if (TxtOpenFile.text() != filOpenList.fileName()) {
      filOpenList.setFileName(TxtOpenFile.text());
      // A pattern such as *.LOT passes the extension check but names no single file, so the dialog
      // stays open and shows the file list's pattern.
      if (tk::hasWildcards(TxtOpenFile.text())) {
        TxtOpenFile.setText(filOpenList.pattern());
        TxtOpenFile.setFocus();
        return;
      }
    }
  } catch (const tk::Error& e) {
    ShowError(e);
    TxtOpenFile.setFocus();
  }
  HandBack();
}

void FileOpen::HandBack() {
  AppState& st = shared_.state;
  std::string path = dirOpenList.path();
  // The stored path ends in a slash, ready for the file name to be appended: /data becomes /data/,
  // and the root stays a single slash.
  if (path.empty() || path.back() != '/') path.push_back('/');
  st.chosenPath = path;
  st.chosenFileName = TxtOpenFile.text();
  unload();
}

void FileOpen::Xbutton_Click() {
  shared_.state.navigationMode = 6;
  unload();
}

}  // namespace numira
