#pragma once
// The one-line input dialog: a prompt, a text box and OK / Cancel. The answer
// is handed back in AppState::inputText ("" after Cancel).
#include "core/shared_state.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/form.h"

namespace numira {

class NamInput : public tk::Form {
 public:
  NamInput(tk::Application& app, SharedState& shared);

 private:
  void InFName_KeyPress(int16_t& keyCode);
  void Acept_Click();
  void NAcept_Click();

  SharedState& shared_;
  tk::Label FdNam{
      *this, "FdNam", " Date of record to be corrected.",
      tk::Props{
          .row = 0, .col = 0, .height = 1, .width = 33, .back = 11, .fore = 0, .tabIndex = 0}};
  tk::TextBox InFName{
      *this, "InFName", "",
      tk::Props{
          .row = 1, .col = 10, .height = 1, .width = 11, .back = 14, .fore = 0, .tabIndex = 1}};
  tk::CommandButton Acept{
      *this, "Acept", "&OK",
      tk::Props{.row = 3, .col = 25, .height = 1, .width = 6, .back = 7, .fore = 0, .tabIndex = 2}};
  tk::CommandButton NAcept{
      *this, "NAcept", "&Cancel",
      tk::Props{.row = 3, .col = 2, .height = 1, .width = 8, .back = 7, .fore = 0, .tabIndex = 3}};
};

}  // namespace numira
