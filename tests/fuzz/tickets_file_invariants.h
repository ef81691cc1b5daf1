#pragma once
// What must hold for any bytes given to the tickets file's reader; shared by the fuzz target and
// the reader's tests.
#include <string>
#include <string_view>

#include "core/tickets_file.h"

namespace numira {

// Reads input in each date order: a text read whole gives tickets of 1 to 20 different numbers
// from 1 to 60 in order, and writing and reading them again gives the same tickets, prizes and
// text; a text refused gives nothing and a line within the text. Returns "" when all holds.
inline std::string CheckTicketsFileInvariants(std::string_view input) {
  for (const tk::DateOrder order :
       {tk::DateOrder::MonthDayYear, tk::DateOrder::DayMonthYear, tk::DateOrder::YearMonthDay}) {
    const TicketsRead read = ParseTicketsFile(input, order);
    if (!read.ok()) {
      if (!read.tickets.empty() || read.prizes != PrizeTable{})
        return "a refused text gave tickets";
      size_t lines = 1;
      for (const char c : input) lines += c == '\n' || c == '\r';
      if (read.line < 1 || static_cast<size_t>(read.line) > lines) return "a line out of the text";
      continue;
    }
    for (const Ticket& t : read.tickets) {
      if (t.numbers.empty() || t.numbers.size() > kMaxTicketNumbers) return "a ticket's size";
      for (size_t i = 0; i < t.numbers.size(); ++i) {
        if (t.numbers[i] < 1 || t.numbers[i] > 60) return "a number out of range";
        if (i > 0 && t.numbers[i - 1] >= t.numbers[i]) return "numbers not in order";
      }
      if (t.draws < 1 || t.draws > kMaxTicketDraws) return "draws out of range";
      if (t.shareNumerator < 1 || t.shareNumerator > t.shareDenominator) return "a share above 1";
    }
    TicketBook book;
    book.tickets = read.tickets;
    book.prizes = read.prizes;
    const std::string written = FormatTicketsFile(book);
    const TicketsRead again = ParseTicketsFile(written, order);
    if (!again.ok()) return "the written file is refused: line " + std::to_string(again.line);
    // Labels come back as the program holds them: in PC characters, written as UTF-8.
    if (again.tickets != read.tickets) return "the tickets changed on the way back";
    if (again.prizes != read.prizes) return "the prizes changed on the way back";
    book.tickets = again.tickets;
    if (FormatTicketsFile(book) != written) return "the written text changed";
  }
  return "";
}

}  // namespace numira
