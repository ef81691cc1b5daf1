#include "tickets/ticket_check.h"

#include <algorithm>
#include <bit>

#include "core/csv_dates.h"
#include "core/draw_numbers.h"
#include "core/exact_counts.h"

namespace numira {

namespace {

uint64_t MaskOf(const Ticket& ticket) {
  uint64_t mask = 0;
  for (const int16_t n : ticket.numbers) {
    if (n >= 1 && n <= kMaxNumber) mask |= uint64_t{1} << n;
  }
  return mask;
}

const PrizeTier* PlainTier(const PrizeTable& prizes, int matches) {
  for (const PrizeTier& tier : prizes.tiers) {
    if (!tier.bonus && tier.matches == matches) return &tier;
  }
  return nullptr;
}

int64_t Share(int64_t cents, const Ticket& t) {
  // Rounded half up; cents * numerator stays far inside 64 bits (see the file's limits).
  return (cents * t.shareNumerator * 2 + t.shareDenominator) / (2 * t.shareDenominator);
}

}  // namespace

DrawCalendar DrawsByDate(const LotteryDatabase& database, tk::DateOrder order) {
  DrawCalendar calendar;
  const LotteryShape shape = ShapeOf(database);
  calendar.picks = shape.picks;
  calendar.highest = shape.highest;
  calendar.draws.reserve(static_cast<size_t>(shape.draws));
  for (int r = 1; r <= shape.draws; ++r) {
    const DrawRecord& record = database.records[static_cast<size_t>(r)];
    const std::optional<int32_t> date = ReadDate(record.drawDate, order);
    if (!date) {
      ++calendar.undated;
      continue;
    }
    calendar.draws.push_back(
        DatedDraw{*date, ReadDraw(record, shape).mask, static_cast<int16_t>(r)});
  }
  std::stable_sort(calendar.draws.begin(), calendar.draws.end(),
                   [](const DatedDraw& a, const DatedDraw& b) { return a.date < b.date; });
  return calendar;
}

TicketWindow WindowOf(const Ticket& ticket, const DrawCalendar& calendar) {
  const auto& draws = calendar.draws;
  const auto from =
      std::lower_bound(draws.begin(), draws.end(), ticket.firstDate,
                       [](const DatedDraw& d, int32_t date) { return d.date < date; });
  TicketWindow window;
  window.first = static_cast<int>(from - draws.begin());
  const int after = static_cast<int>(draws.end() - from);
  window.drawn = std::min<int>(ticket.draws, after);
  window.notDrawnYet = ticket.draws - window.drawn;
  return window;
}

int64_t LinesOf(const Ticket& ticket, int picks) {
  return static_cast<int64_t>(BinomialCoefficient(static_cast<int>(ticket.numbers.size()), picks));
}

std::string UnfitReason(const Ticket& ticket, int picks, int highest) {
  if (picks < 1 || highest < picks) return "the database has no lottery shape yet";
  if (static_cast<int>(ticket.numbers.size()) < picks) {
    return "it has fewer than " + std::to_string(picks) + " numbers";
  }
  for (const int16_t n : ticket.numbers) {
    if (n > highest) return std::to_string(n) + " is above " + std::to_string(highest);
  }
  return "";
}

int LeastReportedMatch(int picks) {
  return std::min(3, picks);
}

TicketResult CheckTicket(const Ticket& ticket, const DrawCalendar& calendar,
                         const PrizeTable& prizes) {
  TicketResult result;
  const int k = calendar.picks;
  result.unfit = UnfitReason(ticket, k, calendar.highest);
  if (!result.unfit.empty()) return result;
  result.window = WindowOf(ticket, calendar);
  result.linesByMatch.assign(static_cast<size_t>(k) + 1, 0);
  const uint64_t mask = MaskOf(ticket);
  const int e = static_cast<int>(ticket.numbers.size());
  const bool noTable = prizes.tiers.empty();
  // The prize of each match count, looked up once.
  std::vector<const PrizeTier*> tierOf(static_cast<size_t>(k) + 1, nullptr);
  for (int m = 0; m <= k; ++m) tierOf[static_cast<size_t>(m)] = PlainTier(prizes, m);
  const int least = LeastReportedMatch(k);
  const int end = result.window.first + result.window.drawn;
  for (int d = result.window.first; d < end; ++d) {
    const int hits = std::popcount(calendar.draws[static_cast<size_t>(d)].mask & mask);
    const int top = std::min(hits, k);
    result.best = std::max(result.best, top);
    // The k-subsets of the e numbers that hold exactly m of the hits: C(h, m) C(e - h, k - m).
    // The highest match first, as the wins are listed.
    for (int m = top; m >= std::max(0, k - (e - hits)); --m) {
      const auto lines =
          static_cast<int64_t>(BinomialCoefficient(hits, m) * BinomialCoefficient(e - hits, k - m));
      result.linesByMatch[static_cast<size_t>(m)] += lines;
      const PrizeTier* tier = tierOf[static_cast<size_t>(m)];
      const bool prize =
          noTable ? m >= least : tier != nullptr && (!tier->cents || *tier->cents > 0);
      if (!prize) continue;
      TicketWin win{d, static_cast<int16_t>(m), lines, std::nullopt};
      if (tier != nullptr && tier->cents) {
        win.cents = *tier->cents;
        result.wonCents += lines * *tier->cents;
      }
      result.wins.push_back(win);
    }
  }
  return result;
}

std::vector<TicketResult> CheckTickets(const std::vector<Ticket>& tickets,
                                       const DrawCalendar& calendar, const PrizeTable& prizes) {
  std::vector<TicketResult> results;
  results.reserve(tickets.size());
  for (const Ticket& t : tickets) results.push_back(CheckTicket(t, calendar, prizes));
  return results;
}

std::optional<double> TicketTotals::returnPercent() const {
  if (spentCents <= 0) return std::nullopt;
  return 100.0 * static_cast<double>(wonCents) / static_cast<double>(spentCents);
}

TicketTotals TotalsOf(const std::vector<Ticket>& tickets, const std::vector<TicketResult>& results,
                      const PrizeTable& prizes, int picks) {
  TicketTotals totals;
  for (size_t i = 0; i < tickets.size(); ++i) {
    const Ticket& t = tickets[i];
    const int64_t lines = LinesOf(t, picks) * t.draws;
    const int64_t spent = lines * prizes.priceCents;
    const int64_t won = i < results.size() ? results[i].wonCents : 0;
    totals.lines += lines;
    totals.spentCents += spent;
    totals.wonCents += won;
    totals.shareSpentCents += Share(spent, t);
    totals.shareWonCents += Share(won, t);
  }
  return totals;
}

}  // namespace numira
