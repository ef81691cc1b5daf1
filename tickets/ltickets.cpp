/*
 * Runs the ticket form: what the player types or imports is checked, added to shared_.tickets,
 * saved and shown again with its results. Every change to the book goes through Store, which ends
 * in Refresh, the one place that rebuilds calendar_, results_, the list and the totals. List rows
 * keep the order of the book's tickets, so a row index is also a ticket index. Adding or changing
 * tickets or prizes first needs HasShape, because the entry checks use the database's picks and
 * highest number.
 */
#include "tickets/ltickets.h"

#include <exception>

#include "core/draw_numbers.h"
#include "core/shared_routines.h"
#include "core/ticket_storage.h"
#include "core/tickets_file.h"
#include "tickets/ticket_entry.h"
#include "tickets/ticket_texts.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/printer.h"
#include "toolkit/text/cp437.h"
#include "toolkit/text/text_layout.h"

namespace numira {

namespace {

constexpr const char* kTitle = "Help";

}  // namespace

Ltickets::Ltickets(tk::Application& app, SharedState& shared)
    : tk::Form(app, "Ltickets", " My Tickets",
               tk::Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 9, .fore = 0}),
      shared_(shared) {
  TicketList.onClick = [this] { TicketList_Click(); };
  AddTicket.onClick = [this] { AddTicket_Click(); };
  ChangeTicket.onClick = [this] { ChangeTicket_Click(); };
  DeleteTicket.onClick = [this] { DeleteTicket_Click(); };
  FromPicker.onClick = [this] { FromPicker_Click(); };
  FromWheels.onClick = [this] { FromWheels_Click(); };
  FromCsv.onClick = [this] { FromCsv_Click(); };
  SetPrizes.onClick = [this] { SetPrizes_Click(); };
  PrintTickets.onClick = [this] { PrintTickets_Click(); };
  ExitTickets.onClick = [this] { ExitTickets_Click(); };
  cancelButton = &ExitTickets;
}

void Ltickets::Form_Load() {
  show();
  ListHdr.setCaption(TicketListHeader());
  // If Refresh throws, the date, price and prize boxes below are not filled either; the form stays
  // open after the message.
  try {
    Refresh();
    // The next draw to buy for: a week after the last one, or today.
    const int32_t next =
        calendar_.draws.empty() ? app().platform().today() : calendar_.draws.back().date + 7;
    DateBox.setText(tk::formatDate(next, shared_.state.dateFormat));
    PriceBox.setText(shared_.tickets.prizes.priceCents > 0
                         ? FormatMoney(shared_.tickets.prizes.priceCents, false)
                         : "");
    PrizeBox.setText(TypedTiers(shared_.tickets.prizes));
  } catch (const std::exception&) {
    app().msgBox(" Cannot check the tickets.", tk::kOkOnly, kTitle);
  }
  if (TicketList.listCount() > 0) {
    TicketList.setFocus();
  } else {
    LabelBox.setFocus();
  }
}

