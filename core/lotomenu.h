#pragma once
// The main menu: the start-up form and the hub of the program.
#include "core/shared_state.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/label.h"
#include "toolkit/forms/form.h"

namespace numira {

class Lotomenu : public tk::Form {
 public:
  Lotomenu(tk::Application& app, SharedState& shared);
  void Form_Load() override;
  // Ctrl+Z and Ctrl+Y undo and redo changes to the database (a load above all).
  bool Form_KeyDown(const tk::KeyEvent& ev) override;

 private:
  void LoadFile_Click();
  void SaveFile_Click();
  void PrintDbase_Click();
  void PickForm_Click();
  void DBaseForm_Click();
  void Shograph_Click();
  void ShoStats_Click();
  void MyTickets_Click();
  void Wheels_Click();
  void HowtoUse_Click();
  void Exit1Butt_Click();
  // The commands that may change the database make the line about the last undo out of date.
  void ClearUndoNote();
  void showForm(const char* name);
  // Shows a form that needs draws, or refuses with " No Records.".
  void showWithRecords(const char* name);

  SharedState& shared_;

  static constexpr tk::Props button(int row, int col, int tab) {
    return tk::Props{
        .row = row, .col = col, .height = 3, .width = 29, .back = 7, .fore = 0, .tabIndex = tab};
  }
  static constexpr tk::Props narrow(tk::Props props) {
    props.width = 20;
    return props;
  }
  static constexpr tk::Props notTabStop(tk::Props props) {
    props.tabStop = false;
    return props;
  }
  tk::CommandButton LoadFile{*this, "LoadFile", "&Load a File from Disk", button(1, 3, 0)};
  tk::CommandButton PickForm{*this, "PickForm", "&Dori-v-Odevir", button(5, 3, 1)};
  tk::CommandButton DBaseForm{*this, "DBaseForm", "&View or Edit Database", button(9, 3, 2)};
  tk::CommandButton Shograph{*this, "Shograph", "&Show Graphs", button(13, 3, 3)};
  tk::CommandButton SaveFile{*this, "SaveFile", "&Save File to Disk", button(1, 46, 4)};
  tk::CommandButton HowtoUse{*this, "HowtoUse", "How to &Use the Program", button(5, 46, 5)};
  tk::CommandButton PrintDbase{*this, "PrintDbase", "&Print Current File", button(13, 46, 6)};
  tk::CommandButton Exit1Butt{*this, "Exit1Butt", "E&xit Program", button(17, 25, 7)};
  // Outside the tab cycle: Alt+T and the mouse reach it.
  tk::CommandButton ShoStats{*this, "ShoStats", "Statis&tics", notTabStop(button(9, 46, 8))};
  // Left of "Exit Program", narrower than the others, outside the tab cycle: Alt+W and the mouse.
  tk::CommandButton Wheels{*this, "Wheels", "&Wheels", notTabStop(narrow(button(17, 3, 9)))};
  // What the last Ctrl+Z or Ctrl+Y did, on the free row below the buttons.
  tk::Label UndoNote{
      *this, "UndoNote", "",
      tk::Props{
          .row = 21, .col = 3, .height = 1, .width = 74, .back = 9, .fore = 0, .tabIndex = 11}};
  // Outside the tab cycle too, right of Exit: Alt+M and the mouse reach it.
  tk::CommandButton MyTickets{*this, "MyTickets", "&My Tickets",
                              notTabStop(narrow(button(17, 57, 10)))};
};

}  // namespace numira
