#include "tickets/ticket_texts.h"

#include <algorithm>
#include <cstdio>

#include "core/tickets_file.h"
#include "toolkit/text/cp437.h"

namespace numira {

namespace {

std::string Plural(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Percent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", value);
  return text;
}

}  // namespace

std::string TicketName(const Ticket& ticket, size_t index) {
  return ticket.label.empty() ? "Ticket " + std::to_string(index + 1) : ticket.label;
}

std::string NumbersText(const Ticket& ticket) {
  std::string text;
  for (const int16_t n : ticket.numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
  return text;
}

std::string WinText(const TicketWin& win) {
  std::string text = Plural(win.matches, "number", "numbers");
  if (win.lines != 1) text += " x " + Plural(win.lines, "line", "lines");
  if (win.cents) return text + ": " + FormatMoney(*win.cents * win.lines, true);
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
  if (totals.shareSpentCents == totals.spentCents && totals.shareWonCents == totals.wonCents) {
    return "";
  }
  return "Your share: spent " + FormatMoney(totals.shareSpentCents, true) + ", won " +
         FormatMoney(totals.shareWonCents, true);
}

std::string WinNews(const std::vector<Ticket>& tickets, const std::vector<TicketResult>& results,
                    const DrawCalendar& calendar, const LotteryDatabase& database,
                    const std::vector<int>& rows, int maxLines) {
  std::vector<bool> isNew(static_cast<size_t>(kRecordRows), false);
  for (const int r : rows) {
    if (r >= 1 && r < kRecordRows) isNew[static_cast<size_t>(r)] = true;
  }
  std::vector<std::string> lines;
  for (size_t i = 0; i < tickets.size() && i < results.size(); ++i) {
    for (const TicketWin& win : results[i].wins) {
      const int record = calendar.draws[static_cast<size_t>(win.draw)].record;
      if (!isNew[static_cast<size_t>(record)]) continue;
      std::string name = TicketName(tickets[i], i);
      if (name.size() > 24) name = name.substr(0, 23) + "~";
      lines.push_back(name + ", draw of " + database.records[static_cast<size_t>(record)].drawDate +
                      ": " + WinText(win));
    }
  }
  if (lines.empty()) return "";
  std::string text;
  const size_t shown = std::min(lines.size(), static_cast<size_t>(std::max(maxLines, 1)));
  for (size_t i = 0; i < shown; ++i) text += (i == 0 ? "" : "\r\n") + lines[i];
  if (shown < lines.size()) {
    text += "\r\n... and " + std::to_string(lines.size() - shown) + " more in My Tickets";
  }
  return text;
}

std::string CheckReport(const std::vector<Ticket>& tickets, const PrizeTable& prizes,
                        const DrawCalendar& calendar) {
  const std::vector<TicketResult> results = CheckTickets(tickets, calendar, prizes);
  std::string out;
  int notYet = 0;
  for (size_t i = 0; i < tickets.size(); ++i) {
    const std::string name = tk::cp437ToUtf8(TicketName(tickets[i], i));
    const TicketResult& r = results[i];
    if (!r.unfit.empty()) {
      out += name + " (" + NumbersText(tickets[i]) + "): not checked, " + r.unfit + "\n";
      continue;
    }
    notYet += r.window.notDrawnYet;
    for (const TicketWin& win : r.wins) {
      out += tk::formatDate(calendar.draws[static_cast<size_t>(win.draw)].date, "YYYY-MM-DD") +
             " " + name + " (" + NumbersText(tickets[i]) + "): " + WinText(win) +
             (win.cents || prizes.tiers.empty() ? "" : ": the prize varies") + "\n";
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
