#pragma once
// Tickets checked against the draws of the database: the window of draws a ticket runs for,
// the matches of its lines in each, the prizes they reach, and the totals of what the tickets
// cost and returned.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/lottery_database.h"
#include "core/ticket_book.h"
#include "toolkit/text/dates.h"

namespace numira {

// A draw of the database with its date read and its numbers as a set (bits 1 to 60).
struct DatedDraw {
  int32_t date = 0;
  uint64_t mask = 0;
  int16_t record = 0;  // its row in the database
};

// The draws by date, oldest first (records of one date in their order); draws whose date
// cannot be read are left out and counted.
struct DrawCalendar {
  std::vector<DatedDraw> draws;
  // For each number n from 0 to 60, the draws that hold it as a set of bits in draw order:
  // words 64-bit words from n * words on.
  std::vector<uint64_t> drawsOf;
  int words = 0;
  int undated = 0;
  int picks = 0;    // k
  int highest = 0;  // N
};
DrawCalendar DrawsByDate(const LotteryDatabase& database, tk::DateOrder order);

// The draws a ticket runs for: the first `draws` draws on or after its first date, those of
// them in the database (draws[first] on) and those not drawn yet.
struct TicketWindow {
  int first = 0;
  int drawn = 0;
  int notDrawnYet = 0;
};
TicketWindow WindowOf(const Ticket& ticket, const DrawCalendar& calendar);

// The lines a ticket stands for: C(e, k) for e numbers; 0 when it has fewer than k.
int64_t LinesOf(const Ticket& ticket, int picks);

// Why a ticket cannot be checked against this lottery, "" when it can.
std::string UnfitReason(const Ticket& ticket, int picks, int highest);

// Lines of one ticket that matched m numbers in one draw and reach a prize (or, with no prize
// table, at least 3 numbers, or all k when k < 3).
struct TicketWin {
  int32_t draw = 0;   // index into the calendar's draws
  int32_t lines = 0;  // at most C(20, 10)
  int16_t matches = 0;
};

// The fixed prize of one line that matched this many numbers; nullopt when the tier varies or
// there is none.
std::optional<int64_t> FixedPrize(const PrizeTable& prizes, int matches);

struct TicketResult {
  TicketWindow window;
  int best = -1;  // the most numbers one line matched; -1 when none drawn
  std::vector<TicketWin> wins;
  int64_t wonCents = 0;  // at the fixed tiers, for the whole ticket
  std::string unfit;     // UnfitReason; nothing else is filled when it is set
};

// The least match count worth naming with no prize table.
int LeastReportedMatch(int picks);

// Each ticket against the draws of its window.
TicketResult CheckTicket(const Ticket& ticket, const DrawCalendar& calendar,
                         const PrizeTable& prizes);
std::vector<TicketResult> CheckTickets(const std::vector<Ticket>& tickets,
                                       const DrawCalendar& calendar, const PrizeTable& prizes);

struct TicketTotals {
  int64_t lines = 0;       // lines bought: each ticket's lines times its draws
  int64_t spentCents = 0;  // lines times the price
  int64_t wonCents = 0;    // at the fixed tiers
  // The player's part of both, by the shares (rounded to the cent).
  int64_t shareSpentCents = 0;
  int64_t shareWonCents = 0;
  // won / spent in per cent; nullopt when nothing was spent.
  std::optional<double> returnPercent() const;
};
TicketTotals TotalsOf(const std::vector<Ticket>& tickets, const std::vector<TicketResult>& results,
                      const PrizeTable& prizes, int picks);

}  // namespace numira
