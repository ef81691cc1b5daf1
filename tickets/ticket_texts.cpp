/*
 * Builds the texts that show ticket results: short pieces such as names, wins and totals, and from
 * them the news of new wins, the list lines, the prize table and the check report. Most of the
 * functions only format results worked out elsewhere; CheckReport runs the check itself. A win
 * holds an index into the calendar's draws, so the calendar passed in must be the one its results
 * were made with, and results[i] must belong to tickets[i].
 */
#include "tickets/ticket_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/tickets_file.h"
#include "tickets/prize_odds.h"
#include "toolkit/text/cp437.h"

namespace numira {

namespace {

std::string Plural(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "41.7%", "31,818.2%": one decimal, the whole part grouped as money is.
std::string Percent(double value) {
  // Borrows the money format for its grouping: 41.67 becomes 417 tenths, then 4170 cents, "41.70",
  // and without the last digit "41.7%".
  const auto tenths = static_cast<int64_t>(std::llround(value * 10.0));
  const std::string money = FormatMoney(tenths * 10, true);  // "31,818.20"
  return money.substr(0, money.size() - 1) + "%";
}

// The text cut or filled with blanks to width.
std::string Fit(std::string text, size_t width) {
  // One byte is one column here, which holds for PC characters but not for UTF-8. The "~" takes
  // the last column of a cut text, so width must be at least 1.
  if (text.size() > width) return text.substr(0, width - 1) + "~";
  if (text.size() == width) return text;
  return text + std::string(width - text.size(), ' ');
}

// Unlike Fit, this never cuts: a text that is too long stays whole and pushes what follows to the
// right.
std::string Right(std::string text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string TicketName(const Ticket& ticket, size_t index) {
  return ticket.label.empty() ? "Ticket " + std::to_string(index + 1) : ticket.label;
}

std::string NumbersText(const std::vector<int16_t>& numbers) {
  std::string text;
  for (const int16_t n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
  return text;
}

std::string WinText(const TicketWin& win, const PrizeTable& prizes) {
  std::string text = Plural(win.matches, "number", "numbers");
  if (win.lines != 1) text += " x " + Plural(win.lines, "line", "lines");
  // A match without a fixed prize gets no amount; CheckReport adds its own words for a prize that
  // varies.
  if (const auto cents = FixedPrize(prizes, win.matches)) {
    return text + ": " + FormatMoney(*cents * win.lines, true);
  }
  return text;
}

std::string TotalsText(const TicketTotals& totals) {
  std::string text = "Lines " + std::to_string(totals.lines) + ", spent " +
                     FormatMoney(totals.spentCents, true) + ", won " +
                     FormatMoney(totals.wonCents, true);
  if (const auto percent = totals.returnPercent()) text += ", return " + Percent(*percent);
  return text;
}

std::string ShareText(const TicketTotals& totals) {
  // Compares the amounts, not the shares, so the line is also left out when a part share rounds to
  // the same cents or all the amounts are zero.
  if (totals.shareSpentCents == totals.spentCents && totals.shareWonCents == totals.wonCents) {
    return "";
  }
  return "Your share: spent " + FormatMoney(totals.shareSpentCents, true) + ", won " +
         FormatMoney(totals.shareWonCents, true);
}

std::string WinNews(const std::vector<Ticket>& tickets, const PrizeTable& prizes,
                    const std::vector<TicketResult>& results, const DrawCalendar& calendar,
                    const LotteryDatabase& database, const std::vector<int>& rows, int maxLines) {
  // A lookup by database row, so each win is tested in one step however many rows are new. Rows
  // outside 1 to kRecordRows - 1 are ignored.
  std::vector<bool> isNew(static_cast<size_t>(kRecordRows), false);
  for (const int r : rows) {
    if (r >= 1 && r < kRecordRows) isNew[static_cast<size_t>(r)] = true;
  }
  std::vector<std::string> lines;
  for (size_t i = 0; i < tickets.size() && i < results.size(); ++i) {
    for (const TicketWin& win : results[i].wins) {
      // Two steps lead to the date text: the win gives the draw in the calendar, and the draw
      // gives its row in the database.
      const int record = calendar.draws[static_cast<size_t>(win.draw)].record;
      if (!isNew[static_cast<size_t>(record)]) continue;
      std::string name = TicketName(tickets[i], i);
      if (name.size() > 24) name = name.substr(0, 23) + "~";
      lines.push_back(name + ", draw of " + database.records[static_cast<size_t>(record)].drawDate +
                      ": " + WinText(win, prizes));
    }
  }
  if (lines.empty()) return "";
  std::string text;
  // A maxLines below 1 counts as 1. With 15 wins and a limit of 12, 12 lines are shown and a
  // further line says "... and 3 more".
  const size_t shown = std::min(lines.size(), static_cast<size_t>(std::max(maxLines, 1)));
  for (size_t i = 0; i < shown; ++i) text += (i == 0 ? "" : "\r\n") + lines[i];
  if (shown < lines.size()) {
    text += "\r\n... and " + std::to_string(lines.size() - shown) + " more in My Tickets";
  }
  return text;
}

std::string TicketListHeader() {
  return " Ticket      Numbers             First date Draws Result so far";
}

std::string TicketLine(const Ticket& ticket, size_t index, const TicketResult& result,
                       std::string_view datePattern) {
  std::string line = " " + Fit(TicketName(ticket, index), 11) + " " +
                     Fit(NumbersText(ticket.numbers), 19) + " " +
                     Fit(tk::formatDate(ticket.firstDate, datePattern), 10) +
                     Right(std::to_string(ticket.draws), 5) + " ";
  // The order of these two tests matters: an unfit ticket has nothing else filled in, and one with
  // no draw yet still has best at -1, which must not be shown.
  if (!result.unfit.empty()) return line + "not checked: " + result.unfit;
  if (result.window.drawn == 0) return line + "not drawn yet";
  line += "best " + std::to_string(result.best);
  if (result.wonCents > 0) line += ", won " + FormatMoney(result.wonCents, true);
  if (result.window.notDrawnYet > 0) {
    line += ", " + std::to_string(result.window.notDrawnYet) + " to come";
  }
  // Lines that reached a tier, by tier, the highest first.
  std::vector<int64_t> byMatch(kMaxPicks + 1, 0);
  // Adds up over all draws of the window: 10 lines with 3 numbers in one draw and 4 in another
  // show as "3:14".
  for (const TicketWin& win : result.wins) byMatch[static_cast<size_t>(win.matches)] += win.lines;
  std::string tiers;
  // The test comes before the decrement, so the unsigned index runs down to 0 and stops without
  // wrapping.
  for (size_t m = byMatch.size(); m-- > 0;) {
    if (byMatch[m] > 0) tiers += " " + std::to_string(m) + ":" + std::to_string(byMatch[m]);
  }
  if (!tiers.empty()) line += ";" + tiers;
  // The tiers stand last, so they are the first to be lost when the line is too long.
  return Fit(line, 77);
}

std::vector<std::string> PrizeLines(const PrizeTable& prizes, int picks, int highest) {
  std::vector<std::string> lines;
  if (picks < 1 || highest < picks) return {" The database has no lottery shape yet."};
  // A price without tiers goes on to the value line below, so the price that was set still shows.
  if (prizes.tiers.empty() && prizes.priceCents == 0) {
    return {" No prize table: type the price of a line and the prizes, then Set Prizes.",
            " Without one, every match of " + std::to_string(LeastReportedMatch(picks)) +
                " or more numbers is named."};
  }
  bool bonus = false;
  std::string pair;
  for (size_t i = 0; i < prizes.tiers.size(); ++i) {
    const PrizeTier& tier = prizes.tiers[i];
    bonus = bonus || tier.bonus;
    // The last argument is true only for a plain tier that shares its match count with a bonus
    // tier in the table, such as 5 beside 5+bonus.
    const ExactChance chance =
        ChanceOfTier(highest, picks, tier, !tier.bonus && HasBonusTier(prizes, tier.matches));
    const std::string cell = " " + Fit(TierName(tier), 8) +
                             Right(tier.cents ? FormatMoney(*tier.cents, true) : "varies", 12) +
                             "  " + FormatOdds(chance) + (tier.bonus ? " *" : "");
    // Tiers at even places wait in pair, filled to 39 columns, until the next one completes the
    // line. With three tiers the last stays in pair and is added after the loop.
    if (i % 2 == 0) {
      pair = Fit(cell, 39);
    } else {
      lines.push_back(pair + cell);
      pair.clear();
    }
  }
  if (!pair.empty()) lines.push_back(pair);
  const LineValue value = ExpectedLineValue(highest, picks, prizes);
  char figure[64];
  std::snprintf(figure, sizeof figure, "%.4f", value.cents() / 100.0);
  std::string valueLine = " A line is worth " + std::string(figure) +
                          " at the fixed tiers, price " + FormatMoney(prizes.priceCents, true);
  // Without a price there is nothing to compare with, and the division would be by zero.
  if (prizes.priceCents > 0) {
    valueLine +=
        " (" + Percent(100.0 * value.cents() / static_cast<double>(prizes.priceCents)) + ")";
  }
  lines.push_back(valueLine);
  std::string leftOut;
  for (const PrizeTier& tier : value.leftOut) {
    leftOut += (leftOut.empty() ? "" : ", ") + TierName(tier);
  }
  std::string note;
  if (!leftOut.empty()) note = " Left out: " + leftOut + ".";
  if (bonus) note += " * not checked: the database holds no bonus numbers.";
  if (!note.empty()) lines.push_back(note);
  return lines;
}

std::string CheckReport(const std::vector<Ticket>& tickets, const PrizeTable& prizes,
                        const DrawCalendar& calendar) {
  const std::vector<TicketResult> results = CheckTickets(tickets, calendar, prizes);
  std::string out;
  int notYet = 0;
  for (size_t i = 0; i < tickets.size(); ++i) {
    // Labels are in PC characters while the report is UTF-8, so the name is converted before it is
    // joined to the rest.
    const std::string name = tk::cp437ToUtf8(TicketName(tickets[i], i));
    const TicketResult& r = results[i];
    if (!r.unfit.empty()) {
      out += name + " (" + NumbersText(tickets[i].numbers) + "): not checked, " + r.unfit + "\n";
      continue;
    }
    // Counted for each ticket, so one coming draw that two tickets wait for adds 2.
    notYet += r.window.notDrawnYet;
    for (const TicketWin& win : r.wins) {
      out += tk::formatDate(calendar.draws[static_cast<size_t>(win.draw)].date, "YYYY-MM-DD") +
             " " + name + " (" + NumbersText(tickets[i].numbers) + "): " + WinText(win, prizes) +
             (FixedPrize(prizes, win.matches) || prizes.tiers.empty() ? "" : ": the prize varies") +
             "\n";
    }
  }
  const TicketTotals totals = TotalsOf(tickets, results, prizes, calendar.picks);
  out += Plural(static_cast<int64_t>(tickets.size()), "ticket", "tickets") + " against " +
         Plural(static_cast<int64_t>(calendar.draws.size()), "draw", "draws");
  if (notYet > 0) out += ", " + Plural(notYet, "draw", "draws") + " not drawn yet";
  if (calendar.undated > 0) {
    out += ", " + Plural(calendar.undated, "draw", "draws") + " left out (date not read)";
  }
  out += "\n";
  if (prizes.tiers.empty()) {
    out += "No prize table: every match of " + std::to_string(LeastReportedMatch(calendar.picks)) +
           " or more numbers is listed.\n";
  }
  out += TotalsText(totals) + "\n";
  if (const std::string share = ShareText(totals); !share.empty()) out += share + "\n";
  return out;
}

}  // namespace numira
