/*
 * Runs the database editor: events of the controls change the shared database, and the record
 * list, grid and labels are then rebuilt from it. A typed draw passes DrawIsValid and StoreDraw on
 * its way to a new row or, during a correction, to the row at correctionIndex_. Rows and the
 * numbers within a record are counted from 1, while the entry boxes are counted from 0. Changes
 * are reported to shared_.history, with the old values saved before they are overwritten. Display
 * text is assembled in shared text buffers, which are cleared before each rebuild.
 */
#include "database/lbase.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/count_numbers.h"
#include "core/draw_news.h"
#include "core/shared_routines.h"
#include "core/ticket_storage.h"
#include "core/undo_keys.h"
#include "database/distribution_grid.h"
#include "database/editor_help_text.h"
#include "database/record_list.h"
#include "toolkit/forms/application.h"
#include "toolkit/text/dates.h"
#include "toolkit/text/number_format.h"

namespace numira {

namespace {

constexpr std::string_view kDesignTitle = "          Title";
// Help3But_Click compares the button's caption with this text to tell whether the panel is closed,
// so it must equal the caption the button is declared with.
constexpr std::string_view kHelpCaption = "&Help";

// The rounded value of a box's text; a value beyond the 16-bit range is held at its end.
int16_t BoxValue(std::string_view text) {
  // Clamping comes before the narrowing, so a huge entry stays huge: 99999 becomes 32767 and still
  // fails a check against a highest number of 49.
  return tk::roundToInt16(std::clamp(tk::numericValue(text), -32768.0, 32767.0));
}

// A value as the setting boxes and number boxes show it: "##" in 3 cells.
std::string ThreeCellText(double value) {
  // The value 6 comes out as two blanks and a 6, the same form as kDesignPicks.
  return RightJustify(tk::formatNumber(value, "##"), 3);
}

void ClearBuffers(AppState& state) {
  for (std::string& buffer : state.textBuffers) buffer.clear();
}

}  // namespace

Lbase::Lbase(tk::Application& app, SharedState& shared)
    : tk::Form(app, "Lbase", "Database",
               tk::Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 9, .fore = 0}),
      shared_(shared) {
  InFileName.onKeyPress = [this](int16_t& k) { InFileName_KeyPress(k); };
  InFileName.onLostFocus = [this] { InFileName_LostFocus(); };
  NumCol.onKeyPress = [this](int16_t& k) { SettingBox_KeyPress(NumCol, k); };
  // The current setting is passed by value when the focus leaves, so the handler still has it for
  // putting a refused entry back.
  NumCol.onLostFocus = [this] { SettingBox_LostFocus(NumCol, shared_.database.picksPerDraw); };
  HighNum.onKeyPress = [this](int16_t& k) { SettingBox_KeyPress(HighNum, k); };
  HighNum.onLostFocus = [this] { SettingBox_LostFocus(HighNum, shared_.database.highestNumber); };
  InDate.onKeyPress = [this](int16_t& k) { InDate_KeyPress(k); };
  InDate.onLostFocus = [this] { InDate_LostFocus(); };
  for (int i = 0; i < InNum.size(); ++i) {
    InNum[i].onKeyPress = [this, i](int16_t& k) { InNum_KeyPress(i, k); };
    InNum[i].onLostFocus = [this, i] { InNum_LostFocus(i); };
  }
  // The list and the grid are for reading: keys other than moves are dropped silently.
  const auto discard = [](int16_t& k) { k = 0; };
  DbaseText.onKeyPress = discard;
  GridText1.onKeyPress = discard;
  GridText2.onKeyPress = discard;
  GridText3.onKeyPress = discard;
  HelpBoxD.onKeyPress = [this](int16_t& k) { HelpBoxD_KeyPress(k); };
  Calc.onClick = [this] { Calc_Click(); };
  CorrectRec.onClick = [this] { CorrectRec_Click(); };
  DelDbase.onClick = [this] { DelDbase_Click(); };
  Help3But.onClick = [this] { Help3But_Click(); };
  ShowGrp.onClick = [this] { ShowGrp_Click(); };
  ExitDbase.onClick = [this] { ExitDbase_Click(); };
}

