/*
 * Runs the number picker: it reads three setting boxes and a range option, has SelectNumbers fill
 * the pick table, and shows the entries after a short light animation. The boxes are only tidied
 * when they lose the focus; Calculate is what reads them into the shared settings, with each value
 * forced into its range. The finished text stays in textBuffers[2], which the printout uses, and
 * the numbers themselves are copied to lastPicks. The three boxes share one entryStarted flag,
 * which tells whether typing has begun in the current box.
 */
#include "picker/lottery.h"

#include <algorithm>
#include <exception>

#include "core/shared_routines.h"
#include "picker/pick_texts.h"
#include "picker/select_numbers.h"
#include "toolkit/forms/application.h"
#include "toolkit/text/number_format.h"

namespace numira {
namespace {

constexpr int kLightCycles = 4;
constexpr int kFrameMilliseconds = 40;  // 24 frames: about a second

// The hourglass while Calculate works; the default pointer again on every way out.
class BusyPointer {
 public:
  explicit BusyPointer(tk::Application& app) : app_(app) { app_.setMousePointer(11); }
  ~BusyPointer() { app_.setMousePointer(0); }
  // Not copyable, because a copy's destructor would bring the default pointer back while the work
  // is still going on.
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  tk::Application& app_;
};

// A number in a setting box: plain digits right-justified in 3 characters.
std::string BoxText(int value) {
  return RightJustify(std::to_string(value), 3);
}

// The digits of a setting box without blanks and leading zeros. The boxes take only digits,
// so this is the box's value written out, exactly however many digits were typed.
std::string PlainDigits(const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    // Only leading zeros go: 007 becomes 7, but 105 keeps its zero because a digit has been stored
    // by then. A box of nothing but zeros gives an empty text.
    if (digits.empty() && c == '0') continue;
    digits.push_back(c);
  }
  return digits;
}

bool IsDatabaseMode(SelectionMode mode) {
  return mode == SelectionMode::TopThird || mode == SelectionMode::MiddleThird ||
         mode == SelectionMode::BottomThird;
}

std::string HelpText() {
  static constexpr const char* kLines[] = {
      "Pre-programmed on startup for the 6/49 lottery. If a database is loaded, its settings "
      "will take effect.",
      "Tailor to any lottery by changing numbers in the first two yellow boxes.",
      "Click first box, type in number of picks, in second box the highest number allowed in "
      "the draw. In the third box the number of entries.",
      "With Complete Lottery Range option checked, click 'Calculate' for results.",
      "Random picks can be made from a Database with winning sets. Example 6/49:",
      "Top third of database option checked, randomly picks 6 numbers from top 16",
      "Middle third of database option checked, picks 6 from 16. Range 17 - 39.",
      "Bottom third of database option checked, picks 6 from 17. Range 33 - 49.",
      "If all numbers 1 to 49 not represented 'Not enough data' message results.",
      "Click 'To Printer' for a printout of the sets.",
  };
  std::string text = "                       How to use Dori-v-Odevir\r\n\r\n";
  for (const char* line : kLines) {
    text += line;
    text += "\r\n\r\n";
  }
  text += "                             End";
  return text;
}

}  // namespace

