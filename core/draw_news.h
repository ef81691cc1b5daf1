#pragma once
// Telling the rest of the program that draws entered the database: added or corrected in the
// editor, or brought by a load or an import. The editor and the load command call
// TellDrawsArrived; app/ sets SharedState::drawsArrived to the one that listens.
#include <string>
#include <vector>

#include "core/shared_state.h"

namespace numira {

// Each record's date and numbers as one text, for telling new draws from old.
std::vector<std::string> DrawKeys(const LotteryDatabase& database);

// The rows of the database whose draw (date and numbers) was not among before: a draw held
// twice before and three times now gives one new row, the last.
std::vector<int> NewRows(std::vector<std::string> before, const LotteryDatabase& database);

// Calls shared.drawsArrived with the rows, when there are any and someone listens.
void TellDrawsArrived(tk::Application& app, SharedState& shared, const std::vector<int>& rows);

}  // namespace numira
