#pragma once
// A frame: a box with its caption in the top line. Option buttons placed in it
// form one group.
#include "toolkit/controls/control.h"

namespace tk {

class Frame : public Control {
 public:
  Frame(ControlHost& host, std::string name, std::string_view caption, const Props& props);
  void draw(Screen& screen, bool focused) const override;
};

}  // namespace tk
