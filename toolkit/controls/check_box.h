#pragma once
// A check box: a caption with a mark that is on or off. Space, a click or its access key turn
// it over; any change of the mark, by the user or from the program, runs its Click handler.
#include "toolkit/controls/control.h"

namespace tk {

class CheckBox : public Control {
 public:
  CheckBox(ControlHost& host, std::string name, std::string_view caption, const Props& props);
  bool value() const { return value_; }
  void setValue(bool v);

  bool canFocus() const override { return true; }
  void draw(Screen& screen, bool focused) const override;
  bool handleKey(const KeyEvent& ev) override;
  void handleMouse(const MouseEvent& ev, int row, int col) override;
  bool activate() override;
  std::optional<std::pair<int, int>> caret() const override;

 private:
  bool value_ = false;
};

}  // namespace tk
