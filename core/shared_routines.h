#pragma once
// Small routines that several forms call.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "core/lottery_database.h"

namespace tk {
class Application;
}

namespace numira {

// Lets backspace (8), delete (127) and the digits through; turns every other
// key code into 0 (the key is discarded) with a beep. Returns the new code.
int16_t KeyFilter(int16_t& keyCode, tk::Application& app);

// Places text at the right end of a field of blanks of exactly width
// characters; a longer text keeps only its leftmost width characters.
std::string RightJustify(std::string_view text, int width);

// Fills rankedNumbers rows 1 to highestNumber (at most 60) with the numbers and
// their counts, sorted ascending by count with the program's gapped insertion
// sort when navigationMode is 1; all other rows are 0. Resets navigationMode.
void RankNumbers(LotteryDatabase& database, AppState& state);

// Sets dateFormat from the system's date order by trying three probe dates;
// when none is accepted it says so and leaves dateFormat empty.
void DetectDateSetup(AppState& state, tk::Application& app);

// Ends every printout: a new page, then the end of the job.
void EndPrintout(tk::Application& app);

void ShowPrinterNotReady(tk::Application& app);

}  // namespace numira
