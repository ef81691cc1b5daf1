/*
 * Runs one wheel search at a time on the form, from checking the boxes to showing, saving or
 * printing the result. Generate_Click validates the input, creates search_ and registers
 * SearchSlice as idle work, so keys and buttons are still handled between slices. FinishSearch is
 * the common end for a finished search, a spent time budget, Esc and a second click on Generate:
 * it turns search_ into report_. Printing and saving read only report_ and do nothing while a
 * search runs. The shared state supplies the database and the picker's entries, and receives the
 * wheel once it is proved.
 */
#include "wheel/lwheel.h"

#include <algorithm>
#include <exception>
#include <set>

#include "core/rank_block.h"
#include "core/shared_routines.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/printer.h"
#include "toolkit/text/cp437.h"
#include "toolkit/text/errors.h"
#include "toolkit/text/number_format.h"

namespace numira {

namespace {

// Search steps between looks at the clock, and the time a slice of them may take: the screen
// answers within a few hundredths of a second.
constexpr uint64_t kStepsPerLook = 10;
// Checked only after a batch of kStepsPerLook steps, so a slice can overrun by up to one batch.
constexpr int64_t kSliceMilliseconds = 30;
// Equals the width of the ProgBar label; change both together.
constexpr int kBarWidth = 40;
constexpr const char* kNoWheel = " No wheel yet. Click Generate.";

// One decimal place: 2500 gives "2.5 s".
std::string Seconds(int64_t milliseconds) {
  return tk::formatNumber(static_cast<double>(milliseconds) / 1000.0, "0.0") + " s";
}

// Strips blanks only, not tabs; a text of nothing but blanks becomes "".
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The numeric value of a box: nothing unless it holds digits only (blanks around them allowed).
std::optional<int> BoxNumber(const std::string& text) {
  const std::string t = Trimmed(text);
  // The five-character limit keeps the value at 99999 or less, so stoi below can neither overflow
  // nor meet a non-digit. A sign or a decimal point is refused too.
  if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoi(t);
}

// Joins with single blanks, {3, 7, 12} giving "3 7 12", a form the pool box accepts as typed
// input.
std::string PoolText(const std::vector<int>& numbers) {
  std::string out;
  for (const int n : numbers) out += (out.empty() ? "" : " ") + std::to_string(n);
  return out;
}

// The index counts from 0 and the printed number from 1. A line takes 7 columns plus 3 per number,
// so the largest ticket of 10 numbers needs 37 and fits the 38 columns of the list.
std::string TicketLine(size_t index, const std::vector<int>& ticket) {
  std::string line = RightJustify(std::to_string(index + 1), 6) + ":";
  for (const int n : ticket) line += RightJustify(std::to_string(n), 3);
  return line;
}

}  // namespace

Lwheel::Lwheel(tk::Application& app, SharedState& shared)
    : tk::Form(app, "Lwheel", " Wheels",
               tk::Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 9, .fore = 0}),
      shared_(shared) {
  Generate.onClick = [this] { Generate_Click(); };
  FromPick.onClick = [this] { FromPick_Click(); };
  FromTop.onClick = [this] { FromTop_Click(); };
  PrintWheel.onClick = [this] { PrintWheel_Click(); };
  SaveWheel.onClick = [this] { SaveWheel_Click(); };
  ExitWheel.onClick = [this] { ExitWheel_Click(); };
  cancelButton = &ExitWheel;
}

// The idle callback captures this, so it has to be withdrawn before the members it uses are
// destroyed.
Lwheel::~Lwheel() {
  app().stopIdleWork(this);
}

void Lwheel::Form_Load() {
  const LotteryDatabase& db = shared_.database;
  // A value out of range leaves the default of 6 picks. This comes before the check of
  // highestNumber, which compares against the picks_ chosen here.
  if (db.picksPerDraw >= 1 && db.picksPerDraw <= wheel::kMaxPicks) picks_ = db.picksPerDraw;
  if (db.highestNumber >= picks_ && db.highestNumber <= 60) highest_ = db.highestNumber;
  ProgText.setCaption(" Tickets of " + std::to_string(picks_) + " from 1 to " +
                      std::to_string(highest_));
  show();
  PoolBox.setFocus();
}

