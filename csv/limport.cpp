#include "csv/limport.h"

#include <memory>
#include <string>

#include "core/shared_routines.h"
#include "csv/csv_files.h"
#include "csv/csv_report.h"
#include "csv/pending_import.h"
#include "toolkit/forms/application.h"
#include "toolkit/text/text_layout.h"

namespace numira {

namespace {

constexpr const char* kKeepNote = " Cancel or Esc keeps the database as it is.";

// The import the load command handed over; an empty one when the form is shown without it.
PendingImport& PendingFor(SharedState& shared) {
  if (!shared.pendingImport) shared.pendingImport = std::make_shared<PendingImport>();
  return *shared.pendingImport;
}

// The note under the report, within the label's rows: a name too long for them is shortened in
// its middle, so that its start, its end and the words after it still show.
std::string FittedNote(const std::string& name, const tk::Label& label) {
  const auto note = [](const std::string& shown) {
    return " OK replaces the database in memory by these draws, named " + shown + "." + kKeepNote;
  };
  std::string text = note(name);
  const auto fits = [&] {
    return tk::layoutText(text, label.width(), true).size() <= static_cast<size_t>(label.height());
  };
  for (size_t keep = name.size(); keep > 8 && !fits(); --keep) {
    const size_t head = (keep + 1) / 2;
    text = note(name.substr(0, head) + "..." + name.substr(name.size() - (keep - head)));
  }
  return text;
}

}  // namespace

Limport::Limport(tk::Application& app, SharedState& shared)
    : tk::Form(app, "Limport", " Import " + PendingFor(shared).fileName,
               tk::Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 9, .fore = 0}),
      shared_(shared) {
  for (tk::TextBox* box : {&PicksBox, &HighBox, &NumsBox, &DateColBox}) {
    box->onChange = [this] { ReadingBox_Change(); };
    box->onLostFocus = [this] { ReadingBox_LostFocus(); };
  }
  TitleBox.onChange = [this] { TitleBox_Change(); };
  for (tk::TextBox* box : {&PicksBox, &HighBox, &DateColBox}) {
    box->onKeyPress = [this](int16_t& k) { NumberBox_KeyPress(k); };
  }
  NumsBox.onKeyPress = [this](int16_t& k) { NumsBox_KeyPress(k); };
  TitleBox.onKeyPress = [this](int16_t& k) { TitleBox_KeyPress(k); };
  for (tk::OptionButton* order : {&OrderFile, &OrderDmy, &OrderMdy, &OrderYmd}) {
    order->onClick = [this] { Option_Change(); };
  }
  KeepAll.onClick = [this] { Option_Change(); };
  ReportBox.onKeyPress = [this](int16_t& k) { ReportBox_KeyPress(k); };
  ImportOk.onClick = [this] { ImportOk_Click(); };
  ImportCancel.onClick = [this] { ImportCancel_Click(); };
  cancelButton = &ImportCancel;
}

Limport::~Limport() {
  app().stopTimer(this);
}

void Limport::Form_Load() {
  const ImportChoices choices = ChoicesFor(PendingFor(shared_).options);
  loading_ = true;
  PicksBox.setText(choices.picks);
  HighBox.setText(choices.highest);
  NumsBox.setText(choices.numbers);
  DateColBox.setText(choices.dateColumn);
  TitleBox.setText(choices.title);
  KeepAll.setValue(choices.keepAll);
  if (!choices.dateOrder) {
    OrderFile.setValue(true);
  } else if (*choices.dateOrder == tk::DateOrder::DayMonthYear) {
    OrderDmy.setValue(true);
  } else if (*choices.dateOrder == tk::DateOrder::MonthDayYear) {
    OrderMdy.setValue(true);
  } else {
    OrderYmd.setValue(true);
  }
  loading_ = false;
  Refresh();
  // A file the import could not settle opens on the question that settles it.
  if (import_.problem) {
    ControlOf(chosen_.problem ? chosen_.option : SettlingOption(*import_.problem)).setFocus();
  } else {
    ImportOk.setFocus();
  }
}

ImportChoices Limport::Choices() const {
  ImportChoices c;
  c.picks = PicksBox.text();
  c.highest = HighBox.text();
  c.numbers = NumsBox.text();
  c.dateColumn = DateColBox.text();
  if (OrderDmy.value()) c.dateOrder = tk::DateOrder::DayMonthYear;
  if (OrderMdy.value()) c.dateOrder = tk::DateOrder::MonthDayYear;
  if (OrderYmd.value()) c.dateOrder = tk::DateOrder::YearMonthDay;
  c.title = TitleBox.text();
  c.keepAll = KeepAll.value();
  return c;
}

