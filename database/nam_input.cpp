#include "database/nam_input.h"

#include "toolkit/forms/application.h"

namespace numira {

NamInput::NamInput(tk::Application& app, SharedState& shared)
    : tk::Form(app, "NamInput", "Input",
               tk::Props{.row = 16, .col = 21, .height = 6, .width = 35, .back = 9, .fore = 0}),
      shared_(shared) {
  InFName.onKeyPress = [this](int16_t& k) { InFName_KeyPress(k); };
  Acept.onClick = [this] { Acept_Click(); };
  NAcept.onClick = [this] { NAcept_Click(); };
  // Esc cancels, so a dialog left with Esc never leaves a stale answer behind.
  cancelButton = &NAcept;
}

void NamInput::InFName_KeyPress(int16_t& keyCode) {
  if (keyCode == 13) {
    keyCode = 0;
    Acept.setFocus();
  }
}

void NamInput::Acept_Click() {
  shared_.state.inputText = InFName.text();
  unload();
}

void NamInput::NAcept_Click() {
  shared_.state.inputText = "";
  unload();
}

}  // namespace numira