// Returning false passes the key on, and Esc then reaches cancelButton, the exit button.
bool Lwheel::Form_KeyDown(const tk::KeyEvent& ev) {
  // Esc while the search runs stops it with the best wheel; otherwise it leaves the form.
  if (ev.key != tk::Key::Escape || !generating()) return false;
  FinishSearch(true);
  return true;
}

void Lwheel::Generate_Click() {
  // While a search runs the same button stops it, keeping the best wheel so far.
  if (generating()) {
    FinishSearch(true);
    return;
  }
  const wheel::ParsedPool pool = wheel::ParsePool(PoolBox.text(), highest_);
  // An empty box may give no error and no numbers, so both are tested, and the message falls back
  // to a hint on what to type.
  if (!pool.error.empty() || pool.numbers.empty()) {
    app().msgBox(
        " Pool: " + (pool.error.empty() ? "type numbers or ranges such as 1-12 17 23" : pool.error),
        tk::kOkOnly, "Help");
    PoolBox.setFocus();
    return;
  }
  const auto t = BoxNumber(MatchBox.text());
  const auto m = BoxNumber(DrawnBox.text());
  if (!t || !m) {
    app().msgBox(" Guarantee: type two numbers, such as 4 if 5", tk::kOkOnly, "Help");
    (t ? DrawnBox : MatchBox).setFocus();
    return;
  }
  const std::string priceText = Trimmed(PriceBox.text());
  price_ = wheel::ParsePrice(priceText);
  // A blank price is allowed; only text that is not an amount is refused.
  if (!priceText.empty() && !price_) {
    app().msgBox(" Ticket price: type an amount such as 2.50", tk::kOkOnly, "Help");
    PriceBox.setFocus();
    return;
  }
  const auto seconds = BoxNumber(SecsBox.text());
  if (!seconds || *seconds < 1 || *seconds > 3600) {
    app().msgBox(" Seconds: from 1 to 3600", tk::kOkOnly, "Help");
    SecsBox.setFocus();
    return;
  }
  request_ = wheel::WheelRequest{pool.numbers, picks_, *t, *m};
  // BoxNumber lets through values such as 0 or a guarantee above the drawn count, so limits that
  // depend on several fields together are left to this check.
  if (const std::string problem = wheel::RequestProblem(request_, highest_); !problem.empty()) {
    app().msgBox(" " + problem, tk::kOkOnly, "Help");
    return;
  }
  // The old result goes before the new search starts, so report_ never describes a wheel other
  // than the one last searched for.
  report_.reset();
  Summary.setCaption("");
  search_ = std::make_unique<wheel::WheelSearch>(request_, 1);
  // The clock, the budget and shownSize_ must be set before ShowProgress, which reads all three
  // along with search_.
  started_ = app().platform().steadyMilliseconds();
  budget_ = int64_t{*seconds} * 1000;
  // The first wheel is on the screen as soon as it is built, and every smaller one after it.
  shownSize_ = 0;
  ShowProgress();
  app().startIdleWork(this, [this] { return SearchSlice(); });
}

// Runs at least one batch per call, then goes on until the search ends, the slice is used up or
// the budget is spent. With a budget of 10000 ms, the first look at the clock at or past 10000
// finishes the search.
bool Lwheel::SearchSlice() {
  tk::Platform& platform = app().platform();
  const int64_t sliceStart = platform.steadyMilliseconds();
  bool more = true;
  int64_t now = sliceStart;
  do {
    more = search_->run(kStepsPerLook);
    now = platform.steadyMilliseconds();
  } while (more && now - sliceStart < kSliceMilliseconds && now - started_ < budget_);
  if (!more || now - started_ >= budget_) {
    FinishSearch(false);
    return false;
  }
  ShowProgress();
  return true;
}