void Limport::Refresh() {
  app().stopTimer(this);
  readPending_ = false;
  const PendingImport& pending = PendingFor(shared_);
  chosen_ = OptionsFromChoices(Choices(), pending.options);
  // A box that does not read is left to the file, so the rest still shows.
  import_ = ImportCsv(pending.bytes, chosen_.options);
  if (chosen_.problem) import_.problem = chosen_.problem;

  CountLbl.setCaption(CountsLine(import_));
  ColList.clear();
  for (const std::string& line : ColumnLines(import_, ColList.width())) ColList.addItem(line);
  if (const auto& problem = import_.problem) {
    DrawLbl.setCaption("  none yet");
    NoteLbl.setCaption((problem->option.empty()
                            ? " Not imported: no option settles this (the report above says why)."
                            : " Not imported yet: say which with " + problem->option +
                                  " below (the report above says why).") +
                       kKeepNote);
  } else {
    DrawLbl.setCaption(tk::joinLines(StoredDrawLines(import_, DrawLbl.height())));
    NoteLbl.setCaption(FittedNote(LotNameFor(pending.fileName), NoteLbl));
  }
  ShowReport();
  ImportOk.setEnabled(!import_.problem);
}

void Limport::ReadPending() {
  if (readPending_) Refresh();
}

void Limport::ShowReport() {
  std::string report = ImportReport(import_);
  if (!report.empty() && report.back() == '\n') report.pop_back();
  ReportBox.setText(ScreenText(report));
}

tk::Control& Limport::ControlOf(ImportOption option) {
  switch (option) {
    case ImportOption::Picks:
      return PicksBox;
    case ImportOption::Highest:
      return HighBox;
    case ImportOption::Numbers:
      return NumsBox;
    case ImportOption::DateColumn:
      return DateColBox;
    case ImportOption::DateOrder:
      for (tk::OptionButton* order : {&OrderDmy, &OrderMdy, &OrderYmd}) {
        if (order->value()) return *order;
      }
      return OrderFile;
    case ImportOption::Title:
      return TitleBox;
    case ImportOption::KeepAll:
      return KeepAll;
    case ImportOption::None:
      break;
  }
  return ImportCancel;
}

bool Limport::Form_KeyDown(const tk::KeyEvent& ev) {
  // An access key acts on the options as typed: OK, for one, may be enabled only by them.
  if (ev.alt) ReadPending();
  return false;
}

void Limport::Option_Change() {
  if (!loading_) Refresh();
}

void Limport::ReadingBox_Change() {
  if (loading_) return;
  // Reading the whole file at each key would keep the typist waiting: it is read once typing
  // pauses (each key starts the wait again), or when the box is left.
  readPending_ = true;
  app().startTimer(this, kReadPauseMs, [this] { Typing_Pause(); });
}

void Limport::ReadingBox_LostFocus() {
  ReadPending();
}

void Limport::TitleBox_Change() {
  if (loading_) return;
  // The title is stored, not read: only the report, which names it, changes, once typing pauses.
  chosen_.options.title = TitleBox.text();
  import_.title = StoredTitle(TitleBox.text());
  app().startTimer(this, kReadPauseMs, [this] { Typing_Pause(); });
}

void Limport::Typing_Pause() {
  if (readPending_) {
    Refresh();
  } else if (!import_.problem) {
    ShowReport();
  }
}

void Limport::NumberBox_KeyPress(int16_t& keyCode) {
  if (!EnterPressesOk(keyCode)) KeyFilter(keyCode, app());
}

void Limport::NumsBox_KeyPress(int16_t& keyCode) {
  if (!EnterPressesOk(keyCode) && keyCode != '-') KeyFilter(keyCode, app());
}

void Limport::TitleBox_KeyPress(int16_t& keyCode) {
  EnterPressesOk(keyCode);
}

bool Limport::EnterPressesOk(int16_t& keyCode) {
  if (keyCode != 13) return false;
  keyCode = 0;
  // Typed into an option, Enter imports as OK does, once the file reads.
  ReadPending();
  if (ImportOk.enabled()) {
    ImportOk_Click();
  } else {
    app().beep();
  }
  return true;
}

void Limport::ReportBox_KeyPress(int16_t& keyCode) {
  // The report is read, not edited.
  keyCode = 0;
}

void Limport::ImportOk_Click() {
  ReadPending();
  if (import_.problem) return;
  PendingFor(shared_).options = chosen_.options;
  PendingFor(shared_).accepted = true;
  unload();
}

void Limport::ImportCancel_Click() {
  unload();
}

}  // namespace numira