void Lbase::Form_Load() {
  LotteryDatabase& db = shared_.database;
  // The placeholder goes into the database too, so box and stored title agree when the box is left
  // untouched.
  if (db.lotteryTitle.empty()) db.lotteryTitle = kDesignTitle;
  InFileName.setText(db.lotteryTitle);
  // The date setup is detected first because ProposeDate formats its result with the state's
  // dateFormat.
  DetectDateSetup(shared_.state, app());
  ProposeDate();
  ApplySettings();
  if (db.recordCount > 0) RefreshDisplay();
}

bool Lbase::Form_KeyDown(const tk::KeyEvent& ev) {
  if (const UndoKey key = UndoKeyOf(ev); key != UndoKey::None) {
    // A title typed but not yet taken is a change of its own, undone first.
    if (activeControl() == &InFileName) InFileName_LostFocus();
    const UndoFeedback feedback =
        UndoOrRedo(app(), shared_, key, static_cast<size_t>(UndoNote.width()));
    if (feedback.changed) {
      // The record being corrected may be gone.
      correctionIndex_ = 0;
      shared_.state.navigationMode = 0;
      ShowDatabase();
    }
    UndoNote.setCaption(feedback.line);
    return true;
  }
  if (ev.key != tk::Key::F1) return false;
  if (app().hasForm("GetRicher")) {
    shared_.state.navigationMode = 6;
    app().show("GetRicher");
  }
  // F1 is reported as handled even when there is no GetRicher form to show.
  return true;
}

int Lbase::picks() const {
  // The limit keeps loops over the entry row inside InNum and the record's numbers: a stored 12
  // gives 10, and a negative value gives 0, which means no boxes at all.
  return std::clamp<int>(shared_.database.picksPerDraw, 0, kMaxPicks);
}

void Lbase::InFileName_KeyPress(int16_t& keyCode) {
  if (keyCode == 13) {
    // A key code set to 0 is dropped, so Enter only moves the focus and never reaches the title.
    keyCode = 0;
    InNum[0].setFocus();
    return;
  }
  // A database file cannot hold a double quote or a control character in its title.
  if (keyCode == '"' || (keyCode < 32 && keyCode != 8)) {
    keyCode = 0;
    app().beep();
    return;
  }
  AppState& st = shared_.state;
  if (st.entryStarted == 0) {
    InFileName.setText("");
    st.entryStarted = 1;
  }
}

void Lbase::InFileName_LostFocus() {
  LotteryDatabase& db = shared_.database;
  // The old title is moved out before the new one is stored, because the history needs both: the
  // old one as an argument, the new one in the database.
  std::string before = std::move(db.lotteryTitle);
  db.lotteryTitle = InFileName.text();
  shared_.history.recordTitle(db, std::move(before));
}

void Lbase::SettingBox_KeyPress(tk::TextBox& box, int16_t& keyCode) {
  if (keyCode == 13) {
    keyCode = 0;
    InNum[0].setFocus();
    return;
  }
  KeyFilter(keyCode, app());
  AppState& st = shared_.state;
  if (st.entryStarted == 0) {
    box.setText("");
    st.entryStarted = 1;
  }
}

void Lbase::SettingBox_LostFocus(tk::TextBox& box, int16_t setting) {
  AppState& st = shared_.state;
  // The flag is 1 once a key press has emptied a box for new text. The typed value is then put
  // into its three-cell form, and the flag goes back to 0 so that the next entry replaces the text
  // again.
  if (st.entryStarted == 1) {
    box.setText(ThreeCellText(tk::numericValue(box.text())));
    st.entryStarted = 0;
  }
  const auto restore = [&] {
    box.setText(ThreeCellText(setting));
    st.entryStarted = 0;
  };
  if (tk::numericValue(box.text()) < 1) {
    app().msgBox(" Cannot use 0", tk::kOkOnly, "Help");
    restore();
    return;
  }
  const int16_t records = shared_.database.recordCount;
  if (records > 0) {
    // Two blanks stand between "while" and the count: one more than the count's own.
    app().msgBox(
        " Cannot change while " + tk::signedNumberText(records) + " records exist in database.",
        tk::kOkOnly, "Help");
    restore();
    return;
  }
  const LotteryDatabase& db = shared_.database;
  // ApplySettings reads both boxes whichever one was left, so both old values are copied before it
  // overwrites them.
  const int16_t picks = db.picksPerDraw;
  const int16_t highest = db.highestNumber;
  ApplySettings();
  shared_.history.recordSettings(db, picks, highest);
}

