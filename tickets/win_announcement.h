#pragma once
// The news of a win: when draws enter the database, the tickets whose window holds one of them
// are checked, and their wins shown in one message box.
#include <vector>

#include "core/shared_state.h"

namespace tk {
class Application;
}

namespace numira {

// Checks the tickets against the draws in rows; shows "My Tickets" box naming each ticket, the
// draw's date and the match when any won at a fixed tier or matched a tier whose prize varies.
void AnnounceTicketWins(tk::Application& app, SharedState& shared, const std::vector<int>& rows);

}  // namespace numira
