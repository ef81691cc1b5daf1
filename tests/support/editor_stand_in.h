#pragma once
// Stands in for the database editor Lbase, where every load ends, in tests of the load command.
#include "core/shared_state.h"
#include "toolkit/forms/form.h"

namespace numira::test {

class EditorStandIn : public tk::Form {
 public:
  EditorStandIn(tk::Application& app, SharedState&)
      : tk::Form(app, "Lbase", "Database",
                 tk::Props{.row = 0, .col = 0, .height = 25, .width = 80}) {}
};

}  // namespace numira::test
