#pragma once
// The blank backdrop shown behind the file dialog during a load or a save.
#include "toolkit/forms/form.h"

namespace numira {

class Lblank : public tk::Form {
 public:
  explicit Lblank(tk::Application& app);
};

}  // namespace numira
