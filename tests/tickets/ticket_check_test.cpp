#include "tickets/ticket_check.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace numira {
namespace {

int32_t Day(int y, int m, int d) {
  return tk::daySerial(y, m, d);
}

// A 6/49 database of draws on the given dates (MM-DD-YYYY), each of the numbers given.
struct History {
  LotteryDatabase db;
  void add(const char* date, std::initializer_list<int> numbers) {
    DrawRecord& r = db.records[static_cast<size_t>(++db.recordCount)];
    r.drawDate = date;
    int p = 1;
    for (const int n : numbers) r.numbers[static_cast<size_t>(p++)] = static_cast<int16_t>(n);
  }
  History() {
    db.picksPerDraw = 6;
    db.highestNumber = 49;
  }
  DrawCalendar calendar() const { return DrawsByDate(db, tk::DateOrder::MonthDayYear); }
};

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
    const TicketWindow w = WindowOf(Make({1, 2, 3, 4, 5, 6}, c.first, c.draws), cal);
    EXPECT_EQ(w.first, c.expectFirst) << c.first;
    EXPECT_EQ(w.drawn, c.drawn) << c.first;
    EXPECT_EQ(w.notDrawnYet, c.notYet) << c.first;
  }
  EXPECT_EQ(cal.draws[2].date, Day(2026, 1, 17));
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
  EXPECT_EQ(r.best, 5);
  ASSERT_EQ(r.wins.size(), 3u);
  const int16_t matches[] = {5, 4, 3};
  const int64_t lines[] = {3, 15, 10};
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

TEST(TicketCheck, WithoutPrizeTableThreeOrMoreAreNamed) {
  History h;
  h.add("01-03-2026", {1, 2, 3, 4, 5, 6});
  h.add("01-10-2026", {1, 2, 10, 11, 12, 13});
  const TicketResult r = CheckTicket(Make({1, 2, 3, 20, 21, 22}, 0, 3), h.calendar(), {});
  ASSERT_EQ(r.wins.size(), 1u);
  EXPECT_EQ(r.wins[0].draw, 0);
  EXPECT_EQ(r.wins[0].matches, 3);
  EXPECT_EQ(r.window.notDrawnYet, 1);
  EXPECT_EQ(LeastReportedMatch(2), 2);
}

TEST(TicketCheck, TicketsThatDoNotFitAreNotChecked) {
  History h;
  h.add("01-03-2026", {1, 2, 3, 4, 5, 6});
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
  EXPECT_EQ(t.shareSpentCents, 4 * 250 + (7 * 250 + 6) / 12);
  EXPECT_EQ(t.shareWonCents, 1000);
  EXPECT_NEAR(*t.returnPercent(), 100.0 * 1000 / 2750, 1e-9);
  EXPECT_FALSE(TotalsOf({}, {}, prizes, 6).returnPercent());
}

}  // namespace
}  // namespace numira
