#include "statistics/lstats.h"

#include <exception>

#include "core/shared_routines.h"
#include "statistics/statistics_printout.h"
#include "toolkit/forms/application.h"
#include "toolkit/platform/printer.h"
#include "toolkit/text/dates.h"
#include "toolkit/text/number_format.h"

namespace numira {

namespace {

constexpr const char* kFailure = "Cannot complete Statistics.";
constexpr const char* kByCount = "&Sort by Count";
constexpr const char* kByNumber = "&Sort by Number";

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
  SortNums.onClick = [this] { SortNums_Click(); };
  CheckEnt.onClick = [this] { CheckEnt_Click(); };
  FromPick.onClick = [this] { FromPick_Click(); };
  ClearEnt.onClick = [this] { ClearEnt_Click(); };
  PrintStats.onClick = [this] { PrintStats_Click(); };
  ExitStats.onClick = [this] { ExitStats_Click(); };
  for (int i = 0; i < EntryBox.size(); ++i) {
    EntryBox[i].onKeyPress = [this](int16_t& k) { EntryBox_KeyPress(k); };
  }
  Results.onKeyPress = [this](int16_t& k) { DiscardKey(k); };
  cancelButton = &ExitStats;
}

void Lstats::Form_Load() {
  // On screen before the figures, so that a failure's message stands over the form.
  show();
  const LotteryDatabase& db = shared_.database;
  ShapeLbl.setCaption(ShapeLine(ShapeOf(db), LabelOf(db)));
  try {
    counts_ = ComputeCountStatistics(db);
    patterns_ = ComputePatternStatistics(db);
    FairText.setCaption(JoinLines(FairnessLines(counts_)));
    VerdictLbl.setCaption(VerdictText(counts_));
    FairNote.setCaption(JoinLines(FairnessNotes(counts_)));
    NumHdr.setCaption(NumbersHeader());
    FillNumberList();
    PattText.setCaption(JoinLines(PatternLines(patterns_)));
  } catch (const std::exception&) {
    app().msgBox(kFailure, tk::kOkOnly, caption());
  }
  PageFair.setValue(true);
  PageFair.setFocus();
}

bool Lstats::Form_KeyDown(const tk::KeyEvent& ev) {
  // Left and Right step through the page buttons as Up and Down do; stepping past the checker's
  // page leaves the focus on its button, so that the arrows go on.
  const bool arrow = ev.key == tk::Key::Left || ev.key == tk::Key::Right || ev.key == tk::Key::Up ||
                     ev.key == tk::Key::Down;
  tk::Control* focused = activeControl();
  const bool onPageButton =
      focused == &PageFair || focused == &PageNums || focused == &PagePatt || focused == &PageEntr;
  if (!arrow || !onPageButton) return false;
  tk::KeyEvent step = ev;
  if (ev.key == tk::Key::Left) step.key = tk::Key::Up;
  if (ev.key == tk::Key::Right) step.key = tk::Key::Down;
  steppingPages_ = true;
  focused->handleKey(step);
  steppingPages_ = false;
  return true;
}

void Lstats::ShowPage(Page page) {
  // The page buttons are one tab stop, the chosen one: the page's controls are one Tab away.
  PageFair.setTabStop(page == kFairness);
  PageNums.setTabStop(page == kNumbers);
  PagePatt.setTabStop(page == kPatterns);
  PageEntr.setTabStop(page == kEntries);

  const bool fairness = page == kFairness;
  FairText.setVisible(fairness);
  VerdictBox.setVisible(fairness);
  VerdictLbl.setVisible(fairness);
  FairNote.setVisible(fairness);

  NumHdr.setVisible(page == kNumbers);
  NumList.setVisible(page == kNumbers);
  SortNums.setVisible(page == kNumbers);

  PattText.setVisible(page == kPatterns);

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
  SortNums.setCaption(toCount ? kByNumber : kByCount);
  FillNumberList();
}

void Lstats::EntryBox_KeyPress(int16_t& keyCode) {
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

void Lstats::CheckEnt_Click() {
  const LotteryDatabase& db = shared_.database;
  if (!counts_.shape.valid) {
    app().msgBox(VerdictText(counts_), tk::kOkOnly, "Help");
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
    Results.setText(JoinLines(EntryLines(db, checks_)));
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
    EntryBox[i].setText(at < picked.size() ? EntryText(picked[at]) : "");
  }
  CheckEnt_Click();
}

void Lstats::ClearEnt_Click() {
  for (int i = 0; i < EntryBox.size(); ++i) EntryBox[i].setText("");
  Results.setText("");
  checks_.clear();
  EntryBox[0].setFocus();
}

void Lstats::PrintStats_Click() {
  if (app().msgBox("Continue with Printout.", tk::kYesNo, "Printer") != tk::kAnswerYes) return;
  try {
    const LotteryDatabase& db = shared_.database;
    std::vector<ReportSection> report = StatisticsReport(LabelOf(db), counts_, patterns_);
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
  unload();
}

}  // namespace numira
