#include "tickets/ticket_check.h"

#include <algorithm>
#include <array>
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
  calendar.masks.reserve(calendar.draws.size());
  for (const DatedDraw& d : calendar.draws) calendar.masks.push_back(d.mask);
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

namespace {

// For a ticket of e numbers in a lottery of k: lines[h][m], the k-subsets of the e numbers that
// hold exactly m of h numbers drawn, C(h, m) C(e - h, k - m). Built once per size of ticket.
struct LineTable {
  int size = -1;
  std::array<std::array<int64_t, kMaxPicks + 1>, kMaxTicketNumbers + 1> lines{};
};

const LineTable& LinesFor(std::vector<LineTable>& tables, int e, int k) {
  LineTable& table = tables[static_cast<size_t>(e)];
  if (table.size == e) return table;
  table.size = e;
  for (int h = 0; h <= e; ++h) {
    for (int m = 0; m <= k; ++m) {
      table.lines[static_cast<size_t>(h)][static_cast<size_t>(m)] =
          static_cast<int64_t>(BinomialCoefficient(h, m) * BinomialCoefficient(e - h, k - m));
    }
  }
  return table;
}

// One ticket against the draws of its window: the draws counted by the numbers they share with
// it, and the wins of those that reach a reported match. Processors that count bits in one
// instruction get a copy that uses it, as the entry checker does.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("popcnt", "default")))
#endif
void MatchWindow(const std::vector<uint64_t>& masks, const TicketWindow& window, uint64_t mask,
                 const LineTable& table, const std::array<bool, kMaxPicks + 1>& reported,
                 const std::array<std::optional<int64_t>, kMaxPicks + 1>& prizeOf,
                 int winningHits, int k, TicketResult& result) {
  const int end = window.first + window.drawn;
  const auto record = [&](int d, int h) {
    for (int m = std::min(h, k); m >= 0; --m) {
      const int64_t lines = table.lines[static_cast<size_t>(h)][static_cast<size_t>(m)];
      if (lines == 0 || !reported[static_cast<size_t>(m)]) continue;
      const std::optional<int64_t>& prize = prizeOf[static_cast<size_t>(m)];
      result.wins.push_back(TicketWin{d, static_cast<int16_t>(m), lines, prize});
      if (prize) result.wonCents += lines * *prize;
    }
  };
  int best = -1;
  for (int d = window.first; d < end; ++d) {
    const int h = std::popcount(masks[static_cast<size_t>(d)] & mask);
    best = std::max(best, h);
    if (h >= winningHits) [[unlikely]]
      record(d, h);
  }
  result.best = std::min(best, k);
}

TicketResult CheckWith(const Ticket& ticket, const DrawCalendar& calendar, const PrizeTable& prizes,
                       std::vector<LineTable>& tables) {
  TicketResult result;
  const int k = calendar.picks;
  result.unfit = UnfitReason(ticket, k, calendar.highest);
  if (!result.unfit.empty()) return result;
  result.window = WindowOf(ticket, calendar);
  const int e = static_cast<int>(ticket.numbers.size());
  const LineTable& table = LinesFor(tables, e, k);
  const bool noTable = prizes.tiers.empty();
  const int least = LeastReportedMatch(k);
  // What a match of m numbers is worth, looked up once: reported or not, and its prize.
  std::array<bool, kMaxPicks + 1> reported{};
  std::array<std::optional<int64_t>, kMaxPicks + 1> prizeOf{};
  for (int m = 0; m <= k; ++m) {
    const PrizeTier* tier = PlainTier(prizes, m);
    reported[static_cast<size_t>(m)] =
        noTable ? m >= least : tier != nullptr && (!tier->cents || *tier->cents > 0);
    if (tier != nullptr) prizeOf[static_cast<size_t>(m)] = tier->cents;
  }
  // The fewest hits in a draw that give some line a reported match.
  int winningHits = kMaxTicketNumbers + 1;
  for (int h = e; h >= 0; --h) {
    for (int m = 0; m <= k; ++m) {
      if (reported[static_cast<size_t>(m)] &&
          table.lines[static_cast<size_t>(h)][static_cast<size_t>(m)] > 0) {
        winningHits = h;
      }
    }
  }
  MatchWindow(calendar.masks, result.window, MaskOf(ticket), table, reported, prizeOf, winningHits,
              k, result);
  return result;
}

}  // namespace

TicketResult CheckTicket(const Ticket& ticket, const DrawCalendar& calendar,
                         const PrizeTable& prizes) {
  std::vector<LineTable> tables(kMaxTicketNumbers + 1);
  return CheckWith(ticket, calendar, prizes, tables);
}

std::vector<TicketResult> CheckTickets(const std::vector<Ticket>& tickets,
                                       const DrawCalendar& calendar, const PrizeTable& prizes) {
  std::vector<LineTable> tables(kMaxTicketNumbers + 1);
  std::vector<TicketResult> results;
  results.reserve(tickets.size());
  for (const Ticket& t : tickets) results.push_back(CheckWith(t, calendar, prizes, tables));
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
