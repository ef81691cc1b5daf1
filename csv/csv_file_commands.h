#pragma once
// The .CSV side of the main menu's load and save commands: an import shows its report (or why it
// failed, with the command line that settles it), an export says what an import would not give
// back. The program hands them to the commands at start-up.
#include "core/shared_state.h"

namespace numira {

// Sets shared.csvFiles to the commands below.
void InstallCsvFileCommands(SharedState& shared);

}  // namespace numira