void Lwheel::ShowProgress() {
  const int64_t used = std::max<int64_t>(0, app().platform().steadyMilliseconds() - started_);
  // After 2500 of 10000 ms, 2500 * 40 / 10000 fills 10 cells and leaves 30 light. The cap at
  // kBarWidth keeps the unsigned subtraction below from wrapping when time runs over.
  const auto filled = static_cast<size_t>(
      std::min<int64_t>(kBarWidth, used * kBarWidth / std::max<int64_t>(budget_, 1)));
  ProgBar.setCaption(std::string(filled, '\xDB') + std::string(kBarWidth - filled, '\xB0'));
  if (!search_->built()) {
    ProgText.setCaption(" " + Seconds(used) +
                        ", first wheel: " + wheel::Grouped(search_->uncovered()) + " cases left");
    return;
  }
  ProgText.setCaption(" " + Seconds(used) + ", best " + wheel::Grouped(search_->best().size()) +
                      " tickets; Esc stops");
  // Refilling the list on every slice would be wasted work, so it happens only when the size of
  // the best wheel changes.
  if (search_->best().size() != shownSize_) {
    shownSize_ = search_->best().size();
    ShowTickets(search_->bestTickets());
  }
}

void Lwheel::ShowTickets(const std::vector<std::vector<int>>& tickets) {
  Tickets.clear();
  for (size_t i = 0; i < tickets.size(); ++i) Tickets.addItem(TicketLine(i, tickets[i]));
}

// Needs a live search_. The flag changes only the wording of the closing line; the wheel is
// completed and reported the same way in both cases.
void Lwheel::FinishSearch(bool stopped) {
  // Comes first because SearchSlice dereferences search_, which is released below.
  app().stopIdleWork(this);
  const int64_t used = std::max<int64_t>(0, app().platform().steadyMilliseconds() - started_);
  // Stopped while the first wheel was still being built: its rest at random, at once.
  search_->build(true);
  // The tickets are taken out before the search is destroyed; from the reset on, generating() is
  // false.
  std::vector<std::vector<int>> tickets = search_->bestTickets();
  search_.reset();
  try {
    report_ = wheel::MakeReport(request_, highest_, std::move(tickets), price_);
  } catch (const std::exception&) {
    // Without a report, HaveWheel refuses to print or save, and the shared lastWheel keeps its
    // earlier content.
    report_.reset();
    app().msgBox(" Cannot complete the wheel.", tk::kOkOnly, "Help");
    return;
  }
  ShowTickets(report_->tickets);
  ProgBar.setCaption(std::string(kBarWidth, '\xDB'));
  ProgText.setCaption(std::string(stopped ? " Stopped" : " Done") + " after " + Seconds(used) +
                      ": " + wheel::Grouped(report_->tickets.size()) + " tickets");
  std::string text;
  for (const std::string& line : wheel::SummaryLines(*report_)) {
    text += (text.empty() ? "" : "\r\n") + line;
  }
  Summary.setCaption(text);
  // Only a proved wheel is handed to the entry checker and the player's tickets.
  if (report_->proof.proved) {
    // Replaces the earlier wheel as a whole. An unproved one leaves it untouched, though its
    // report can still be shown, printed and saved.
    shared_.lastWheel.clear();
    for (const auto& ticket : report_->tickets) {
      shared_.lastWheel.emplace_back(ticket.begin(), ticket.end());
    }
  }
}

void Lwheel::FromPick_Click() {
  if (shared_.lastPicks.empty()) {
    app().msgBox(" No entries from Dori-v-Odevir yet. Click Calculate there first.", tk::kOkOnly,
                 "Help");
    return;
  }
  // The set merges the entries, dropping repeats and sorting: 1 5 9 and 5 7 9 become the pool 1 5
  // 7 9.
  std::set<int> numbers;
  for (const auto& entry : shared_.lastPicks) numbers.insert(entry.begin(), entry.end());
  PoolBox.setText(PoolText(std::vector<int>(numbers.begin(), numbers.end())));
}