// The calendar comes first because the check, the prize lines and the totals all depend on it.
// results_ then holds one entry per ticket in book order, which the list loop below relies on when
// it indexes both with i.
void Ltickets::Refresh() {
  const TicketBook& book = shared_.tickets;
  const LotteryDatabase& db = shared_.database;
  calendar_ = DrawsByDate(db, app().platform().dateOrder());
  results_ = CheckTickets(book.tickets, calendar_, book.prizes);

  // With a 6/49 lottery and 100 dated draws the caption starts " 6/49, 100 draws", followed by the
  // last date and the state of the tickets file. The 6/49 part is left out while the database has
  // no usable shape.
  std::string shape = " ";
  if (calendar_.picks >= 1 && calendar_.highest >= calendar_.picks) {
    shape += std::to_string(calendar_.picks) + "/" + std::to_string(calendar_.highest) + ", ";
  }
  shape +=
      std::to_string(calendar_.draws.size()) + (calendar_.draws.size() == 1 ? " draw" : " draws");
  // The draws are sorted by date, so back() is the latest one. Records whose date can't be read
  // are not among them, and the count above can be lower than the database's own.
  if (!calendar_.draws.empty()) {
    shape += " to " + tk::formatDate(calendar_.draws.back().date, shared_.state.dateFormat);
  }
  const std::string path = TicketsPath(app(), shared_);
  // The first case that holds is the one shown: a damaged file outranks unsaved tickets, and "kept
  // in" appears only when there is a path and at least one ticket or prize tier to keep.
  if (!book.damagedPath.empty()) {
    shape += "; " + TicketsFileName(shared_.state.currentFileName) + " is damaged and kept";
  } else if (book.unsaved) {
    shape += path.empty() ? "; not saved: save the database to keep them" : "; not saved";
  } else if (!path.empty() && (!book.tickets.empty() || !book.prizes.tiers.empty())) {
    shape += "; kept in " + TicketsFileName(shared_.state.currentFileName);
  }
  ShapeLbl.setCaption(shape);

  // The chosen row is noted before the list is emptied and set again if that index still exists.
  // It follows the position, not the ticket, so after a deletion it can name the next ticket.
  const int selected = TicketList.listIndex();
  TicketList.clear();
  for (size_t i = 0; i < book.tickets.size(); ++i) {
    TicketList.addItem(TicketLine(book.tickets[i], i, results_[i], shared_.state.dateFormat));
  }
  if (selected >= 0 && selected < TicketList.listCount()) TicketList.setListIndex(selected);

  PrizeText.setCaption(tk::joinLines(PrizeLines(book.prizes, calendar_.picks, calendar_.highest)));
  const TicketTotals totals = TotalsOf(book.tickets, results_, book.prizes, calendar_.picks);
  TotalsLbl.setCaption(" " + std::to_string(book.tickets.size()) +
                       (book.tickets.size() == 1 ? " ticket. " : " tickets. ") +
                       TotalsText(totals));
  ShareLbl.setCaption(" " + ShareText(totals));
}

bool Ltickets::HasShape() {
  const LotteryShape shape = ShapeOf(shared_.database);
  if (shape.valid) return true;
  app().msgBox(" Tickets need a lottery: load a database, or set its numbers in the editor.",
               tk::kOkOnly, kTitle);
  return false;
}

// Callers change shared_.tickets first. Saving comes before Refresh so that the caption reads the
// book's unsaved and damagedPath marks after the save.
void Ltickets::Store() {
  StoreTickets(app(), shared_);
  Refresh();
}

// Copies the chosen ticket into the entry boxes, from where Change can put it back edited or Add
// can append it as a new one.
void Ltickets::TicketList_Click() {
  const int at = TicketList.listIndex();
  const std::vector<Ticket>& tickets = shared_.tickets.tickets;
  if (at < 0 || at >= static_cast<int>(tickets.size())) return;
  const Ticket& t = tickets[static_cast<size_t>(at)];
  LabelBox.setText(t.label);
  NumsBox.setText(NumbersText(t.numbers));
  DateBox.setText(tk::formatDate(t.firstDate, shared_.state.dateFormat));
  DrawsBox.setText(std::to_string(t.draws));
  ShareBox.setText(FormatShare(t));
}

// The texts go in the order label, numbers, date, draws, share, the same as in AddEntries. The
// picks and highest number come from the database, so callers check HasShape beforehand.
std::optional<Ticket> Ltickets::TicketTyped() {
  const TicketEntry entry = ReadTypedTicket(
      {LabelBox.text(), NumsBox.text(), DateBox.text(), DrawsBox.text(), ShareBox.text()},
      shared_.database.picksPerDraw, shared_.database.highestNumber, app().platform().dateOrder());
  if (!entry.error.empty()) {
    app().msgBox(entry.error, tk::kOkOnly, kTitle);
    NumsBox.setFocus();
    return std::nullopt;
  }
  return entry.ticket;
}

int Ltickets::ChosenTicket() {
  const int at = TicketList.listIndex();
  // The bound is the book's size, not the list's, because callers index the book with the result.
  if (at < 0 || at >= static_cast<int>(shared_.tickets.tickets.size())) {
    app().msgBox(" Choose a ticket in the list first.", tk::kOkOnly, kTitle);
    return -1;
  }
  return at;
}

