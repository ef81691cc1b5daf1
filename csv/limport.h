#pragma once
// The Import form: what a CSV load would read (the columns and their roles, the first and the
// last draws as they will be stored, the counts and the report) and every option of the import
// as a control. A changed option reads the file again (a box once typing pauses, or when it is
// left); the title is not read, only shown in the report once typing pauses. OK hands the options
// back to the load command (pendingImport), Cancel or Esc leaves the database as it was. A file the
// import cannot settle by itself opens on the option that settles it.
#include <cstdint>

#include "core/shared_state.h"
#include "csv/csv_import.h"
#include "csv/import_choices.h"
#include "toolkit/controls/check_box.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/frame.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/option_button.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/form.h"

namespace numira {

class Limport : public tk::Form {
 public:
  Limport(tk::Application& app, SharedState& shared);
  ~Limport() override;
  void Form_Load() override;
  bool Form_KeyDown(const tk::KeyEvent& ev) override;

  // How long typing pauses before the file is read again (or the typed title is shown).
  static constexpr int kReadPauseMs = 250;

 private:
  void Option_Change();
  void ReadingBox_Change();
  void ReadingBox_LostFocus();
  void TitleBox_Change();
  void Typing_Pause();
  void NumberBox_KeyPress(int16_t& keyCode);
  void NumsBox_KeyPress(int16_t& keyCode);
  void TitleBox_KeyPress(int16_t& keyCode);
  // Enter in an option's box presses OK; true when the key was Enter.
  bool EnterPressesOk(int16_t& keyCode);
  void ReportBox_KeyPress(int16_t& keyCode);
  void ImportOk_Click();
  void ImportCancel_Click();

  ImportChoices Choices() const;
  // Reads the file again with the controls' options and shows what it gives.
  void Refresh();
  // Reads the file again now if a box's change is waiting for a pause in typing.
  void ReadPending();
  void ShowReport();
  tk::Control& ControlOf(ImportOption option);

  SharedState& shared_;
  ChosenOptions chosen_;
  CsvImport import_;
  bool loading_ = false;      // the controls are being set from the options: no reading yet
  bool readPending_ = false;  // a box that changes the reading changed since the last reading

  static constexpr tk::Props inFrame(tk::Props props, tk::Frame* frame) {
    props.frame = frame;
    return props;
  }
  static constexpr int kListRows = 6;
  static constexpr int kColumnsWidth = 31;

  tk::Label CountLbl{*this, "CountLbl", "", tk::cell(0, 0, 1, 78, 7, 30)};
  tk::Label ColHdr{*this, "ColHdr", " Columns found", tk::cell(1, 0, 1, kColumnsWidth, 9, 31)};
  tk::Label DrawHdr{*this, "DrawHdr", " Draws as they will be stored",
                    tk::cell(1, 32, 1, 46, 9, 32)};
  tk::ListBox ColList{*this, "ColList", tk::cell(2, 0, kListRows, kColumnsWidth, 11, 12)};
  tk::Label DrawLbl{*this, "DrawLbl", "", tk::cell(2, 32, kListRows, 46, 11, 33)};
  tk::TextBox ReportBox{*this, "ReportBox", "",
                        tk::Props{.row = 8,
                                  .col = 0,
                                  .height = 5,
                                  .width = 78,
                                  .back = 11,
                                  .fore = 0,
                                  .tabIndex = 13,
                                  .multiLine = true,
                                  .scrollBar = true}};
  tk::Label NoteLbl{*this, "NoteLbl", "", tk::cell(13, 0, 2, 78, 14, 34)};

  tk::Frame OptFrame{*this, "OptFrame", " Options ", tk::cell(15, 0, 6, 78, 7, 35)};
  tk::Label PicksLbl{*this, "PicksLbl",
                     "Main numbers a draw (--picks):", tk::cell(16, 1, 1, 30, 7, 36)};
  tk::TextBox PicksBox{*this, "PicksBox", "", tk::cell(16, 32, 1, 4, 11, 0)};
  tk::Label HighLbl{*this, "HighLbl",
                    "Highest number (--highest):", tk::cell(16, 40, 1, 28, 7, 37)};
  tk::TextBox HighBox{*this, "HighBox", "", tk::cell(16, 69, 1, 4, 11, 1)};
  tk::Label NumsLbl{*this, "NumsLbl", "Number columns (--numbers):", tk::cell(17, 1, 1, 30, 7, 38)};
  tk::TextBox NumsBox{*this, "NumsBox", "", tk::cell(17, 32, 1, 7, 11, 2)};
  tk::Label DateColLbl{*this, "DateColLbl",
                       "Date column (--date-column):", tk::cell(17, 40, 1, 28, 7, 39)};
  tk::TextBox DateColBox{*this, "DateColBox", "", tk::cell(17, 69, 1, 4, 11, 3)};
  tk::Label OrderLbl{*this, "OrderLbl",
                     "Date order (--date-order):", tk::cell(18, 1, 1, 27, 7, 40)};
  tk::OptionButton OrderFile{*this, "OrderFile", "as the &file shows",
                             inFrame(tk::cell(18, 29, 1, 22, 7, 4), &OptFrame)};
  tk::OptionButton OrderDmy{*this, "OrderDmy", "&dmy",
                            inFrame(tk::cell(18, 52, 1, 8, 7, 5), &OptFrame)};
  tk::OptionButton OrderMdy{*this, "OrderMdy", "&mdy",
                            inFrame(tk::cell(18, 61, 1, 8, 7, 6), &OptFrame)};
  tk::OptionButton OrderYmd{*this, "OrderYmd", "&ymd",
                            inFrame(tk::cell(18, 70, 1, 7, 7, 7), &OptFrame)};
  tk::Label TitleLbl{*this, "TitleLbl", "Title (--title):", tk::cell(19, 1, 1, 16, 7, 41)};
  tk::TextBox TitleBox{*this, "TitleBox", "", tk::cell(19, 18, 1, 26, 11, 8)};
  tk::CheckBox KeepAll{*this, "KeepAll", "Keep &all game eras (--all)",
                       tk::cell(19, 46, 1, 31, 7, 9)};

  tk::CommandButton ImportOk{*this, "ImportOk", "&OK", tk::cell(22, 1, 1, 10, 7, 10)};
  tk::CommandButton ImportCancel{*this, "ImportCancel", "&Cancel", tk::cell(22, 13, 1, 10, 7, 11)};
};

}  // namespace numira