Lottery::Lottery(tk::Application& app, SharedState& shared)
    : tk::Form(app, "Lottery", "Dori-v-Odevir",
               tk::Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 9, .fore = 0}),
      shared_(shared) {
  // The selection as designed, before any handler is wired: Load's choice of Option1 changes it.
  Option4.setValue(true);

  // Enter leads from the picks to the highest number, then to the number of entries and on to the
  // Calculate button.
  InColNum.onKeyPress = [this](int16_t& k) { InputBox_KeyPress(InColNum, InHighNum, k); };
  InHighNum.onKeyPress = [this](int16_t& k) { InputBox_KeyPress(InHighNum, inNumRows, k); };
  inNumRows.onKeyPress = [this](int16_t& k) { InputBox_KeyPress(inNumRows, CalcRandNo, k); };
  // The setting is read when the focus leaves, not when the handler is wired, so a refused entry
  // is replaced by the value in force at that moment.
  InColNum.onLostFocus = [this] { InputBox_LostFocus(InColNum, shared_.picker.picksPerEntry); };
  InHighNum.onLostFocus = [this] { InputBox_LostFocus(InHighNum, shared_.picker.highestPick); };
  inNumRows.onLostFocus = [this] { InputBox_LostFocus(inNumRows, shared_.picker.entryCount); };
  Option1.onClick = [this] { Option1_Click(); };
  Option2.onClick = [this] { DatabaseOption_Click(SelectionMode::TopThird); };
  Option3.onClick = [this] { DatabaseOption_Click(SelectionMode::MiddleThird); };
  Option4.onClick = [this] { DatabaseOption_Click(SelectionMode::BottomThird); };
  Picture4.onClick = [this] { Picture4_Click(); };
  CalcRandNo.onClick = [this] { CalcRandNo_Click(); };
  ClearAll.onClick = [this] { ClearAll_Click(); };
  Exit1.onClick = [this] { Exit1_Click(); };
  Helpbut.onClick = [this] { Helpbut_Click(); };
  Printer1.onClick = [this] { Printer1_Click(); };
  HelpBox.onKeyPress = [](int16_t& k) { k = 0; };
}

// Run on load and on exit, so neither picks nor shared texts carry over from one showing of the
// form to the next.
void Lottery::ResetWorkTables() {
  for (auto& row : picks_) row.fill(0);
  pool_.fill(0);
  shared_.state.textBuffers.fill(std::string());
}

void Lottery::Form_Load() {
  ResetWorkTables();
  shared_.database.rankedNumbers.fill(RankRow{});
  shared_.picker.selectionMode = SelectionMode::None;
  SelectCompleteRange();
  const LotteryDatabase& db = shared_.database;
  if (db.recordCount > 0) {
    LotoName.setCaption(db.lotteryTitle);
    // Taken from the database without a limit, which is why the width and the header below each
    // clamp it for themselves.
    shared_.picker.picksPerEntry = db.picksPerDraw;
    InColNum.setText(tk::signedNumberText(db.picksPerDraw));
    InHighNum.setText(tk::signedNumberText(db.highestNumber));
  } else {
    shared_.picker.picksPerEntry = 6;
  }
  SetResultsWidth(shared_.picker.picksPerEntry);
  Header.setCaption(BuildHeaderText(std::clamp<int>(shared_.picker.picksPerEntry, 0, kMaxPicks)));
  SetLights(0);
}

void Lottery::SelectCompleteRange() {
  Option1.setValue(true);
  // Picture4's click changes the mode while Option1 stays selected; then setValue runs nothing.
  shared_.picker.selectionMode = SelectionMode::CompleteRange;
}

// Four cells for each pick and two more: 6 picks make both controls 26 cells wide.
void Lottery::SetResultsWidth(int picksPerEntry) {
  // A loaded file may claim any number of picks; the results area stays within the form.
  const int width = 4 * std::clamp(picksPerEntry, 1, static_cast<int>(kMaxPicks)) + 2;
  TextBox.setWidth(width);
  Header.setWidth(width);
}

void Lottery::SetLights(int shift) {
  // Each step of shift moves the colours on by one light: with shift 1, light 1 takes colour 0 and
  // light 0 takes colour 5. Adding 6 keeps the index from going negative for the shifts 0 to 5 in
  // use.
  for (int i = 0; i < 6; ++i) lights_[i]->setBackColor(kLightColours[(i - shift + 6) % 6]);
}

void Lottery::InputBox_KeyPress(tk::TextBox& box, tk::Control& next, int16_t& keyCode) {
  if (keyCode == 13) {
    // Zeroed so that Enter only moves the focus and is not handled as input to the box.
    keyCode = 0;
    next.setFocus();
    return;
  }
  KeyFilter(keyCode, app());
  // The first keystroke after the box got the focus replaces its old content.
  if (shared_.state.entryStarted == 0) {
    box.setText("");
    shared_.state.entryStarted = 1;
  }
}

