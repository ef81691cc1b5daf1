#pragma once
// Registers every form of the program with the toolkit, by name.
#include "core/shared_state.h"
#include "toolkit/forms/application.h"

namespace numira {

void registerForms(tk::Application& app, SharedState& shared);

}  // namespace numira