void Lwheel::FromTop_Click() {
  LotteryDatabase& db = shared_.database;
  if (db.recordCount == 0) {
    app().msgBox(" No records in database", tk::kOkOnly, "Help");
    return;
  }
  // Set before RankNumbers, which receives this state; the mode stays changed in the shared state
  // afterwards.
  shared_.state.navigationMode = 1;
  RankNumbers(db, shared_.state);
  const BlockRange block = RankBlock(SelectionMode::TopThird, db.highestNumber);
  std::vector<int> numbers;
  // Both ends of the block are ranks and inclusive. The numbers come out in rank order, hence the
  // sort before they are shown.
  for (int at = block.first; at <= block.last; ++at) {
    numbers.push_back(db.rankedNumbers[static_cast<size_t>(at)].number);
  }
  std::sort(numbers.begin(), numbers.end());
  PoolBox.setText(PoolText(numbers));
}

// Shows the message itself, so callers just return on false.
bool Lwheel::HaveWheel() {
  if (report_) return true;
  app().msgBox(kNoWheel, tk::kOkOnly, "Help");
  return false;
}

void Lwheel::PrintWheel_Click() {
  if (generating() || !HaveWheel()) return;
  if (app().msgBox("Continue with Printout.", tk::kYesNo, "Printer") != tk::kAnswerYes) return;
  const int perPage = shared_.state.linesPerPage;
  try {
    tk::Printer& printer = app().printer();
    std::vector<std::string> lines = {"", "", "    Numira wheel", "    ____________", ""};
    for (const std::string& line : wheel::SummaryLines(*report_)) lines.push_back("   " + line);
    lines.emplace_back();
    for (size_t i = 0; i < report_->tickets.size(); ++i) {
      lines.push_back(TicketLine(i, report_->tickets[i]));
    }
    int onPage = 0;
    for (const std::string& line : lines) {
      if (perPage > 0 && onPage >= perPage) {
        printer.newPage();
        onPage = 0;
      }
      printer.printLine(line);
      ++onPage;
    }
    EndPrintout(app());
  } catch (const std::exception&) {
    ShowPrinterNotReady(app());
  }
}

void Lwheel::SaveWheel_Click() {
  if (generating() || !HaveWheel()) return;
  const std::string name = Trimmed(FileBox.text());
  // Five characters demand at least one before the extension, and keep the subtraction in substr
  // from wrapping. Case is ignored.
  if (name.size() < 5 || tk::upperCase(name.substr(name.size() - 4)) != ".CSV") {
    app().msgBox(" Save as: a file name ending in .csv, such as WHEEL.CSV", tk::kOkOnly, "Help");
    FileBox.setFocus();
    return;
  }
  tk::FileSystem& files = app().platform().fileSystem();
  // The existence check is inside the try as well, so a file error at either step ends in a
  // message with the file name.
  try {
    if (files.exists(name) &&
        app().msgBox(" " + name + " exists. Replace it?", tk::kYesNo, "Save") != tk::kAnswerYes) {
      return;
    }
    files.writeFileAtomically(name, wheel::TicketsCsv(*report_));
    ProgText.setCaption(" Saved " + wheel::Grouped(report_->tickets.size()) + " tickets to " +
                        name);
  } catch (const std::exception& e) {
    app().msgBox(" " + name + ": " + e.what(), tk::kOkOnly, "Help");
  }
}

void Lwheel::ExitWheel_Click() {
  // The callback is withdrawn before the search it uses is released, and both happen before the
  // form unloads. A running search is dropped without a report.
  app().stopIdleWork(this);
  search_.reset();
  unload();
}

}  // namespace numira
