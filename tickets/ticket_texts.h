#pragma once
// The texts of the tickets' results: a ticket's name and numbers, a win, the totals, the news of
// wins in new draws and the check command's report. Texts in PC characters unless named UTF-8.
#include <string>
#include <string_view>
#include <vector>

#include "core/ticket_book.h"
#include "tickets/ticket_check.h"

namespace numira {

// "Office pool" or "Ticket 3" (index from 0) for a ticket without a label.
std::string TicketName(const Ticket& ticket, size_t index);

// "3 15 22 31 40 49".
std::string NumbersText(const std::vector<int16_t>& numbers);

// "5 numbers: 1,000.00", "3 numbers x 10 lines: 100.00", "6 numbers: the prize varies".
std::string WinText(const TicketWin& win, const PrizeTable& prizes);

// "Lines 12, spent 24.00, won 10.00, return 41.7%".
std::string TotalsText(const TicketTotals& totals);
// "Your share: spent 2.00, won 0.83", or "" when every ticket is wholly the player's.
std::string ShareText(const TicketTotals& totals);

// The wins of the tickets in the given rows of the database, one line each, at most maxLines
// (then "... and N more"); "" when none of those draws won anything.
std::string WinNews(const std::vector<Ticket>& tickets, const PrizeTable& prizes,
                    const std::vector<TicketResult>& results, const DrawCalendar& calendar,
                    const LotteryDatabase& database, const std::vector<int>& rows, int maxLines);

// The list's column heads and one ticket's line: name, numbers, first date (with the date
// pattern), draws, and the result so far.
std::string TicketListHeader();
std::string TicketLine(const Ticket& ticket, size_t index, const TicketResult& result,
                       std::string_view datePattern);

// The prize table, two tiers a line with their odds, then the value of a line beside its
// price and what it leaves out; a note for the bonus tiers, which cannot be checked.
std::vector<std::string> PrizeLines(const PrizeTable& prizes, int picks, int highest);

// The check command's report (UTF-8): each win of each ticket, its draw's date as YYYY-MM-DD,
// then the totals.
std::string CheckReport(const std::vector<Ticket>& tickets, const PrizeTable& prizes,
                        const DrawCalendar& calendar);

}  // namespace numira
