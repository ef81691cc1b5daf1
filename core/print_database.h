#pragma once
// The printed database report: a heading on every page, one line per draw,
// then the table of how often each number was drawn.
#include <cstdint>

#include "core/shared_state.h"

namespace tk {
class Application;
class Printer;
}  // namespace tk

namespace numira {

// The main menu's print command: refuses an empty database, asks whether to go
// on, prints the report and ends the job. A printer fault shows "Printer not
// ready" and stops.
void PrintDatabase(const SharedState& shared, tk::Application& app);

// The report's lines, from the first heading to the last line of the table;
// a page break after every 53 draws. The caller ends the job. Printer faults
// propagate as tk::Error.
void PrintDatabaseReport(const LotteryDatabase& database, int16_t linesPerPage,
                         tk::Printer& printer);

}  // namespace numira
