#pragma once
// An option button: one of a group (the option buttons of one frame, or of the
// form outside frames) is selected. Selecting one that was not selected, by
// the user or from the program, runs its Click handler.
#include "toolkit/controls/control.h"

namespace tk {

class OptionButton : public Control {
 public:
  OptionButton(ControlHost& host, std::string name, std::string_view caption, const Props& props);
  bool value() const { return value_; }
  // true selects it (and clears the others of its group); false clears it.
  void setValue(bool v);

  bool canFocus() const override { return true; }
  void draw(Screen& screen, bool focused) const override;
  bool handleKey(const KeyEvent& ev) override;
  void handleMouse(const MouseEvent& ev, int row, int col) override;
  bool activate() override;
  std::optional<std::pair<int, int>> caret() const override;

 private:
  void choose();  // the user's choice: selects, and runs Click even when already selected
  bool sameGroup(const Control* other) const;
  bool value_ = false;
};

}  // namespace tk
