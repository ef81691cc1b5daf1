/*
 * Turns the text typed for a ticket or a prize table into the structs the checks use, and a prize
 * table back into text. Both readers stop at the first fault and return with error set, so the
 * struct beside it may be half filled and counts only while error is empty. Typed tiers are
 * rewritten as a small tickets file and passed to ParseTicketsFile, so both ways of entering a
 * tier meet the same checks. TypedTiers writes the form that ReadTypedPrizes takes.
 */
#include "tickets/ticket_entry.h"

#include <algorithm>
#include <charconv>

#include "core/csv_dates.h"
#include "core/tickets_file.h"

namespace numira {

namespace {

bool Separator(char c) {
  return c == ' ' || c == ',' || c == '\t';
}

// The words of a text apart by blanks or commas.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    if (Separator(text[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && !Separator(text[end])) ++end;
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// Strips blanks only, not tabs. The result is a view into the caller's text and must not outlive
// it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

TicketEntry ReadTypedTicket(const TypedTicket& typed, int picks, int highest, tk::DateOrder order) {
  TicketEntry entry;
  Ticket& t = entry.ticket;
  t.label = std::string(Trimmed(typed.label));
  // Bit n is set once number n has been read. The range check below comes before the shift, so
  // highest must stay under 64.
  uint64_t seen = 0;
  for (const std::string_view word : Words(typed.numbers)) {
    int n = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    // from_chars stops at the first character it cannot use, so ptr must also have reached the
    // end: "12x" reads as 12 but is refused.
    if (ec != std::errc() || ptr != word.data() + word.size() || n < 1 || n > highest) {
      entry.error =
          " " + std::string(word) + " is not a number from 1 to " + std::to_string(highest) + ".";
      return entry;
    }
    if (seen & (uint64_t{1} << n)) {
      entry.error = " " + std::to_string(n) + " is in the ticket twice.";
      return entry;
    }
    seen |= uint64_t{1} << n;
    t.numbers.push_back(static_cast<int16_t>(n));
  }
  const int e = static_cast<int>(t.numbers.size());
  // Repeats are already refused, so e counts distinct numbers. More than picks is allowed: 8
  // numbers in a lottery of 6 stand for C(8, 6) = 28 lines.
  if (e < picks || e > kMaxTicketNumbers) {
    entry.error = " A ticket has " + std::to_string(picks) + " to " +
                  std::to_string(kMaxTicketNumbers) + " numbers; this one has " +
                  std::to_string(e) + ".";
    return entry;
  }
  std::sort(t.numbers.begin(), t.numbers.end());
  const std::optional<int32_t> day = ReadDate(Trimmed(typed.firstDate), order);
  if (!day) {
    entry.error = " \"" + std::string(Trimmed(typed.firstDate)) + "\" is no date (First date).";
    return entry;
  }
  t.firstDate = *day;
  const std::string_view draws = Trimmed(typed.draws);
  // An empty box leaves the default of the Ticket struct in place, here and for the share below.
  if (!draws.empty()) {
    int n = 0;
    const auto [ptr, ec] = std::from_chars(draws.data(), draws.data() + draws.size(), n);
    if (ec != std::errc() || ptr != draws.data() + draws.size() || n < 1 || n > kMaxTicketDraws) {
      entry.error = " Draws: a number from 1 to " + std::to_string(kMaxTicketDraws) + ".";
      return entry;
    }
    t.draws = static_cast<int16_t>(n);
  }
  const std::string_view share = Trimmed(typed.share);
  if (!share.empty() && !ReadShare(share, t)) {
    entry.error = " Share: 1, or a fraction such as 1/12.";
    return entry;
  }
  return entry;
}

PrizeEntry ReadTypedPrizes(std::string_view price, std::string_view tiers, int picks) {
  PrizeEntry entry;
  const std::string_view typedPrice = Trimmed(price);
  if (!typedPrice.empty()) {
    const std::optional<int64_t> cents = ReadMoney(typedPrice);
    if (!cents) {
      entry.error = " Price: an amount such as 2.00.";
      return entry;
    }
    entry.prizes.priceCents = *cents;
  }
  // The file's reader checks each tier as it reads the file's lines.
  std::string text = "label,first_date,n1\ntier,prize\n";
  // Words also splits at commas, so "5:1,000" falls into "5:1" and "000", and the second is
  // refused for want of a colon.
  for (const std::string_view word : Words(tiers)) {
    const size_t colon = word.find(':');
    if (colon == std::string_view::npos) {
      entry.error = " " + std::string(word) + ": a tier is MATCHES:AMOUNT or MATCHES:varies.";
      return entry;
    }
    text += std::string(word.substr(0, colon)) + "," + std::string(word.substr(colon + 1)) + "\n";
  }
  const TicketsRead read = ParseTicketsFile(text, tk::DateOrder::YearMonthDay);
  if (!read.ok()) {
    entry.error = " " + read.problem + ".";
    return entry;
  }
  for (const PrizeTier& tier : read.prizes.tiers) {
    // A bonus tier needs a number that was missed: 5+bonus fits a lottery of 6 numbers, 6+bonus
    // does not.
    if (tier.matches > picks || (tier.bonus && tier.matches >= picks)) {
      entry.error = " There is no tier " + TierName(tier) + " in a lottery of " +
                    std::to_string(picks) + " numbers.";
      return entry;
    }
  }
  entry.prizes.tiers = read.prizes.tiers;
  return entry;
}

// Amounts are written without grouping, because a comma inside one would split the tier when the
// text is read again.
std::string TypedTiers(const PrizeTable& prizes) {
  std::string text;
  for (const PrizeTier& tier : prizes.tiers) {
    text += (text.empty() ? "" : " ") + TierName(tier) + ":" +
            (tier.cents ? FormatMoney(*tier.cents, false) : "varies");
  }
  return text;
}

}  // namespace numira