void Lbase::InDate_KeyPress(int16_t& keyCode) {
  if (keyCode == 13) {
    keyCode = 0;
    InNum[0].setFocus();
    return;
  }
  // Only single characters are filtered here: backspace, code 127, digits and the three
  // separators. Whether they form a date is decided in InDate_LostFocus.
  const bool accepted = keyCode == 8 || keyCode == 127 || keyCode == '.' || keyCode == '-' ||
                        keyCode == '/' || (keyCode >= '0' && keyCode <= '9');
  if (!accepted) {
    keyCode = 0;
    app().beep();
  }
}

void Lbase::InDate_LostFocus() {
  // A readable date is rewritten in the current dateFormat, and StoreDraw later takes this text as
  // it stands. DrawIsValid does not look at the date, so an unreadable one is turned back here.
  if (const auto serial = app().parseDate(InDate.text())) {
    InDate.setText(tk::formatDate(*serial, shared_.state.dateFormat));
    return;
  }
  app().msgBox("Not a proper date, try again. ", tk::kOkOnly, "Entry error");
  InDate.setFocus();
}

void Lbase::InNum_KeyPress(int index, int16_t& keyCode) {
  if (keyCode == 13) {
    keyCode = 0;
    // With 6 picks, Enter in boxes 0 to 4 moves one box on, and in box 5 it moves to the Add
    // Record button. The boxes after that are hidden.
    if (index < picks() - 1) {
      InNum[index + 1].setFocus();
    } else {
      Calc.setFocus();
    }
    return;
  }
  KeyFilter(keyCode, app());
}

void Lbase::InNum_LostFocus(int index) {
  tk::TextBox& box = InNum[index];
  box.setText(ThreeCellText(tk::numericValue(box.text())));
}

void Lbase::HelpBoxD_KeyPress(int16_t& keyCode) {
  keyCode = 0;
  app().beep();
}

void Lbase::ApplySettings() {
  LotteryDatabase& db = shared_.database;
  // Stored draws fix the shape, so the boxes are read only while there are none.
  if (db.recordCount == 0) {
    db.picksPerDraw = BoxValue(NumCol.text());
    // Too many picks are lowered to the limit, and the box is corrected to match: 12 becomes 10.
    // The literal box text has to change along with kMaxPicks, and the one below with kMaxNumber.
    if (db.picksPerDraw > kMaxPicks) {
      db.picksPerDraw = kMaxPicks;
      NumCol.setText(" 10");
    }
    db.highestNumber = BoxValue(HighNum.text());
    if (db.highestNumber > kMaxNumber) {
      db.highestNumber = kMaxNumber;
      HighNum.setText(" 60");
    }
  }
  SizeEntryRow();
}

void Lbase::SizeEntryRow() {
  // All boxes are hidden first, so going from 6 picks to 5 also removes the sixth box.
  for (int i = 0; i < InNum.size(); ++i) InNum[i].setVisible(false);
  for (int i = 0; i < picks(); ++i) InNum[i].setVisible(true);
  // The number boxes stand five cells apart, so each pick widens the list and its heading by five:
  // 6 picks give 44 cells, 10 give 64.
  const int width = 5 * picks() + 14;
  DbaseText.setWidth(width);
  Label3.setWidth(width);
}

