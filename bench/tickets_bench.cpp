// The tickets a player holds: 10,000 ticket lines checked against 1,000 draws (each line's
// window the whole history), and the My Tickets form opened on 1,000 tickets and 1,000 draws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "tickets/ltickets.h"
#include "tickets/ticket_check.h"

namespace numira {
namespace {

constexpr int32_t kFirstDraw = 34705;  // 6 January 1995

// Weekly draws from a fixed seed, so every run checks the same history; draw 1000 falls 6,993 days
// after the first.
void FillHistory(LotteryDatabase& db, int draws) {
  db.picksPerDraw = 6;
  db.highestNumber = 49;
  db.recordCount = static_cast<int16_t>(draws);
  uint32_t seed = 1995;
  for (int r = 1; r <= draws; ++r) {
    DrawRecord& record = db.records[static_cast<size_t>(r)];
    record.drawDate = tk::formatDate(kFirstDraw + 7 * (r - 1), "MM-DD-YYYY");
    uint64_t used = 0;
    // p moves on only when a number is stored. A number whose bit is already set in used is
    // skipped and another is drawn, so the six are distinct.
    for (int p = 1; p <= 6;) {
      seed = seed * 1664525u + 1013904223u;
      // The low eight bits are dropped because in a generator modulo a power of two they repeat
      // after short cycles. The remainder plus 1 lies in 1 to 49.
      const int n = static_cast<int>((seed >> 8) % 49) + 1;
      if (used & (uint64_t{1} << n)) continue;
      used |= uint64_t{1} << n;
      record.numbers[static_cast<size_t>(p++)] = static_cast<int16_t>(n);
    }
  }
}

// Ticket 0 holds 1, 9, 17, 25, 33, 41. As i * 7 comes round modulo 49 after seven tickets, ticket
// 7 has the same line again.
std::vector<Ticket> MakeTickets(int count, int draws) {
  std::vector<Ticket> tickets(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Ticket& t = tickets[static_cast<size_t>(i)];
    for (int p = 0; p < 6; ++p) t.numbers.push_back(static_cast<int16_t>((i * 7 + p * 8) % 49 + 1));
    std::sort(t.numbers.begin(), t.numbers.end());
    t.numbers.erase(std::unique(t.numbers.begin(), t.numbers.end()), t.numbers.end());
    while (t.numbers.size() < 6) t.numbers.push_back(static_cast<int16_t>(t.numbers.back() + 1));
    t.firstDate = kFirstDraw;
    t.draws = static_cast<int16_t>(draws);
  }
  return tickets;
}

PrizeTable SixFortyNine() {
  PrizeTable prizes;
  prizes.priceCents = 200;
  // The tier for 6 has no amount set, the others a fixed one.
  prizes.tiers = {PrizeTier{6, false, std::nullopt}, PrizeTier{5, false, 100000},
                  PrizeTier{4, false, 5000}, PrizeTier{3, false, 1000}};
  return prizes;
}

void BM_CheckTenThousandLinesAgainstThousandDraws(benchmark::State& state) {
  auto db = std::make_unique<LotteryDatabase>();
  FillHistory(*db, 1000);
  const std::vector<Ticket> tickets = MakeTickets(10000, 1000);
  const PrizeTable prizes = SixFortyNine();
  for (auto _ : state) {
    // Built inside the loop, so its cost is part of the time. The date order must match the
    // MM-DD-YYYY text FillHistory writes.
    const DrawCalendar calendar = DrawsByDate(*db, tk::DateOrder::MonthDayYear);
    const std::vector<TicketResult> results = CheckTickets(tickets, calendar, prizes);
    benchmark::DoNotOptimize(TotalsOf(tickets, results, prizes, 6));
  }
  // 10,000 lines times 1,000 draws, the work of one pass.
  state.counters["line_draws"] = 1e7;
}
BENCHMARK(BM_CheckTenThousandLinesAgainstThousandDraws)->Unit(benchmark::kMillisecond);

void BM_OpenMyTicketsOnThousandTicketsAndDraws(benchmark::State& state) {
  test::Harness h;
  FillHistory(h.db(), 1000);
  h.shared.tickets.tickets = MakeTickets(1000, 4);
  // Ticket i starts on the date of draw i + 1, so ticket 999 starts on the last draw's.
  for (size_t i = 0; i < h.shared.tickets.tickets.size(); ++i) {
    // Spread over the history, a few weeks each.
    h.shared.tickets.tickets[i].firstDate = kFirstDraw + static_cast<int32_t>(7 * i);
  }
  h.shared.tickets.prizes = SixFortyNine();
  h.add<Ltickets>("Ltickets");
  h.driver.checkDamage = false;
  for (auto _ : state) {
    h.app.show("Ltickets");
    benchmark::DoNotOptimize(h.app.compose());
    // Unloading is kept off the clock, and each timed show starts with the form unloaded.
    state.PauseTiming();
    h.app.unload("Ltickets");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMyTicketsOnThousandTicketsAndDraws)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numira
