#include "core/ticket_storage.h"

#include <exception>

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
  TicketBook waiting;
  if (book.unsaved) waiting = std::move(book);
  book = TicketBook{};
  tk::FileSystem& files = app.platform().fileSystem();
  std::string problem;
  try {
    if (!path.empty() && files.exists(path)) {
      const TicketsRead read = ParseTicketsFile(files.readFile(path), app.platform().dateOrder());
      if (read.ok()) {
        book.tickets = read.tickets;
        book.prizes = read.prizes;
      } else {
        problem = Shown(path) + ", line " + std::to_string(read.line) + ": " +
                  tk::utf8ToCp437(read.problem) + ".";
      }
    }
  } catch (const std::exception& e) {
    problem = Shown(path) + " could not be read: " + e.what() + ".";
  }
  if (!problem.empty()) {
    if (!recovered) {
      book.damagedPath = path;
      book.damage = problem;
    }
    app.msgBox(problem + "\r\nThe file is kept as it is; its tickets are not shown.", tk::kOkOnly,
               kTitle);
  }
  book.unsaved = recovered && HasAnything(book);
  if (HasAnything(waiting)) {
    for (Ticket& t : waiting.tickets) book.tickets.push_back(std::move(t));
    if (book.prizes == PrizeTable{}) book.prizes = waiting.prizes;
    book.unsaved = true;
    if (!recovered) StoreTickets(app, shared);
  }
}

bool StoreTickets(tk::Application& app, SharedState& shared) {
  TicketBook& book = shared.tickets;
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
  book.damagedPath.clear();
  book.damage.clear();
  return true;
}

void StoreTicketsAfterSave(tk::Application& app, SharedState& shared) {
  if (HasAnything(shared.tickets) || shared.tickets.unsaved) StoreTickets(app, shared);
}

}  // namespace numira
