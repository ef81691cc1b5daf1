#pragma once
// The tickets file NAME.TKT beside a database NAME.LOT: plain UTF-8 text in CSV, a header line
// and one line per ticket, then the prize table under its own header:
//
//   label,first_date,draws,share,n1,n2,n3,n4,n5,n6
//   Office pool,2026-01-03,4,1/12,3,15,22,31,40,49
//   tier,prize
//   price,2.00
//   6,varies
//   5,1000.00
//
// The same reader takes tickets from a CSV whose header is label,first_date,draws,n1,...,nE.
#include <string>
#include <string_view>

#include "core/ticket_book.h"
#include "toolkit/text/dates.h"

namespace numira {

// NAME.TKT for NAME.LOT (any extension, or none, is replaced), with the name's folder.
std::string TicketsFileName(std::string_view lotFileName);

// The file's text for the tickets and the prize table (dates as YYYY-MM-DD).
std::string FormatTicketsFile(const TicketBook& book);

struct TicketsRead {
  std::vector<Ticket> tickets;
  PrizeTable prizes;
  int line = 0;         // the line of the first problem, 0 when there is none
  std::string problem;  // what is wrong there, "" when the whole text was read
  bool ok() const { return problem.empty(); }
};

// Reads a tickets file, or a CSV of tickets; dates in any style the CSV import reads (order
// settles day-and-month dates). Stops at the first problem, with its line. Labels come back
// in PC characters.
TicketsRead ParseTicketsFile(std::string_view text, tk::DateOrder order);

// Whether a CSV text's first line is a header of tickets (it names first_date and n1).
bool IsTicketsHeader(std::string_view text);

// Money as the file and the forms write it: "1,000.00" with grouping when grouped is set,
// "1000.00" without. ReadMoney takes digits with at most two decimals ("2", "2.5", "1000.00").
std::string FormatMoney(int64_t cents, bool grouped);
std::optional<int64_t> ReadMoney(std::string_view text);

// A share as "1/12", or "1" for a whole ticket; ReadShare takes the same, numerator at most the
// denominator, and keeps it in lowest terms.
std::string FormatShare(const Ticket& ticket);
bool ReadShare(std::string_view text, Ticket& ticket);

// A prize tier's name: "5", "5+bonus".
std::string TierName(const PrizeTier& tier);

}  // namespace numira
