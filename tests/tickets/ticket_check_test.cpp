/*
 * Checks how tickets are matched with the draws of a database and what they win. A History fills a
 * small 6/49 database, its calendar puts the draws in date order, and CheckTicket takes a ticket,
 * that calendar and a prize table to give the wins. WindowOf is tested alone for the choice of
 * draws, and TotalsOf for the sums over several tickets. One test compares CheckTicket with a
 * slow, plain count over many pseudo-random tickets.
 */
#include "tickets/ticket_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <initializer_list>

#include "core/exact_counts.h"

namespace numira {
namespace {

int32_t Day(int y, int m, int d) {
  return tk::daySerial(y, m, d);
}

// A 6/49 database of draws on the given dates (MM-DD-YYYY), each of the numbers given.
struct History {
  LotteryDatabase db;
  void add(const char* date, std::initializer_list<int> numbers) {
    // Records and the numbers in them are filled from index 1, so recordCount is also the index of
    // the last record. Numbers beyond the sixth or above 49 aren't rejected here.
    DrawRecord& r = db.records[static_cast<size_t>(++db.recordCount)];
    r.drawDate = date;
    int p = 1;
    for (const int n : numbers) r.numbers[static_cast<size_t>(p++)] = static_cast<int16_t>(n);
  }
  History() {
    db.picksPerDraw = 6;
    db.highestNumber = 49;
  }
  // Built anew from the records at each call, so draws added later don't appear in a calendar
  // taken earlier.
  DrawCalendar calendar() const { return DrawsByDate(db, tk::DateOrder::MonthDayYear); }
};

// The share fields keep their defaults; TicketTotals counts on these meaning the whole ticket.
Ticket Make(std::initializer_list<int16_t> numbers, int32_t first, int draws = 1) {
  Ticket t;
  t.numbers = numbers;
  t.firstDate = first;
  t.draws = static_cast<int16_t>(draws);
  return t;
}

TEST(TicketWindow, CountsDrawsFromTheFirstDateAcrossGaps) {
  History h;
  // Added out of order, with a gap of three weeks and a draw whose date cannot be read.
  h.add("01-10-2026", {1, 2, 3, 4, 5, 6});
  h.add("01-03-2026", {1, 2, 3, 4, 5, 6});
  h.add("02-07-2026", {1, 2, 3, 4, 5, 6});
  h.add("someday", {1, 2, 3, 4, 5, 6});
  h.add("01-17-2026", {1, 2, 3, 4, 5, 6});
  const DrawCalendar cal = h.calendar();
  // The unreadable date is counted here and takes no place in the calendar, so the four dated
  // draws have indexes 0 to 3.
  EXPECT_EQ(cal.undated, 1);
  const struct {
    int32_t first;
    int draws;
    int expectFirst, drawn, notYet;
  } cases[] = {
      {Day(2025, 12, 1), 2, 0, 2, 0},  // before the first draw: from the first
      {Day(2026, 1, 3), 1, 0, 1, 0},   // on a draw's day
      {Day(2026, 1, 4), 3, 1, 3, 0},   // across the gap
      {Day(2026, 1, 18), 4, 3, 1, 3},  // runs past the last draw
      {Day(2026, 3, 1), 2, 4, 0, 2},   // after the last: nothing drawn yet
  };
  for (const auto& c : cases) {
    // Indexes follow date order: 0 is January 3, 1 is January 10, 2 is January 17 and 3 is
    // February 7. A ticket for 4 draws from January 18 thus starts at 3, finds one draw and waits
    // for three. When no draw is left, first is 4, one past the last index.
    const TicketWindow w = WindowOf(Make({1, 2, 3, 4, 5, 6}, c.first, c.draws), cal);
    EXPECT_EQ(w.first, c.expectFirst) << c.first;
    EXPECT_EQ(w.drawn, c.drawn) << c.first;
    EXPECT_EQ(w.notDrawnYet, c.notYet) << c.first;
  }
  EXPECT_EQ(cal.draws[2].date, Day(2026, 1, 17));
  // The draw of January 17 is third by date but was added fifth, so the calendar entry must point
  // back to record 5.
  EXPECT_EQ(cal.draws[2].record, 5);
}

TEST(TicketCheck, SystemEntriesCountEveryLine) {
  History h;
  h.add("01-03-2026", {1, 2, 3, 4, 5, 6});
  const DrawCalendar cal = h.calendar();
  PrizeTable prizes;
  prizes.priceCents = 100;
  prizes.tiers = {PrizeTier{6, false, std::nullopt}, PrizeTier{5, false, 100000},
                  PrizeTier{4, false, 5000}, PrizeTier{3, false, 1000}};
  // Eight numbers holding five of the draw: C(8, 6) = 28 lines, of which C(5,5)C(3,1) = 3 hold
  // five, C(5,4)C(3,2) = 15 four and C(5,3)C(3,3) = 10 three.
  const TicketResult r =
      CheckTicket(Make({1, 2, 3, 4, 5, 40, 41, 42}, Day(2026, 1, 3)), cal, prizes);
  EXPECT_EQ(LinesOf(Make({1, 2, 3, 4, 5, 40, 41, 42}, 0), 6), 28);
  // The best result is the count of drawn numbers among all eight on the ticket.
  EXPECT_EQ(r.best, 5);
  ASSERT_EQ(r.wins.size(), 3u);
  const int16_t matches[] = {5, 4, 3};
  const int64_t lines[] = {3, 15, 10};
  // Lines of one draw are grouped by matches into one entry per tier, highest tier first.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.wins[i].matches, matches[i]);
    EXPECT_EQ(r.wins[i].lines, lines[i]);
  }
  EXPECT_EQ(r.wonCents, 3 * 100000 + 15 * 5000 + 10 * 1000);