// Tidies a box that is being left, without storing its value in the settings. An entry below 1 is
// replaced by the setting in force, and clearing the flag there makes the second step skip the
// restored text. A box nobody typed in keeps its text as it is.
void Lottery::InputBox_LostFocus(tk::TextBox& box, int16_t setting) {
  AppState& st = shared_.state;
  if (tk::numericValue(box.text()) < 1) {
    app().msgBox(" Cannot use 0", tk::kOkOnly, "Help");
    box.setText(RightJustify(tk::formatNumber(setting, "###"), 3));
    st.entryStarted = 0;
  }
  if (st.entryStarted == 1) {
    box.setText(RightJustify(PlainDigits(box.text()), 3));
    st.entryStarted = 0;
  }
  // The entries on screen may no longer belong to the settings in the boxes, so they are taken
  // away.
  Header.setCaption("");
  TextBox.setText("");
}

void Lottery::Option1_Click() {
  shared_.picker.selectionMode = SelectionMode::CompleteRange;
}

// Returns true when there are no records, after telling the user and moving the selection back to
// the complete range; the caller must then leave the mode alone.
bool Lottery::RefuseWithoutDatabase() {
  if (shared_.database.recordCount > 0) return false;
  app().msgBox("No Database", tk::kOkOnly, "Help");
  SelectCompleteRange();
  return true;
}

void Lottery::DatabaseOption_Click(SelectionMode mode) {
  if (RefuseWithoutDatabase()) {
    Option1.setFocus();
    return;
  }
  shared_.picker.selectionMode = mode;
}

void Lottery::Picture4_Click() {
  if (RefuseWithoutDatabase()) return;
  shared_.picker.selectionMode = SelectionMode::BottomThird;
}

// Reads a box as a whole number between low and high, and writes the limit back into the box when
// the value falls outside it. With limits 1 and 6, an entry of 9 returns 6 and the box shows 6 as
// well, so the user sees what was really used.
int16_t Lottery::ReadSetting(tk::TextBox& box, int low, int high) {
  const int16_t value = tk::roundToInt16(tk::numericValue(box.text()));
  if (value > high) {
    box.setText(BoxText(high));
    return static_cast<int16_t>(high);
  }
  if (value < low) {
    box.setText(BoxText(low));
    return static_cast<int16_t>(low);
  }
  return value;
}

// Carries out one calculation from the boxes to the displayed entries. Old picks and texts are
// cleared first, so a run that fails or stops early leaves no earlier entries to be printed.
void Lottery::CalcRandNo_Click() {
  const BusyPointer busy(app());
  AppState& st = shared_.state;
  PickerSettings& settings = shared_.picker;
  st.textBuffers.fill(std::string());
  for (auto& row : picks_) row.fill(0);
  // With the flag down, the next keystroke in a box replaces its content instead of adding to it.
  st.entryStarted = 0;
  TextBox.setText("");
  if (Helpbut.caption() == "Close &Help") {
    Helpbut.setCaption("&Help");
    HelpBox.setVisible(false);
  }
  try {
    // In a database mode the loaded figures overrule what was typed. They go through the boxes, so
    // they are shown and meet the same limits as typed values.
    if (IsDatabaseMode(settings.selectionMode)) {
      InColNum.setText(BoxText(shared_.database.picksPerDraw));
      InHighNum.setText(BoxText(shared_.database.highestNumber));
    }
    settings.highestPick = ReadSetting(InHighNum, 1, kMaxNumber);
    settings.picksPerEntry = ReadSetting(InColNum, 1, kMaxPicks);
    // Must follow the reading of the picks, since the width is worked out from the limited value.
    SetResultsWidth(settings.picksPerEntry);
    settings.entryCount = ReadSetting(inNumRows, 1, 6);

    // The selection reaches the clock and the message box through these two callbacks, so it needs
    // no access to the form.
    const SelectionServices services{
        [this] { return app().platform().hundredthsSinceMidnight(); },
        [this](const std::string& text) { app().msgBox(text, tk::kOkOnly, "Help"); }};
    const SelectionResult result = SelectNumbers(shared_, services, picks_, pool_);
    if (result.selectionFailed == 1) {
      // A failed selection falls back to the complete range, which needs no database, and the
      // results area stays empty.
      SelectCompleteRange();
      return;
    }
    Header.setCaption(result.headerText);
    // Stored before the lights play but shown only after them, so the entries appear at the end of
    // the animation.
    st.textBuffers[2] = BuildEntriesText(picks_, settings.entryCount, settings.picksPerEntry);
    KeepEntries();
    PlayLights();
    SetLights(0);
    Text1.setText("");
    Header.setCaption(st.textBuffers[1]);
    TextBox.setText(st.textBuffers[2]);
  } catch (const std::exception&) {
    app().msgBox(" Unknown error in Calculation.", tk::kOkOnly, "Help");
  }
}