void Ltickets::AddTicket_Click() {
  if (!HasShape()) return;
  const std::optional<Ticket> ticket = TicketTyped();
  if (!ticket) return;
  shared_.tickets.tickets.push_back(*ticket);
  Store();
  TicketList.setListIndex(TicketList.listCount() - 1);
  // Only the numbers are cleared; the label, date, draws and share stay ready for the next ticket.
  NumsBox.setText("");
  NumsBox.setFocus();
}

void Ltickets::ChangeTicket_Click() {
  const int at = ChosenTicket();
  if (at < 0 || !HasShape()) return;
  const std::optional<Ticket> ticket = TicketTyped();
  if (!ticket) return;
  // The ticket is replaced in place, so Refresh chooses the same row again.
  shared_.tickets.tickets[static_cast<size_t>(at)] = *ticket;
  Store();
}

// Needs no HasShape, since no numbers are checked: tickets can be deleted even when the database
// has no lottery.
void Ltickets::DeleteTicket_Click() {
  std::vector<Ticket>& tickets = shared_.tickets.tickets;
  const int at = ChosenTicket();
  if (at < 0) return;
  const std::string name = TicketName(tickets[static_cast<size_t>(at)], static_cast<size_t>(at));
  if (app().msgBox(" Delete " + name + "?", tk::kYesNo, "My Tickets") != tk::kAnswerYes) return;
  tickets.erase(tickets.begin() + at);
  Store();
  // The row at the old index is now the following ticket. Deleting the last of 3 tickets, index 2,
  // leaves 2 rows and selects min(2, 1) = 1.
  if (TicketList.listCount() > 0) TicketList.setListIndex(std::min(at, TicketList.listCount() - 1));
}

// All or nothing: tickets gather in added and reach the book only once every entry has passed, so
// an error midway changes nothing. Both callers refuse an empty list beforehand, so there is a
// last row to choose at the end.
void Ltickets::AddEntries(const std::vector<std::vector<int16_t>>& entries, const char* source) {
  if (!HasShape()) return;
  std::vector<Ticket> added;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Entries are numbered from 1 after the typed label or, when that box is empty, after the
    // source, as in "Picker 1", "Picker 2".
    const std::string label = LabelBox.text().empty()
                                  ? std::string(source) + " " + std::to_string(i + 1)
                                  : LabelBox.text() + " " + std::to_string(i + 1);
    // The numbers are turned into text and read as if typed, which puts imported entries through
    // the same checks as the boxes.
    const TicketEntry entry = ReadTypedTicket(
        {label, NumbersText(entries[i]), DateBox.text(), DrawsBox.text(), ShareBox.text()},
        shared_.database.picksPerDraw, shared_.database.highestNumber,
        app().platform().dateOrder());
    if (!entry.error.empty()) {
      app().msgBox(" " + label + ":" + entry.error, tk::kOkOnly, kTitle);
      return;
    }
    added.push_back(entry.ticket);
  }
  for (Ticket& t : added) shared_.tickets.tickets.push_back(std::move(t));
  Store();
  TicketList.setListIndex(TicketList.listCount() - 1);
}

void Ltickets::FromPicker_Click() {
  if (shared_.lastPicks.empty()) {
    app().msgBox(" No entries from Dori-v-Odevir yet. Click Calculate there first.", tk::kOkOnly,
                 kTitle);
    return;
  }
  AddEntries(shared_.lastPicks, "Picker");
}

void Ltickets::FromWheels_Click() {
  if (shared_.lastWheel.empty()) {
    app().msgBox(" No wheel yet. Make one in Wheels first.", tk::kOkOnly, kTitle);
    return;
  }
  AddEntries(shared_.lastWheel, "Wheel");
}