bool Lbase::DrawIsValid() {
  const int n = picks();
  // The draw was not typed at all. With one number per draw the second box is
  // hidden, so the first one tells.
  if (InNum[n >= 2 ? 1 : 0].text().empty()) return false;
  const int16_t highest = shared_.database.highestNumber;
  for (int i = 0; i < n; ++i) {
    const std::string& text = InNum[i].text();
    std::string message;
    if (text.empty()) {
      // BoxValue is also what StoreDraw uses, so the value checked is the value stored. Checking
      // stops at the first box that fails, with one message for it.
      message = " Correct: missing number.";
    } else if (const int16_t value = BoxValue(text); value > highest) {
      message = " Correct: number " + text + " higher than allowed in Draw.";
    } else if (value < 1) {
      message = " Correct: number 0 not allowed in Draw.";
    }
    if (!message.empty()) {
      app().msgBox(message, tk::kOkOnly, "Entry Error");
      return false;
    }
  }
  return true;
}

// Nothing is checked here, so callers run DrawIsValid first. Box 0 goes to numbers[1], and entries
// beyond picks() keep what they held.
void Lbase::StoreDraw(DrawRecord& record) {
  record.drawDate = InDate.text();
  for (int i = 0; i < picks(); ++i) record.numbers[i + 1] = BoxValue(InNum[i].text());
}

void Lbase::ClearNumberBoxes() {
  for (int i = 0; i < picks(); ++i) InNum[i].setText("");
}

void Lbase::ProposeDate() {
  const LotteryDatabase& db = shared_.database;
  // Without records this is row 0, which AddRecord does not fill, since it stores from row 1 on.
  const int last = std::clamp<int>(db.recordCount, 0, kRecordRows - 1);
  const DrawRecord& record = db.records[last];
  // A float holds whole numbers exactly up to 16,777,216, far more than the days up to the year
  // 9999, so the cast back below yields the same day.
  proposedDate_ = static_cast<float>(app().platform().today());
  // A first number of 0 marks a row without a draw, and today stays proposed. Otherwise a last
  // draw of 1 January proposes 8 January.
  if (record.numbers[1] != 0) {
    // A date the platform cannot read (another date order) proposes today, and so does one
    // whose week on would lie past the last date it reads (31 December 9999).
    if (const auto serial = app().parseDate(record.drawDate)) {
      const tk::CivilDate next = tk::civilFromSerial(*serial + 7);
      if (tk::isValidDate(next.year, next.month, next.day)) {
        proposedDate_ = static_cast<float>(*serial + 7);
      }
    }
  }
  InDate.setText(tk::formatDate(static_cast<int32_t>(proposedDate_), shared_.state.dateFormat));
}

void Lbase::FillGrid() {
  const LotteryDatabase& db = shared_.database;
  std::string& numbers = shared_.state.textBuffers[2];
  std::string& counts = shared_.state.textBuffers[3];
  tk::Label* headers[] = {&GridHdr1, &GridHdr2, &GridHdr3};
  tk::TextBox* texts[] = {&GridText1, &GridText2, &GridText3};
  try {
    for (int g = 0; g < 3; ++g) {
      // The three rounds cover 1 to 20, 21 to 40 and 41 to 60. With a highest number of 49 the
      // third row ends at 49; with 36 it gets empty text. The counts must be up to date, so
      // callers run CountNumbers first.
      AppendGridGroup(20 * g + 1, 20 * g + 20, db.highestNumber, db.numberCounts, numbers, counts);
      headers[g]->setCaption(numbers);
      texts[g]->setText(counts);
      // AppendGridGroup adds to what is there, so without clearing, the second row would begin
      // with the first row's numbers.
      numbers.clear();
      counts.clear();
    }
  } catch (const std::exception&) {
    app().msgBox("Unknown error5.", tk::kOkOnly, "Help");
  }
}

