#pragma once
// A command button, 1 row or 3 rows high (caption on the middle row). Enter,
// Space, a click or its access key press it.
#include "toolkit/controls/control.h"

namespace tk {

class CommandButton : public Control {
 public:
  CommandButton(ControlHost& host, std::string name, std::string_view caption, const Props& props);
  bool canFocus() const override { return true; }
  void draw(Screen& screen, bool focused) const override;
  bool handleKey(const KeyEvent& ev) override;
  bool activate() override;
};

}  // namespace tk
