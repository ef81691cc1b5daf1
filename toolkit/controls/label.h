#pragma once
// A label: a caption in a box of cells, wrapped when it has several rows.
// Its caption is shown as it stands ("&" is not an access-key marker here).
#include "toolkit/controls/control.h"

namespace tk {

class Label : public Control {
 public:
  Label(ControlHost& host, std::string name, std::string_view caption, const Props& props);
  void draw(Screen& screen, bool focused) const override;
};

}  // namespace tk