void Lbase::AddRecord() {
  LotteryDatabase& db = shared_.database;
  AppState& st = shared_.state;
  ClearBuffers(st);
  if (db.recordCount >= kMaxRecords) {
    app().msgBox("Max amount of records = 1000", tk::kOkOnly, "Help");
    return;
  }
  if (!DrawIsValid()) return;
  int added = 0;
  try {
    // The draw is written one row past the last and counted only afterwards, so a failure while
    // storing leaves recordCount unchanged.
    StoreDraw(db.records.at(static_cast<size_t>(db.recordCount + 1)));
    added = ++db.recordCount;
    shared_.history.recordAddRecord(db);
    BuildRecordList(db, st.textBuffers[1]);
    // This follows the raised count, so the proposal is a week after the draw just added.
    ProposeDate();
    ClearNumberBoxes();
    CountNumbers(db);
    FillGrid();
    NumOfRecs.setCaption(RecordCountLabel(db.recordCount));
  } catch (const std::exception&) {
    app().msgBox("Check for wrong entry.", tk::kOkOnly, "Entry Error");
  }
  DbaseText.setText(st.textBuffers[1]);
  // Once the draw is counted, added holds its row, so the draw is announced even if a later
  // display step failed.
  if (added > 0) TellDrawsArrived(app(), shared_, {added});
}

void Lbase::RefreshDisplay(bool clearEntry) {
  LotteryDatabase& db = shared_.database;
  AppState& st = shared_.state;
  ClearBuffers(st);
  try {
    // Here the boxes follow the database, the reverse of ApplySettings.
    NumCol.setText(tk::signedNumberText(db.picksPerDraw));
    HighNum.setText(tk::signedNumberText(db.highestNumber));
    DetectDateSetup(st, app());
    ProposeDate();
    BuildRecordList(db, st.textBuffers[1]);
    if (clearEntry) ClearNumberBoxes();
    CountNumbers(db);
    FillGrid();
    NumOfRecs.setCaption(RecordCountLabel(db.recordCount));
  } catch (const std::exception&) {
    app().msgBox("Unknown error6.", tk::kOkOnly, "Help");
  }
  DbaseText.setText(st.textBuffers[1]);
}

void Lbase::ReplaceRecord() {
  // A correction is checked like a new draw; a refused one stays pending as typed.
  if (!DrawIsValid()) return;
  AppState& st = shared_.state;
  int corrected = 0;
  try {
    LotteryDatabase& db = shared_.database;
    DrawRecord& record = db.records.at(static_cast<size_t>(correctionIndex_));
    // StoreDraw overwrites the row in place, so the old draw is copied first for the history.
    DrawRecord before = record;
    StoreDraw(record);
    shared_.history.recordCorrection(db, correctionIndex_, std::move(before));
    // The row is kept in a local variable because correctionIndex_ is reset below, while the
    // tickets are told only after the display is rebuilt.
    corrected = correctionIndex_;
    st.navigationMode = 0;
    correctionIndex_ = 0;
    st.fileChanged = 1;
  } catch (const std::exception&) {
    app().msgBox("Unknown error3", tk::kOkOnly, "Help");
  }
  RefreshDisplay();
  // A corrected draw is checked against the tickets as a new one is.
  if (corrected > 0) TellDrawsArrived(app(), shared_, {corrected});
}

void Lbase::Calc_Click() {
  UndoNote.setCaption("");
  // The mode is shared state, so the row is tested too: a mode of 1 with no row chosen would
  // otherwise overwrite row 0.
  const bool correcting = shared_.state.navigationMode == 1 && correctionIndex_ > 0;
  if (correcting) {
    ReplaceRecord();
    return;
  }
  shared_.state.fileChanged = 1;
  AddRecord();
  InDate.setFocus();
}

void Lbase::CorrectRec_Click() {
  LotteryDatabase& db = shared_.database;
  AppState& st = shared_.state;
  // An earlier correction ends before anything can return, so after a cancelled or failed search
  // Add Record stores a new draw.
  correctionIndex_ = 0;
  st.navigationMode = 0;
  if (db.recordCount <= 0) {
    app().msgBox(" No records to correct ", tk::kOkOnly, "Help");
    return;
  }
  app().showModal("NamInput");
  if (st.inputText.empty()) return;
  // With several records of that date the last one is corrected.
  const int count = std::min<int>(db.recordCount, kRecordRows - 1);
  // Dates are compared as text, character by character, so 1-8-1995 does not match 01-08-1995. The
  // search runs down from the last row, and ending at 0 means no match.
  int row = count;
  while (row >= 1 && db.records[row].drawDate != st.inputText) --row;
  if (row < 1) {
    app().msgBox(" Date does not exist.", tk::kOkOnly, "Help");
    return;
  }
  const DrawRecord& record = db.records[row];
  InDate.setText(record.drawDate);
  correctionIndex_ = static_cast<int16_t>(row);
  for (int i = 0; i < picks(); ++i) InNum[i].setText(tk::signedNumberText(record.numbers[i + 1]));
  st.navigationMode = 1;
  // Ready for typing over the first number: Backspace takes its digits away.
  InNum[0].setFocus();
  InNum[0].setSelStart(static_cast<int>(InNum[0].text().size()));
}