void Ltickets::FromCsv_Click() {
  if (!HasShape() || !app().hasForm("NamInput")) return;
  app().control("NamInput", "FDNAM").setCaption(" CSV file of tickets.");
  app().showModal("NamInput");
  // The dialog hands its answer back through the shared inputText. An empty name or an application
  // that has ended stops the import.
  const std::string name = shared_.state.inputText;
  if (name.empty() || app().ended()) return;
  tk::FileSystem& files = app().platform().fileSystem();
  TicketsRead read;
  try {
    // The typed name is in code page 437 and is converted to UTF-8 for the file system; error
    // texts are converted the other way before they are shown.
    read = ParseTicketsFile(files.readFile(files.matchCase(tk::cp437ToUtf8(name))),
                            app().platform().dateOrder());
  } catch (const std::exception& e) {
    app().msgBox(" " + name + ": " + tk::utf8ToCp437(e.what()) + ".", tk::kOkOnly, kTitle);
    return;
  }
  if (!read.ok()) {
    app().msgBox(" " + name + ", line " + std::to_string(read.line) + ": " +
                     tk::utf8ToCp437(read.problem) + ".",
                 tk::kOkOnly, kTitle);
    return;
  }
  // Every ticket is checked against the lottery before the first is added, so a single unfit one
  // leaves the book as it was.
  for (size_t i = 0; i < read.tickets.size(); ++i) {
    const std::string why =
        UnfitReason(read.tickets[i], shared_.database.picksPerDraw, shared_.database.highestNumber);
    if (!why.empty()) {
      app().msgBox(
          " " + name + ", ticket " + std::to_string(i + 1) + ": " + why + ". No ticket was added.",
          tk::kOkOnly, kTitle);
      return;
    }
  }
  for (Ticket& t : read.tickets) shared_.tickets.tickets.push_back(std::move(t));
  Store();
  // The list can still be empty here, when a file without tickets is read into an empty book.
  if (TicketList.listCount() > 0) TicketList.setListIndex(TicketList.listCount() - 1);
}

void Ltickets::SetPrizes_Click() {
  if (!HasShape()) return;
  const PrizeEntry entry =
      ReadTypedPrizes(PriceBox.text(), PrizeBox.text(), shared_.database.picksPerDraw);
  if (!entry.error.empty()) {
    app().msgBox(entry.error, tk::kOkOnly, kTitle);
    PrizeBox.setFocus();
    return;
  }
  // The whole table is replaced. Store then checks the tickets again, because the tiers decide
  // which matches are reported as wins and what they pay.
  shared_.tickets.prizes = entry.prizes;
  Store();
}

// Mostly reuses the captions and rows on the form, so the report shows the results as of the last
// Refresh.
std::vector<std::string> Ltickets::ReportLines() const {
  std::vector<std::string> lines{ShapeLbl.caption(), "", ListHdr.caption()};
  for (int i = 0; i < TicketList.listCount(); ++i) lines.push_back(TicketList.list(i));
  lines.emplace_back();
  for (const std::string& line :
       PrizeLines(shared_.tickets.prizes, calendar_.picks, calendar_.highest)) {
    lines.push_back(line);
  }
  lines.emplace_back();
  lines.push_back(TotalsLbl.caption());
  // Refresh puts a space before the share text, so a lone space means there is none to print.
  if (ShareLbl.caption() != " ") lines.push_back(ShareLbl.caption());
  return lines;
}

void Ltickets::PrintTickets_Click() {
  if (app().msgBox("Continue with Printout.", tk::kYesNo, "Printer") != tk::kAnswerYes) return;
  const int perPage = shared_.state.linesPerPage;
  try {
    tk::Printer& printer = app().printer();
    printer.printLine();
    printer.printLine("    My Tickets");
    printer.printLine("    __________");
    printer.printLine();
    // The four heading lines already printed count towards the first page.
    int lines = 4;
    for (const std::string& line : ReportLines()) {
      // A page length of 0 or less turns page breaks off. With 60, the first page takes 56 report
      // lines after the heading and later pages 60.
      if (perPage > 0 && lines >= perPage) {
        printer.newPage();
        lines = 0;
      }
      printer.printLine(line);
      ++lines;
    }
    EndPrintout(app());
  } catch (const std::exception&) {
    ShowPrinterNotReady(app());
  }
}

void Ltickets::ExitTickets_Click() {
  unload();
}

}  // namespace numira