  // All six: the jackpot varies, so it is a win without an amount.
  const TicketResult six = CheckTicket(Make({1, 2, 3, 4, 5, 6}, Day(2026, 1, 3)), cal, prizes);
  ASSERT_EQ(six.wins.size(), 1u);
  EXPECT_EQ(six.wins[0].matches, 6);
  EXPECT_FALSE(FixedPrize(prizes, six.wins[0].matches));
  EXPECT_EQ(six.wonCents, 0);
}

TEST(TicketCheck, AgreesWithCountingEachDrawAcrossManyWordsOfDraws) {
  // 150 draws (three words of 64), tickets of 6 to 20 numbers with windows that start and end
  // inside words, against a plain count of each draw's shared numbers.
  History h;
  uint32_t seed = 7;
  // A fixed seed makes each run use the same draws and tickets. The unsigned product wraps around
  // by definition, and the shift drops the low 8 bits, which vary least in a generator of this
  // kind.
  const auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  std::vector<uint64_t> masks;
  for (int r = 0; r < 150; ++r) {
    DrawRecord& rec = h.db.records[static_cast<size_t>(++h.db.recordCount)];
    // The dates rise by a week from record to record, so calendar index d belongs to masks[d]. The
    // plain count below depends on that.
    rec.drawDate = tk::formatDate(Day(2020, 1, 4) + 7 * r, "MM-DD-YYYY");
    uint64_t used = 0;
    for (int p = 1; p <= 6;) {
      const int n = next(49) + 1;
      // A repeated number is drawn again without advancing p, so each record ends with six
      // different numbers. Numbers reach 49 at most, so one bit each fits in 64.
      if (used & (uint64_t{1} << n)) continue;
      used |= uint64_t{1} << n;
      rec.numbers[static_cast<size_t>(p++)] = static_cast<int16_t>(n);
    }
    masks.push_back(used);
  }
  const DrawCalendar cal = h.calendar();
  PrizeTable prizes;
  prizes.tiers = {PrizeTier{5, false, 100000}, PrizeTier{4, false, 5000}, PrizeTier{3, false, 1000},
                  PrizeTier{2, false, 0}};
  for (int t = 0; t < 60; ++t) {
    Ticket ticket;
    // Sizes run from 6 to 20 and each comes up four times in the 60 tickets.
    const int e = 6 + t % 15;
    uint64_t mask = 0;
    while (static_cast<int>(ticket.numbers.size()) < e) {
      const int n = next(49) + 1;
      if (mask & (uint64_t{1} << n)) continue;
      mask |= uint64_t{1} << n;
      ticket.numbers.push_back(static_cast<int16_t>(n));
    }
    std::sort(ticket.numbers.begin(), ticket.numbers.end());
    // The start is between 0 and 139, so at least one draw is in the window, while up to 150 draws
    // may be asked for and run past the end.
    const int first = next(140);
    ticket.firstDate = Day(2020, 1, 4) + 7 * first;
    ticket.draws = static_cast<int16_t>(1 + next(150));
    const TicketResult r = CheckTicket(ticket, cal, prizes);
    int best = -1;
    int64_t won = 0;
    size_t wins = 0;
    for (int d = first; d < std::min(150, first + ticket.draws); ++d) {
      const int hits = std::popcount(masks[static_cast<size_t>(d)] & mask);
      best = std::max(best, hits);
      // The tier of two pays 0 and isn't counted here, so CheckTicket must not list it as a win.
      for (int m = 3; m <= 5; ++m) {
        // A line with m matches takes m of the hits and the other 6 - m from the misses. For 8
        // numbers with 5 hits, m = 4 gives C(5,4) * C(3,2) = 15. Choosing more than there are must
        // give 0, as in C(2,3) for two hits and m = 3.
        const auto lines = static_cast<int64_t>(BinomialCoefficient(hits, m) *
                                                BinomialCoefficient(e - hits, 6 - m));
        if (lines == 0) continue;
        ++wins;
        won += lines * (m == 5 ? 100000 : m == 4 ? 5000 : 1000);
      }
    }
    EXPECT_EQ(r.best, best) << t;
    EXPECT_EQ(r.wins.size(), wins) << t;
    EXPECT_EQ(r.wonCents, won) << t;
  }
}

TEST(TicketCheck, WithoutPrizeTableThreeOrMoreAreNamed) {
  History h;
  h.add("01-03-2026", {1, 2, 3, 4, 5, 6});
  h.add("01-10-2026", {1, 2, 10, 11, 12, 13});
  const TicketResult r = CheckTicket(Make({1, 2, 3, 20, 21, 22}, 0, 3), h.calendar(), {});
  // The first draw shares 1, 2 and 3 with the ticket; the second shares only 1 and 2, too few to
  // be named.
  ASSERT_EQ(r.wins.size(), 1u);
  EXPECT_EQ(r.wins[0].draw, 0);
  EXPECT_EQ(r.wins[0].matches, 3);
  EXPECT_EQ(r.window.notDrawnYet, 1);
  // In a game that draws two numbers three matches are impossible, so the limit drops to two.
  EXPECT_EQ(LeastReportedMatch(2), 2);
}

TEST(TicketCheck, TicketsThatDoNotFitAreNotChecked) {
  History h;
  h.add("01-03-2026", {1, 2, 3, 4, 5, 6});
  // Three numbers can't fill one line of six, and 50 lies above the highest number of the game.
  EXPECT_NE(CheckTicket(Make({1, 2, 3}, 0), h.calendar(), {}).unfit, "");
  EXPECT_NE(CheckTicket(Make({1, 2, 3, 4, 5, 50}, 0), h.calendar(), {}).unfit, "");
}

TEST(TicketTotals, SharesAndReturn) {
  History h;
  h.add("01-03-2026", {1, 2, 3, 4, 5, 6});
  PrizeTable prizes;
  prizes.priceCents = 250;
  prizes.tiers = {PrizeTier{3, false, 1000}};
  std::vector<Ticket> tickets{Make({1, 2, 3, 20, 21, 22}, 0, 4),
                              Make({1, 2, 3, 4, 5, 40, 41}, 0, 1)};
  tickets[1].shareNumerator = 1;
  tickets[1].shareDenominator = 12;
  const auto results = CheckTickets(tickets, h.calendar(), prizes);
  const TicketTotals t = TotalsOf(tickets, results, prizes, 6);
  // 4 lines, then 7 lines (C(7,6)) of which C(5,3)C(2,3)=0 hold three: only plain 3s pay.
  EXPECT_EQ(t.lines, 4 + 7);
  EXPECT_EQ(t.spentCents, 11 * 250);
  EXPECT_EQ(results[1].wonCents, 0);
  EXPECT_EQ(t.wonCents, 1000);
  // The twelfth share of 7 * 250 = 1750 cents is 145.83; adding half the divisor before dividing
  // rounds it to 146.
  EXPECT_EQ(t.shareSpentCents, 4 * 250 + (7 * 250 + 6) / 12);
  EXPECT_EQ(t.shareWonCents, 1000);
  EXPECT_NEAR(*t.returnPercent(), 100.0 * 1000 / 2750, 1e-9);
  // Nothing was spent, so there is no percentage to give rather than a division by zero.
  EXPECT_FALSE(TotalsOf({}, {}, prizes, 6).returnPercent());
}

}  // namespace
}  // namespace numira
