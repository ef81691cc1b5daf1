/*
 * Keeps the ticket book in memory and the tickets file beside the database in step. A load goes
 * from TicketsPath through ReadTicketsFile to ParseTicketsFile; a save goes through StoreTickets,
 * which formats the book and replaces the file atomically. Both work on shared.tickets, where
 * fileTickets and filePrizes mirror the file, so that Unwritten can tell by comparison what exists
 * in memory alone. currentFileName and currentFolder must already name the new database when a
 * read or a store starts, because the path is built from them.
 */
#include "core/ticket_storage.h"

#include <exception>
#include <optional>
#include <vector>

#include "core/tickets_file.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/paths.h"
#include "toolkit/text/cp437.h"

namespace numira {

namespace {

constexpr const char* kTitle = "Tickets";

bool HasAnything(const TicketBook& book) {
  return !book.tickets.empty() || book.prizes.priceCents != 0 || !book.prizes.tiers.empty();
}

std::string Shown(std::string_view path) {
  return tk::utf8ToCp437(tk::baseName(path));
}

// The tickets and the prize table in memory that the tickets file does not hold: changes never
// written anywhere. A book that is saved has none.
TicketBook Unwritten(const TicketBook& book) {
  TicketBook out;
  if (!book.unsaved) return out;
  // Each file ticket cancels one equal ticket in memory, so duplicates are counted, not merged:
  // with A in the file and A, A in memory, the first A takes the match and the second is returned
  // as unwritten.
  std::vector<bool> matched(book.fileTickets.size(), false);
  for (const Ticket& t : book.tickets) {
    bool inFile = false;
    for (size_t i = 0; i < book.fileTickets.size() && !inFile; ++i) {
      if (!matched[i] && book.fileTickets[i] == t) matched[i] = inFile = true;
    }
    if (!inFile) out.tickets.push_back(t);
  }
  if (book.prizes != book.filePrizes) out.prizes = book.prizes;
  return out;
}

// The tickets file at path as it is, or nothing when it is missing or cannot be read.
std::optional<TicketsRead> ReadQuietly(tk::Application& app, const std::string& path) {
  try {
    tk::FileSystem& files = app.platform().fileSystem();
    if (path.empty() || !files.exists(path)) return std::nullopt;
    TicketsRead read = ParseTicketsFile(files.readFile(path), app.platform().dateOrder());
    if (read.ok()) return read;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

std::string TicketsPath(tk::Application& app, const SharedState& shared) {
  const std::string& name = shared.state.currentFileName;
  const std::string& folder = shared.recovery.currentFolder;
  if (name.empty() || folder.empty()) return "";
  const std::string path = tk::joinPath(folder, TicketsFileName(tk::cp437ToUtf8(name)));
  try {
    // An existing file whose name differs only in case is the one meant.
    return app.platform().fileSystem().matchCase(path);
  } catch (const std::exception&) {
    return path;
  }
}

void ReadTicketsFile(tk::Application& app, SharedState& shared, const std::string& path,
                     bool recovered) {
  TicketBook& book = shared.tickets;
  // The tickets the old file holds stay in it; only those never written go along.
  TicketBook waiting = Unwritten(book);
  // Unwritten has to run before this reset, which also empties the file mirror it compares with
  // and forgets a damaged file of the previous database.
  book = TicketBook{};
  tk::FileSystem& files = app.platform().fileSystem();
  std::string problem;
  try {
    if (!path.empty() && files.exists(path)) {
      const TicketsRead read = ParseTicketsFile(files.readFile(path), app.platform().dateOrder());
      if (read.ok()) {
        book.tickets = read.tickets;
        book.prizes = read.prizes;
        // Recovered tickets come from another file than the one StoreTickets writes, so they must
        // not enter the mirror; it is filled further down from the database's own file.
        if (!recovered) {
          book.fileTickets = read.tickets;
          book.filePrizes = read.prizes;
        }
      } else {
        problem = Shown(path) + ", line " + std::to_string(read.line) + ": " +
                  tk::utf8ToCp437(read.problem) + ".";
      }
    }
  } catch (const std::exception& e) {
    problem = Shown(path) + " could not be read: " + e.what() + ".";
  }
  if (!problem.empty()) {
    // The damage mark makes StoreTickets ask before overwriting. A recovery file is not the target
    // of that write, so its damage is only reported.
    if (!recovered) {
      book.damagedPath = path;
      book.damage = problem;
    }
    app.msgBox(problem + "\r\nThe file is kept as it is; its tickets are not shown.", tk::kOkOnly,
               kTitle);
  }
  // Recovered tickets beyond those of the database's own tickets file were never written.
  if (recovered) {
    if (const std::optional<TicketsRead> own = ReadQuietly(app, TicketsPath(app, shared))) {
      book.fileTickets = own->tickets;
      book.filePrizes = own->prizes;
    }
  }
  book.unsaved = recovered && HasAnything(book);
  if (HasAnything(waiting)) {
    for (Ticket& t : waiting.tickets) book.tickets.push_back(std::move(t));
    // A prize table just read takes precedence; the waiting one is used only when the read left
    // the table at its defaults.
    if (book.prizes == PrizeTable{}) book.prizes = waiting.prizes;
    book.unsaved = true;
    // Joined tickets go to disk at once, and StoreTickets asks first if this file was found
    // damaged. After a recovery they stay unsaved until a later store.
    if (!recovered) StoreTickets(app, shared);
  }
}

bool StoreTickets(tk::Application& app, SharedState& shared) {
  TicketBook& book = shared.tickets;
  // Set before the first early return, so that no path, a No to the question and a failed write
  // all leave the book marked unsaved.
  book.unsaved = true;
  const std::string path = TicketsPath(app, shared);
  if (path.empty()) return false;
  if (!book.damagedPath.empty() && book.damagedPath == path) {
    const int answer =
        app.msgBox(book.damage + "\r\nReplace it with the tickets shown?", tk::kYesNo, kTitle);
    if (answer != tk::kAnswerYes) return false;
  }
  try {
    app.platform().fileSystem().writeFileAtomically(path, FormatTicketsFile(book));
  } catch (const std::exception& e) {
    app.msgBox(Shown(path) + " not written: " + e.what() + ".\r\nThe tickets are kept in memory.",
               tk::kOkOnly, kTitle);
    return false;
  }
  book.unsaved = false;
  // The mirror is refreshed only after the write succeeded; from here Unwritten finds nothing
  // until the tickets change again.
  book.fileTickets = book.tickets;
  book.filePrizes = book.prizes;
  book.damagedPath.clear();
  book.damage.clear();
  return true;
}

void StoreTicketsAfterSave(tk::Application& app, SharedState& shared) {
  // An empty book that is still unsaved is written too: otherwise tickets removed from memory
  // would stay in the file.
  if (HasAnything(shared.tickets) || shared.tickets.unsaved) StoreTickets(app, shared);
}

void TicketsFollowDatabase(tk::Application& app, SharedState& shared) {
  ReadTicketsFile(app, shared, TicketsPath(app, shared), false);
}

std::string UnsavedTicketsQuestion(const SharedState& shared) {
  const TicketBook& book = shared.tickets;
  if (!book.unsaved) return "";
  // The count can be 0 while the book is unsaved, for instance when only the prize table changed
  // or a ticket was removed; the text then speaks of changes.
  const size_t count = Unwritten(book).tickets.size();
  std::string text = count == 0   ? "Changes to the tickets in memory are"
                     : count == 1 ? "1 ticket in memory is"
                                  : std::to_string(count) + " tickets in memory are";
  // A database without draws cannot be saved ("No Records to Save").
  text += shared.database.recordCount > 0
              ? " not saved: saving the database keeps them."
              : " not saved: saving the database, once it holds a draw, keeps them.";
  return text + "\r\nDo you want to go back and Save File to Disk?";
}

}  // namespace numira
