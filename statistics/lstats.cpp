/*
 * Loads the draw history once, computes the count, pattern and audit figures from it, and lays
 * them out on five pages of one form. While the audit is pending, an idle task simulates fair
 * histories slice by slice, writes the figures so far into audit_ and redraws the texts through
 * ShowAudit; the finished audit goes to a cache that outlives the form. The entry checker works
 * apart from that, turning typed, picked or wheel entries into checks_, which the printout reads.
 * Printing first runs the simulation to its end, and the idle work must be stopped before the form
 * goes away.
 */
#include "statistics/lstats.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "core/shared_routines.h"
#include "statistics/audit_texts.h"
#include "statistics/statistics_printout.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/printer.h"
#include "toolkit/text/dates.h"
#include "toolkit/text/number_format.h"
#include "toolkit/text/text_layout.h"

namespace numira {

namespace {

constexpr const char* kFailure = "Cannot complete Statistics.";
constexpr const char* kByCount = "&Sort by Count";
constexpr const char* kByNumber = "&Sort by Number";

// The audit of the last database whose fair histories were simulated to the end, so that the
// form, opened again on the same draws, shows its figures at once.
struct SimulatedAudit {
  uint64_t key = 0;
  Audit audit;
};
// The static is built on the first call and outlives each form; Simulation_Slice fills it and
// Form_Load reads it.
SimulatedAudit& AuditCache() {
  static SimulatedAudit cache;
  return cache;
}

// The draws the audit reads, as one number (FNV-1a over the shape and every draw).
uint64_t KeyOf(const DrawHistory& history) {
  uint64_t key = 14695981039346656037ull;
  const auto mix = [&](uint64_t value) {
    // Takes the value's eight bytes from the lowest up, each XORed in before the multiplication,
    // so the order of the mixed values matters too.
    for (int i = 0; i < 8; ++i, value >>= 8) key = (key ^ (value & 0xFF)) * 1099511628211ull;
  };
  mix(static_cast<uint64_t>(history.shape.draws));
  // Both counts in one value: 6 of 49 gives 6 * 256 + 49 = 1585.
  mix(static_cast<uint64_t>(history.shape.picks) << 8 |
      static_cast<uint64_t>(history.shape.highest));
  // The complement keeps an irregular draw apart from a regular one with the same mask.
  for (const DrawNumbers& d : history.draws) mix(d.regular ? d.mask : ~d.mask);
  return key | 1;  // never 0, the empty cache's key
}

// An audit whose every test is left out because it could not be computed.
Audit UnavailableAudit(const LotteryShape& shape) {
  // An empty history yields the list of tests without touching the draws that failed; the real
  // shape is then put back for the texts.
  Audit audit = ComputeAudit(DrawHistory{});
  audit.shape = shape;
  for (AuditTest& t : audit.tests) t.leftOutBecause = "the audit could not be computed";
  return audit;
}

// A few of the machine's processors: the screen stays quick while fair histories are simulated.
int SimulationThreads() {
  // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 16
  // processors become 4.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

// {3, 14, 27} becomes "3 14 27", which FromWheel_Click hands to ParseEntry; an empty entry gives
// an empty text.
std::string EntryText(const std::vector<int16_t>& numbers) {
  std::string text;
  for (const int16_t v : numbers) {
    if (!text.empty()) text += ' ';
    text += tk::formatNumber(v, "0");
  }
  return text;
}

}  // namespace

std::string Lstats::RightJustifiedIndex(int i) {
  return RightJustify(tk::formatNumber(i + 1, "0"), 3);
}

Lstats::Lstats(tk::Application& app, SharedState& shared)
    : tk::Form(app, "Lstats", " Statistics against chance",
               tk::Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 9, .fore = 0}),
      shared_(shared) {
  PageFair.onClick = [this] { PageOption_Click(kFairness); };
  PageNums.onClick = [this] { PageOption_Click(kNumbers); };
  PagePatt.onClick = [this] { PageOption_Click(kPatterns); };
  PageEntr.onClick = [this] { PageOption_Click(kEntries); };
  PageAudi.onClick = [this] { PageOption_Click(kAudit); };
  AuditList.onClick = [this] { AuditList_Click(); };
  SortNums.onClick = [this] { SortNums_Click(); };
  CheckEnt.onClick = [this] { CheckEnt_Click(); };
  FromPick.onClick = [this] { FromPick_Click(); };
  FromWheel.onClick = [this] { FromWheel_Click(); };
  ClearEnt.onClick = [this] { ClearEnt_Click(); };
  PrintStats.onClick = [this] { PrintStats_Click(); };
  ExitStats.onClick = [this] { ExitStats_Click(); };
  for (int i = 0; i < EntryBox.size(); ++i) {
    EntryBox[i].onKeyPress = [this](int16_t& k) { EntryBox_KeyPress(k); };
  }
  // Every key press in the results is zeroed, so their text can't be typed over.
  Results.onKeyPress = [this](int16_t& k) { DiscardKey(k); };
  cancelButton = &ExitStats;
}

// The idle callback captures this, so it must not outlive the form.
Lstats::~Lstats() {
  app().stopIdleWork(this);
}

void Lstats::Form_Load() {
  // On screen before the figures, so that a failure's message stands over the form.
  show();
  const LotteryDatabase& db = shared_.database;
  ShapeLbl.setCaption(ShapeLine(ShapeOf(db), LabelOf(db)));
  try {
    // The draws are read once, for every figure of the form.
    const DrawHistory history = HistoryOf(db);
    counts_ = ComputeCountStatistics(history);
    patterns_ = ComputePatternStatistics(history);
    historyKey_ = KeyOf(history);
    // A hit leaves simulator_ null, which the rest of the form takes as progress 1.
    if (const SimulatedAudit& cached = AuditCache(); cached.key == historyKey_) {
      audit_ = cached.audit;
    } else {
      try {
        audit_ = ComputeAudit(history);
      } catch (const std::exception&) {
        // The other figures stand on their own: the audit's tests say why they are missing.
        audit_ = UnavailableAudit(history.shape);
      }
      if (audit_.verdict.pending) {
        // simulator_ has to exist before the idle work starts: a slice that finds none returns
        // false.
        simulator_ = std::make_unique<AuditSimulator>(audit_);
        app().startIdleWork(this, [this] { return Simulation_Slice(); });
      }
    }
    NumHdr.setCaption(NumbersHeader());
    FillNumberList();
    AuditHdr.setCaption(AuditHeader());
    ShowAudit();
    AuditList.setListIndex(0);
  } catch (const std::exception&) {
    // The failure may come after the idle work was started, so that stops before its simulator is
    // destroyed.
    app().stopIdleWork(this);
    simulator_.reset();
    app().msgBox(kFailure, tk::kOkOnly, caption());
  }
  // Outside the try block, so that a page is chosen and focused after a failure too.
  PageFair.setValue(true);
  PageFair.setFocus();
}

void Lstats::ShowAudit() {
  const double progress = simulator_ ? simulator_->progress() : 1.0;
  FairText.setCaption(tk::joinLines(FairnessLines(counts_, audit_, progress)));
  std::string verdict = VerdictText(counts_, audit_);
  if (const std::string power = PowerText(audit_);
      !power.empty() && counts_.verdict != Verdict::TooFewDraws) {
    verdict += "\r\n" + power;
  }
  VerdictLbl.setCaption(verdict);
  FairNote.setCaption(tk::joinLines(FairnessNotes(counts_)));
  NumNote.setCaption(tk::joinLines(AbsenceLines(audit_, progress)));
  PattText.setCaption(tk::joinLines(PatternLines(patterns_, audit_)));
  // The list keeps the player's place while its lines change.
  const int chosen = AuditList.listIndex();
  const int top = AuditList.topIndex();
  AuditList.clear();
  for (const std::string& line : AuditTestLines(audit_, progress)) AuditList.addItem(line);
  AuditList.setTopIndex(top);
  if (chosen >= 0) AuditList.setListIndex(chosen);
  // The chosen test's detail depends on the same figures, so it is written again with the new
  // ones.
  AuditList_Click();
  AuditVerd.setCaption(tk::joinLines(AuditVerdictLines(audit_, progress)));
}

void Lstats::AuditList_Click() {
  // The row doubles as the index into audit_.tests; without a valid choice the note is emptied.
  const int i = AuditList.listIndex();
  if (i < 0 || i >= static_cast<int>(audit_.tests.size())) {
    AuditNote.setCaption("");
    return;
  }
  const double progress = simulator_ ? simulator_->progress() : 1.0;
  AuditNote.setCaption(
      tk::joinLines(AuditTestDetail(audit_.tests[static_cast<size_t>(i)], progress)));
}

// One step of the simulation, run from the idle work or from FinishSimulation's loop; the result
// tells whether histories remain.
bool Lstats::Simulation_Slice() {
  if (!simulator_) return false;
  const int threads = SimulationThreads();
  // The step grows with the threads: four of them advance by 4 * kBlock in one slice.
  simulator_->step(AuditSimulator::kBlock * threads, threads);
  simulator_->apply(audit_);
  if (simulator_->done()) {
    // Only a finished audit is cached, so a form closed halfway starts its simulation anew next
    // time. The simulator goes before ShowAudit, which then reads progress as 1.
    AuditCache() = SimulatedAudit{historyKey_, audit_};
    simulator_.reset();
  }
  ShowAudit();
  return simulator_ != nullptr;
}

void Lstats::FinishSimulation() {
  if (!simulator_) return;
  // The idle work stops first, so the loop below is the only caller of Simulation_Slice.
  app().stopIdleWork(this);
  while (Simulation_Slice()) {
  }
}

bool Lstats::Form_KeyDown(const tk::KeyEvent& ev) {
  // Left and Right step through the page buttons as Up and Down do; stepping past the checker's
  // page leaves the focus on its button, so that the arrows go on.
  const bool arrow = ev.key == tk::Key::Left || ev.key == tk::Key::Right || ev.key == tk::Key::Up ||
                     ev.key == tk::Key::Down;
  tk::Control* focused = activeControl();
  const bool onPageButton = focused == &PageFair || focused == &PageNums || focused == &PagePatt ||
                            focused == &PageAudi || focused == &PageEntr;
  if (!arrow || !onPageButton) return false;
  tk::KeyEvent step = ev;
  if (ev.key == tk::Key::Left) step.key = tk::Key::Up;
  if (ev.key == tk::Key::Right) step.key = tk::Key::Down;
  // The step may choose the checker's page, and PageOption_Click reads this flag during that call
  // to leave the focus on the button.
  steppingPages_ = true;
  focused->handleKey(step);
  steppingPages_ = false;
  return true;
}

// Sets the visibility of each page's controls, so a control added to a page needs its line here.
// ShapeLbl, PrintStats and ExitStats are not touched and stay on all pages.
void Lstats::ShowPage(Page page) {
  // The page buttons are one tab stop, the chosen one: the page's controls are one Tab away.
  PageFair.setTabStop(page == kFairness);
  PageNums.setTabStop(page == kNumbers);
  PagePatt.setTabStop(page == kPatterns);
  PageAudi.setTabStop(page == kAudit);
  PageEntr.setTabStop(page == kEntries);

  const bool fairness = page == kFairness;
  FairText.setVisible(fairness);
  VerdictBox.setVisible(fairness);
  VerdictLbl.setVisible(fairness);
  FairNote.setVisible(fairness);

  NumHdr.setVisible(page == kNumbers);
  NumList.setVisible(page == kNumbers);
  NumNote.setVisible(page == kNumbers);
  // SortNums shares its screen columns with CheckEnt and FromPick, so they must never show
  // together.
  SortNums.setVisible(page == kNumbers);

  PattText.setVisible(page == kPatterns);

  AuditHdr.setVisible(page == kAudit);
  AuditList.setVisible(page == kAudit);
  AuditNote.setVisible(page == kAudit);
  AuditVerd.setVisible(page == kAudit);

  const bool entries = page == kEntries;
  EntryHint.setVisible(entries);
  for (int i = 0; i < EntryBox.size(); ++i) {
    EntryNo[i].setVisible(entries);
    EntryBox[i].setVisible(entries);
  }
  Results.setVisible(entries);
  OddsLine.setVisible(entries);
  CheckEnt.setVisible(entries);
  FromPick.setVisible(entries);
  FromWheel.setVisible(entries);
  ClearEnt.setVisible(entries);
}

void Lstats::PageOption_Click(Page page) {
  ShowPage(page);
  // Chosen by the player, the checker's page is for typing: the first box takes the focus.
  if (page == kEntries && PageEntr.hasFocus() && !steppingPages_) EntryBox[0].setFocus();
}

void Lstats::FillNumberList() {
  NumList.clear();
  for (const std::string& line : NumberLines(counts_, order_)) NumList.addItem(line);
}

void Lstats::SortNums_Click() {
  const bool toCount = order_ == NumberOrder::ByNumber;
  order_ = toCount ? NumberOrder::ByCount : NumberOrder::ByNumber;
  // The caption names the order that the next click brings, not the one shown.
  SortNums.setCaption(toCount ? kByNumber : kByCount);
  FillNumberList();
}

void Lstats::EntryBox_KeyPress(int16_t& keyCode) {
  // Zeroing the code swallows the key: Enter runs the check instead of reaching the box.
  if (keyCode == 13) {
    keyCode = 0;
    CheckEnt_Click();
    return;
  }
  const bool passes = keyCode == 8 || keyCode == 127 || keyCode == ' ' || keyCode == ',' ||
                      (keyCode >= '0' && keyCode <= '9');
  if (!passes) {
    keyCode = 0;
    app().beep();
  }
}

void Lstats::DiscardKey(int16_t& keyCode) {
  keyCode = 0;
}

// Parses every box before checking anything: the first bad one gets a message and the focus, and
// checks_ keeps the previous results.
void Lstats::CheckEnt_Click() {
  const LotteryDatabase& db = shared_.database;
  if (!counts_.shape.valid) {
    app().msgBox(VerdictText(counts_, audit_), tk::kOkOnly, "Help");
    return;
  }
  std::vector<std::vector<int>> entries;
  std::vector<int> boxes;  // each entry's box, as the player numbers them
  for (int i = 0; i < EntryBox.size(); ++i) {
    const ParsedEntry parsed = ParseEntry(EntryBox[i].text(), counts_.shape.highest);
    if (!parsed.error.empty()) {
      app().msgBox(" Entry " + tk::formatNumber(i + 1, "0") + ": " + parsed.error, tk::kOkOnly,
                   "Help");
      EntryBox[i].setFocus();
      return;
    }
    // Blank boxes are skipped, so the positions shift: with boxes 1 and 3 filled, entries 0 and 1
    // get the numbers 1 and 3.
    if (!parsed.numbers.empty()) {
      entries.push_back(parsed.numbers);
      boxes.push_back(i + 1);
    }
  }
  if (entries.empty()) {
    app().msgBox(" No entry to check. Type one, or take the picker's with From Picker.",
                 tk::kOkOnly, "Help");
    EntryBox[0].setFocus();
    return;
  }
  try {
    checks_ = CheckEntries(db, entries);
    for (size_t j = 0; j < checks_.size(); ++j) checks_[j].entryNumber = boxes[j];
    Results.setText(tk::joinLines(EntryLines(db, checks_)));
  } catch (const std::exception&) {
    app().msgBox(kFailure, tk::kOkOnly, caption());
  }
}

void Lstats::FromPick_Click() {
  const PickedEntries& picked = shared_.lastPicks;
  if (picked.empty()) {
    app().msgBox(" No entries from Dori-v-Odevir yet. Click Calculate there first.", tk::kOkOnly,
                 "Help");
    return;
  }
  for (int i = 0; i < EntryBox.size(); ++i) {
    const auto at = static_cast<size_t>(i);
    // Boxes beyond the picks are emptied so that no older entry is checked along; picks beyond the
    // last box are left out.
    EntryBox[i].setText(at < picked.size() ? EntryText(picked[at]) : "");
  }
  CheckEnt_Click();
}

// Checks the whole wheel, not just the tickets that fit the boxes. Every ticket is parsed before a
// box changes, so one that ParseEntry rejects leaves the form as it was.
void Lstats::FromWheel_Click() {
  const PickedEntries& wheel = shared_.lastWheel;
  if (wheel.empty()) {
    app().msgBox(" No wheel yet. Click Generate in Wheels first.", tk::kOkOnly, "Help");
    return;
  }
  if (!counts_.shape.valid) {
    app().msgBox(VerdictText(counts_, audit_), tk::kOkOnly, "Help");
    return;
  }
  std::vector<std::vector<int>> entries;
  for (size_t i = 0; i < wheel.size(); ++i) {
    // The wheel was made for a game the database may no longer hold: read each ticket as typed.
    const ParsedEntry parsed = ParseEntry(EntryText(wheel[i]), counts_.shape.highest);
    if (!parsed.error.empty()) {
      app().msgBox(
          " Ticket " + tk::formatNumber(static_cast<double>(i + 1), "0") + ": " + parsed.error,
          tk::kOkOnly, "Help");
      return;
    }
    entries.push_back(parsed.numbers);
  }
  for (int i = 0; i < EntryBox.size(); ++i) {
    const auto at = static_cast<size_t>(i);
    // A later click on Check reads these boxes only, so it covers just the first tickets of a
    // longer wheel.
    EntryBox[i].setText(at < wheel.size() ? EntryText(wheel[at]) : "");
  }
  try {
    checks_ = CheckEntries(shared_.database, entries);
    for (size_t j = 0; j < checks_.size(); ++j) checks_[j].entryNumber = static_cast<int>(j) + 1;
    Results.setText(tk::joinLines(EntryLines(shared_.database, checks_)));
  } catch (const std::exception&) {
    app().msgBox(kFailure, tk::kOkOnly, caption());
  }
}

void Lstats::ClearEnt_Click() {
  for (int i = 0; i < EntryBox.size(); ++i) EntryBox[i].setText("");
  Results.setText("");
  // Emptied too, since the printout takes its entry section from checks_.
  checks_.clear();
  EntryBox[0].setFocus();
}

void Lstats::PrintStats_Click() {
  if (app().msgBox("Continue with Printout.", tk::kYesNo, "Printer") != tk::kAnswerYes) return;
  try {
    // The printout holds the final figures: the fair histories still to simulate first.
    FinishSimulation();
    const LotteryDatabase& db = shared_.database;
    std::vector<ReportSection> report = StatisticsReport(LabelOf(db), counts_, patterns_, audit_);
    report.push_back(EntrySection(db, checks_));
    const std::string& pattern = shared_.state.dateFormat;
    const PrintoutHeading heading{
        shared_.state.currentFileName,
        tk::formatDate(app().platform().today(), pattern.empty() ? "MM-DD-YYYY" : pattern)};
    tk::Printer& printer = app().printer();
    bool first = true;
    for (const std::vector<std::string>& page :
         PrintoutPages(report, heading, shared_.state.linesPerPage)) {
      if (!first) printer.newPage();
      first = false;
      for (const std::string& line : page) printer.printLine(line);
    }
    EndPrintout(app());
  } catch (const std::exception&) {
    ShowPrinterNotReady(app());
  }
}

void Lstats::ExitStats_Click() {
  app().stopIdleWork(this);
  unload();
}

}  // namespace numira
