#pragma once
// What the player types on the My Tickets form: a ticket's numbers, date, draws and share, and
// the prize table as one line ("6:varies 5:1000 4:50 3:10"). Each reader says what is wrong.
#include <string>
#include <string_view>

#include "core/ticket_book.h"
#include "toolkit/text/dates.h"

namespace numira {

struct TypedTicket {
  std::string label;
  std::string numbers;
  std::string firstDate;
  std::string draws;
  std::string share;
};

// The ticket typed, for a lottery of k numbers from 1 to N; error "" when it is good.
struct TicketEntry {
  Ticket ticket;
  std::string error;
};
TicketEntry ReadTypedTicket(const TypedTicket& typed, int picks, int highest, tk::DateOrder order);

// The prize table typed: tiers apart by blanks, each MATCHES[+bonus]:AMOUNT or :varies; the
// price in its own box. An empty line is no table.
struct PrizeEntry {
  PrizeTable prizes;
  std::string error;
};
PrizeEntry ReadTypedPrizes(std::string_view price, std::string_view tiers, int picks);
std::string TypedTiers(const PrizeTable& prizes);

}  // namespace numira
