/*
 * Checks all tickets again after draws were added and shows the wins in the new rows in one
 * message box, or nothing when there are none. The rows must already be in the database, since the
 * calendar is built from it.
 */
#include "tickets/win_announcement.h"

#include "tickets/ticket_check.h"
#include "tickets/ticket_texts.h"
#include "toolkit/forms/application.h"

namespace numira {

namespace {

// A box of more lines would not fit the screen.
constexpr int kNewsLines = 12;

}  // namespace

void AnnounceTicketWins(tk::Application& app, SharedState& shared, const std::vector<int>& rows) {
  const std::vector<Ticket>& tickets = shared.tickets.tickets;
  if (tickets.empty() || rows.empty()) return;
  // CheckTickets and WinNews share this calendar because the wins refer to draws by their place in
  // it.
  const DrawCalendar calendar = DrawsByDate(shared.database, app.platform().dateOrder());
  const std::vector<TicketResult> results = CheckTickets(tickets, calendar, shared.tickets.prizes);
  const std::string news =
      WinNews(tickets, shared.tickets.prizes, results, calendar, shared.database, rows, kNewsLines);
  if (!news.empty()) app.msgBox(news, tk::kOkOnly, "My Tickets");
}

}  // namespace numira
