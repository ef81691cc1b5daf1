#include "tickets/ticket_check.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/csv_dates.h"
#include "core/draw_numbers.h"
#include "core/exact_counts.h"

namespace numira {

namespace {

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
  calendar.words = static_cast<int>((calendar.draws.size() + 63) / 64);
  calendar.drawsOf.assign(static_cast<size_t>(kMaxNumber + 1) * static_cast<size_t>(calendar.words),
                          0);
  for (size_t d = 0; d < calendar.draws.size(); ++d) {
    for (uint64_t m = calendar.draws[d].mask; m != 0; m &= m - 1) {
      const auto n = static_cast<size_t>(std::countr_zero(m));
      calendar.drawsOf[n * static_cast<size_t>(calendar.words) + d / 64] |= uint64_t{1} << (d % 64);
    }
  }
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

std::optional<int64_t> FixedPrize(const PrizeTable& prizes, int matches) {
  const PrizeTier* tier = PlainTier(prizes, matches);
  return tier != nullptr ? tier->cents : std::nullopt;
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

// The hits of one ticket in 64 draws at a time, bit-sliced: bit d of plane i is bit i of the
// count of the ticket's numbers that draw d holds. Adding each number's set of draws to the planes
// counts them all at once, so a ticket costs a few operations per 64 draws.
constexpr int kPlanes = 5;  // counts up to 31, above the most numbers of a ticket
using Planes = std::array<uint64_t, kPlanes>;

void AddTo(Planes& planes, uint64_t carry) {
  for (int i = 0; i < kPlanes && carry != 0; ++i) {
    const uint64_t next = planes[static_cast<size_t>(i)] & carry;
    planes[static_cast<size_t>(i)] ^= carry;
    carry = next;
  }
}

// The draws whose count is at least value.
uint64_t AtLeast(const Planes& planes, int value) {
  uint64_t greater = 0;
  uint64_t equal = ~uint64_t{0};
  for (int i = kPlanes - 1; i >= 0; --i) {
    const uint64_t p = planes[static_cast<size_t>(i)];
    if ((value >> i) & 1) {
      equal &= p;
    } else {
      greater |= equal & p;
      equal &= ~p;
    }
  }
  return greater | equal;
}

int CountAt(const Planes& planes, int bit) {
  int count = 0;
  for (int i = 0; i < kPlanes; ++i) {
    count |= static_cast<int>((planes[static_cast<size_t>(i)] >> bit) & 1) << i;
  }
  return count;
}

// The highest count among the draws of range (range not 0).
int HighestCount(const Planes& planes, uint64_t range) {
  int count = 0;
  for (int i = kPlanes - 1; i >= 0; --i) {
    const uint64_t with = range & planes[static_cast<size_t>(i)];
    if (with != 0) {
      range = with;
      count |= 1 << i;
    }
  }
  return count;
}

// One ticket against the draws of its window: the best match, and the wins of the draws that
// reach a reported match.
void MatchWindow(const DrawCalendar& calendar, const TicketWindow& window, const Ticket& ticket,
                 const LineTable& table, const std::array<bool, kMaxPicks + 1>& reported,
                 const std::array<std::optional<int64_t>, kMaxPicks + 1>& prizeOf, int winningHits,
                 int k, TicketResult& result) {
  if (window.drawn == 0) return;
  const int first = window.first;
  const int end = first + window.drawn;
  const auto words = static_cast<size_t>(calendar.words);
  int best = 0;
  for (int w = first / 64; w <= (end - 1) / 64; ++w) {
    uint64_t range = ~uint64_t{0};
    if (w == first / 64) range &= ~uint64_t{0} << (first % 64);
    if (w == (end - 1) / 64 && end % 64 != 0) range &= ~(~uint64_t{0} << (end % 64));
    Planes planes{};
    for (const int16_t n : ticket.numbers) {
      AddTo(planes,
            calendar.drawsOf[static_cast<size_t>(n) * words + static_cast<size_t>(w)] & range);
    }
    best = std::max(best, HighestCount(planes, range));
    for (uint64_t won = AtLeast(planes, winningHits) & range; won != 0; won &= won - 1) {
      const int bit = std::countr_zero(won);
      const int h = CountAt(planes, bit);
      const int d = w * 64 + bit;
      for (int m = std::min(h, k); m >= 0; --m) {
        const int64_t lines = table.lines[static_cast<size_t>(h)][static_cast<size_t>(m)];
        if (lines == 0 || !reported[static_cast<size_t>(m)]) continue;
        result.wins.push_back(TicketWin{d, static_cast<int32_t>(lines), static_cast<int16_t>(m)});
        if (const std::optional<int64_t>& prize = prizeOf[static_cast<size_t>(m)]) {
          result.wonCents += lines * *prize;
        }
      }
    }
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
  MatchWindow(calendar, result.window, ticket, table, reported, prizeOf, winningHits, k, result);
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