// Copies the entries from the pick table, which counts rows and columns from 1, into lists that
// count from 0: with 6 picks, columns 1 to 6 of row 1 become items 0 to 5 of the first list. It
// relies on the limits that ReadSetting put on both counts.
void Lottery::KeepEntries() {
  PickedEntries& kept = shared_.lastPicks;
  kept.assign(static_cast<size_t>(shared_.picker.entryCount), {});
  for (size_t e = 0; e < kept.size(); ++e) {
    const auto& row = picks_[e + 1];
    kept[e].assign(row.begin() + 1, row.begin() + 1 + shared_.picker.picksPerEntry);
  }
}

// Takes 4 cycles of 6 frames at 40 ms, 960 ms in pauses. The caption changes halfway through each
// cycle, and the last frame leaves the colours shifted by 5, so the caller sets them back to 0.
void Lottery::PlayLights() {
  for (int cycle = 0; cycle < kLightCycles; ++cycle) {
    for (int frame = 0; frame < 6; ++frame) {
      if (frame == 0) Text1.setText("Shuffling");
      if (frame == 3) Text1.setText(" Picking");
      SetLights(frame);
      app().pause(kFrameMilliseconds);
    }
  }
}

void Lottery::ClearAll_Click() {
  TextBox.setText("");
  // Emptying the stored text as well makes Printer1_Click refuse until there are new entries.
  shared_.state.textBuffers[2] = "";
}

void Lottery::Exit1_Click() {
  ResetWorkTables();
  unload();
  shared_.state.navigationMode = 0;
}

void Lottery::Helpbut_Click() {
  // The caption doubles as the open or closed state, and CalcRandNo_Click compares it too, so a
  // change of wording must be made in both methods.
  if (Helpbut.caption() != "&Help") {
    Helpbut.setCaption("&Help");
    HelpBox.setVisible(false);
    return;
  }
  Helpbut.setCaption("Close &Help");
  HelpBox.setVisible(true);
  HelpBox.setText(HelpText());
}

void Lottery::Printer1_Click() {
  // Prints the stored text and not the content of the results box, so this buffer decides whether
  // there is anything to print.
  const std::string& entries = shared_.state.textBuffers[2];
  if (entries.empty()) {
    app().msgBox("No numbers to print. Click Calculate.", tk::kOkOnly, "Help");
    return;
  }
  if (app().msgBox("Continue with Printout.", tk::kYesNo, "Printer") != tk::kAnswerYes) return;
  try {
    // Fetched inside the try block, so that a failure to get the printer is reported in the same
    // way as one while printing.
    tk::Printer& printer = app().printer();
    for (int i = 0; i < 3; ++i) printer.printLine();
    printer.printLine("  Dori-v-Odevir selection");
    printer.printLine("  _______________________");
    printer.printLine();
    printer.printLine(entries);
    EndPrintout(app());
  } catch (const std::exception&) {
    ShowPrinterNotReady(app());
  }
}

}  // namespace numira
