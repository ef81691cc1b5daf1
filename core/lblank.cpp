/*
 * Fills 25 rows by 80 columns with a form without controls.
 */
#include "core/lblank.h"

namespace numira {

Lblank::Lblank(tk::Application& app)
    : tk::Form(app, "Lblank", "Numira",
               tk::Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 9}) {}

}  // namespace numira
