#pragma once
// The database editor: the lottery's title and shape, the entry row of one
// draw, the record list, the distribution grid and the help panel.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/shared_state.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/control_array.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/form.h"

namespace numira {

class Lbase : public tk::Form {
 public:
  Lbase(tk::Application& app, SharedState& shared);
  void Form_Load() override;
  // F1 opens the how-to viewer, as the help text promises; Ctrl+Z and Ctrl+Y
  // undo and redo changes to the database, in every box.
  bool Form_KeyDown(const tk::KeyEvent& ev) override;

 private:
  void InFileName_KeyPress(int16_t& keyCode);
  void InFileName_LostFocus();
  void SettingBox_KeyPress(tk::TextBox& box, int16_t& keyCode);
  void SettingBox_LostFocus(tk::TextBox& box, int16_t setting);
  void InDate_KeyPress(int16_t& keyCode);
  void InDate_LostFocus();
  void InNum_KeyPress(int index, int16_t& keyCode);
  void InNum_LostFocus(int index);
  void HelpBoxD_KeyPress(int16_t& keyCode);
  void Calc_Click();
  void CorrectRec_Click();
  void DelDbase_Click();
  void Help3But_Click();
  void ShowGrp_Click();
  void ExitDbase_Click();

  // Reads the lottery's shape from NumCol and HighNum while the database is
  // empty, then sizes the entry row and the record list to picksPerDraw.
  void ApplySettings();
  void SizeEntryRow();
  // After an undo or redo: the database as a fresh opening shows it, the
  // numbers typed into the entry row kept.
  void ShowDatabase();
  // The entry checks of a typed draw; false (after a message, or silently when
  // the draw was not typed at all) when it must not be stored.
  bool DrawIsValid();
  void AddRecord();
  void ReplaceRecord();
  void StoreDraw(DrawRecord& record);
  void ProposeDate();
  void RefreshDisplay(bool clearEntry = true);
  void FillGrid();
  void ClearNumberBoxes();
  // picksPerDraw limited to the ten number boxes.
  int picks() const;

  static constexpr std::string_view kNoRecordsLabel = " Records = 0";
  static constexpr std::string_view kDesignPicks = "  6";
  static constexpr std::string_view kDesignHighest = " 49";
  static constexpr std::string_view kGridTitle =
      "                   Distribution of numbers in database";

  SharedState& shared_;
  int16_t correctionIndex_ = 0;  // the row being corrected, 0 when none
  float proposedDate_ = 0;       // day number of the proposed date

  static constexpr tk::Props cell(int row, int col, int width, uint8_t back, int tab) {
    return tk::Props{.row = row,
                     .col = col,
                     .height = 1,
                     .width = width,
                     .back = back,
                     .fore = 0,
                     .tabIndex = tab};
  }
  static constexpr tk::Props panel(int row, int col, int height, int width, int tab, bool visible) {
    return tk::Props{.row = row,
                     .col = col,
                     .height = height,
                     .width = width,
                     .back = 11,
                     .fore = 0,
                     .tabIndex = tab,
                     .visible = visible,
                     .multiLine = true,
                     .scrollBar = true};
  }

  tk::Label NumOfRecs{*this, "NumOfRecs", kNoRecordsLabel, cell(0, 1, 16, 11, 32)};
  tk::TextBox InFileName{*this, "InFileName", "          Title", cell(0, 26, 28, 14, 0)};
  tk::Label Label1{*this, "Label1", " Number of choices in lottery", cell(2, 1, 30, 11, 20)};
  tk::TextBox NumCol{*this, "NumCol", kDesignPicks, cell(2, 31, 4, 14, 1)};
  tk::Label Label2{*this, "Label2", " Numbers in lottery range from 1 to", cell(2, 37, 36, 11, 21)};
  tk::TextBox HighNum{*this, "HighNum", kDesignHighest, cell(2, 73, 4, 14, 2)};
  tk::Label Label4{*this, "Label4", "", cell(4, 1, 1, 14, 30)};
  tk::TextBox InDate{*this, "InDate", "01-01-1995", cell(4, 2, 11, 14, 3)};
  tk::ControlArray<tk::TextBox> InNum{kMaxPicks, [this](int i) {
                                        return std::make_unique<tk::TextBox>(
                                            *this, "InNum", "", cell(4, 14 + 5 * i, 4, 14, 4 + i));
                                      }};
  tk::Label Label3{*this, "Label3",
                   "    Date       1    2    3    4    5    6    7    8    9   10 ",
                   cell(5, 1, 65, 7, 23)};
  tk::TextBox DbaseText{*this, "DbaseText", "", panel(6, 1, 9, 66, 22, true)};
  tk::Label GridHdr1{*this, "GridHdr1", kGridTitle, cell(16, 0, 78, 7, 25)};
  tk::TextBox GridText1{*this, "GridText1", "", cell(17, 0, 78, 11, 24)};
  tk::Label GridHdr2{*this, "GridHdr2", "", cell(18, 0, 78, 7, 28)};
  tk::TextBox GridText2{*this, "GridText2", "", cell(19, 0, 78, 11, 26)};
  tk::Label GridHdr3{*this, "GridHdr3", "", cell(20, 0, 78, 7, 29)};
  tk::TextBox GridText3{*this, "GridText3", "", cell(21, 0, 78, 11, 27)};
  // Declared after the list and the grid, which it covers while it is open.
  tk::TextBox HelpBoxD{*this, "HelpBoxD", "", panel(6, 0, 16, 78, 31, false)};
  tk::CommandButton ExitDbase{*this, "ExitDbase", "E&xit", cell(22, 1, 6, 7, 19)};
  tk::CommandButton ShowGrp{*this, "ShowGrp", "&Graph", cell(22, 9, 7, 7, 18)};
  tk::CommandButton DelDbase{*this, "DelDbase", "&Delete All", cell(22, 18, 12, 7, 17)};
  tk::CommandButton CorrectRec{*this, "CorrectRec", "&Correct Record", cell(22, 33, 16, 7, 16)};
  tk::CommandButton Help3But{*this, "Help3But", "&Help", cell(22, 51, 12, 7, 15)};
  tk::CommandButton Calc{*this, "Calc", "&Add Record", cell(22, 65, 12, 7, 14)};
  // What the last Ctrl+Z or Ctrl+Y did, on the free row below the title.
  tk::Label UndoNote{*this, "UndoNote", "", cell(1, 1, 76, 9, 33)};
};

}  // namespace numira