void Lbase::DelDbase_Click() {
  if (app().msgBox("Yes will delete the database file in memory.", tk::kYesNo, "Erase Database") !=
      tk::kAnswerYes) {
    return;
  }
  LotteryDatabase& db = shared_.database;
  AppState& st = shared_.state;
  UndoNote.setCaption("");
  // The database deleted is kept whole, for an undo.
  auto empty = std::make_unique<LotteryDatabase>();
  empty->picksPerDraw = db.picksPerDraw;
  empty->highestNumber = db.highestNumber;
  // This has to come before the clearing below, while the records and title still exist to be
  // kept.
  shared_.history.replaceDatabase(shared_, *empty, "Delete All");
  db.numberCounts.fill(FrequencyRow{});
  db.clearRecords();
  db.recordCount = 0;
  DbaseText.setText("");
  db.lotteryTitle = "";
  InFileName.setText("");
  st.currentFileName = "";
  // The tickets of the file deleted from memory stay in its tickets file.
  TicketsFollowDatabase(app(), shared_);
  NumOfRecs.setCaption(RecordCountLabel(0));
  st.navigationMode = 0;
  correctionIndex_ = 0;
  // The count is 0 by now, so the shape is taken from the two boxes again.
  ApplySettings();
}

void Lbase::ShowDatabase() {
  const LotteryDatabase& db = shared_.database;
  InFileName.setText(db.lotteryTitle);
  if (db.recordCount > 0) {
    RefreshDisplay(false);
    // RefreshDisplay does not change the number of visible boxes, and an undo may have brought
    // back another picksPerDraw.
    SizeEntryRow();
    return;
  }
  // A shape never set (the empty start) is the one an opening gives: 6 of 49.
  const auto shown = [](int16_t value, std::string_view design) {
    return value >= 1 ? ThreeCellText(value) : std::string(design);
  };
  NumCol.setText(shown(db.picksPerDraw, kDesignPicks));
  HighNum.setText(shown(db.highestNumber, kDesignHighest));
  // The boxes must be filled before this call, which reads them back: a database with no shape
  // gets 6 and 49 this way.
  ApplySettings();
  ProposeDate();
  DbaseText.setText("");
  NumOfRecs.setCaption(kNoRecordsLabel);
  // FillGrid puts numbers into this heading, so an emptied grid needs its title back.
  GridHdr1.setCaption(kGridTitle);
  GridHdr2.setCaption("");
  GridHdr3.setCaption("");
  GridText1.setText("");
  GridText2.setText("");
  GridText3.setText("");
}

void Lbase::Help3But_Click() {
  if (Help3But.caption() == kHelpCaption) {
    Help3But.setCaption("Close &Help");
    HelpBoxD.setVisible(true);
    HelpBoxD.setText(EditorHelpText());
    HelpBoxD.setFocus();
  } else {
    Help3But.setCaption(kHelpCaption);
    HelpBoxD.setVisible(false);
  }
}

void Lbase::ShowGrp_Click() {
  if (shared_.database.recordCount < 1) {
    app().msgBox(" No Records.", tk::kOkOnly, "Help");
    return;
  }
  if (app().hasForm("Lgraph")) app().show("Lgraph");
}

void Lbase::ExitDbase_Click() {
  unload();
  app().show("Lotomenu");
  shared_.state.navigationMode = 0;
}

}  // namespace numira
