#pragma once
// The number picker "Dori-v-Odevir": the lottery's settings, the choice of where the numbers
// come from, the drawn entries with their lights animation, their printout and a help panel.
#include <array>
#include <cstdint>
#include <string>

#include "core/shared_state.h"
#include "picker/selection_tables.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/frame.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/option_button.h"
#include "toolkit/controls/picture_box.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/form.h"

namespace numira {

class Lottery : public tk::Form {
 public:
  Lottery(tk::Application& app, SharedState& shared);
  void Form_Load() override;

  // The lights' resting colours, Picture1 to Picture6.
  static constexpr std::array<uint8_t, 6> kLightColours = {12, 14, 11, 10, 15, 13};

 private:
  void InputBox_KeyPress(tk::TextBox& box, tk::Control& next, int16_t& keyCode);
  void InputBox_LostFocus(tk::TextBox& box, int16_t setting);
  void Option1_Click();
  void DatabaseOption_Click(SelectionMode mode);
  void Picture4_Click();
  void CalcRandNo_Click();
  void ClearAll_Click();
  void Exit1_Click();
  void Helpbut_Click();
  void Printer1_Click();

  // Selects Option1 and makes sure the mode is CompleteRange even when it was selected already.
  void SelectCompleteRange();
  // Refuses a database mode while the database is empty; true when refused.
  bool RefuseWithoutDatabase();
  void SetResultsWidth(int picksPerEntry);
  // Reads a setting box as an integer, corrected into low..high (the box then shows the limit).
  int16_t ReadSetting(tk::TextBox& box, int low, int high);
  // Hands the drawn entries to the shared state, for the statistics' entry checker.
  void KeepEntries();
  void SetLights(int shift);
  void PlayLights();
  void ResetWorkTables();

  SharedState& shared_;
  PickMatrix picks_{};
  CandidatePool pool_{};

  static constexpr tk::Props option(int row, int tab, tk::Frame* frame) {
    return tk::Props{.row = row,
                     .col = 43,
                     .height = 1,
                     .width = 32,
                     .back = 11,
                     .fore = 0,
                     .tabIndex = tab,
                     .frame = frame};
  }
  static constexpr tk::Props light(int col, int tab) { return tk::cell(16, col, 2, 3, 7, tab); }

  tk::Frame Frame1{*this, "Frame1", " Lottery setup", tk::cell(0, 0, 7, 41, 7, 21)};
  tk::Label Label1{*this, "Label1", " Number of picks in the lottery",
                   tk::cell(1, 2, 1, 32, 11, 8)};
  tk::TextBox InColNum{*this, "InColNum", "  6", tk::cell(1, 34, 1, 4, 14, 0)};
  tk::Label Label2{*this, "Label2", " The numbers range from 1 to ", tk::cell(3, 2, 1, 32, 11, 9)};
  tk::TextBox InHighNum{*this, "InHighNum", " 49", tk::cell(3, 34, 1, 4, 14, 1)};
  tk::Label Label3{*this, "Label3", " Number of entry forms played ",
                   tk::cell(5, 2, 1, 32, 11, 10)};
  tk::TextBox inNumRows{*this, "inNumRows", "  1 ", tk::cell(5, 34, 1, 4, 14, 2)};
  tk::Frame Frame2{*this, "Frame2", "Pick Random Numbers from", tk::cell(0, 41, 7, 37, 7, 22)};
  tk::OptionButton Option1{*this, "Option1", "The complete lottery range", option(1, 23, &Frame2)};
  tk::OptionButton Option2{*this, "Option2", "Top third of database", option(3, 24, &Frame2)};
  tk::OptionButton Option3{*this, "Option3", "Middle third of database", option(4, 25, &Frame2)};
  tk::OptionButton Option4{*this, "Option4", "Bottom third of database", option(5, 26, &Frame2)};
  tk::Label Header{*this, "Header", "", tk::cell(8, 1, 1, 44, 7, 12)};
  tk::Label Label4{*this, "Label4", "File in Memory",
                   tk::Props{.row = 8,
                             .col = 48,
                             .height = 1,
                             .width = 28,
                             .back = 7,
                             .fore = 0,
                             .tabIndex = 28,
                             .align = tk::Align::Center}};
  // Shows the entries; disabled, so it takes neither the focus nor typing.
  tk::TextBox TextBox{*this, "TextBox", "",
                      tk::Props{.row = 9,
                                .col = 1,
                                .height = 13,
                                .width = 44,
                                .back = 11,
                                .fore = 0,
                                .tabIndex = 11,
                                .enabled = false,
                                .multiLine = true}};
  tk::Label LotoName{*this, "LotoName", "", tk::cell(9, 48, 1, 28, 11, 27)};
  // The status line; the program writes it, the user cannot.
  tk::TextBox Text1{*this, "Text1", "",
                    tk::Props{.row = 14,
                              .col = 57,
                              .height = 1,
                              .width = 11,
                              .back = 9,
                              .fore = 12,
                              .tabIndex = 20,
                              .tabStop = false,
                              .enabled = false}};
  tk::PictureBox Picture1{*this, "Picture1", light(54, 14)};
  tk::PictureBox Picture2{*this, "Picture2", light(57, 15)};
  tk::PictureBox Picture3{*this, "Picture3", light(60, 16)};
  tk::PictureBox Picture4{*this, "Picture4", light(63, 17)};
  tk::PictureBox Picture5{*this, "Picture5", light(66, 18)};
  tk::PictureBox Picture6{*this, "Picture6", light(69, 19)};
  // Declared after the results area, which it covers while shown.
  tk::TextBox HelpBox{*this, "HelpBox", "",
                      tk::Props{.row = 7,
                                .col = 0,
                                .height = 15,
                                .width = 78,
                                .back = 11,
                                .fore = 0,
                                .tabIndex = 13,
                                .visible = false,
                                .multiLine = true,
                                .border = true,
                                .scrollBar = true}};
  tk::CommandButton Exit1{*this, "Exit1", "E&xit to Menu", tk::cell(22, 1, 1, 14, 7, 7)};
  tk::CommandButton Printer1{*this, "Printer1", "To &Printer", tk::cell(22, 19, 1, 12, 7, 6)};
  tk::CommandButton ClearAll{*this, "ClearAll", "Clear &All", tk::cell(22, 35, 1, 11, 7, 5)};
  tk::CommandButton Helpbut{*this, "Helpbut", "&Help", tk::cell(22, 50, 1, 12, 7, 4)};
  tk::CommandButton CalcRandNo{*this, "CalcRandNo", "&Calculate", tk::cell(22, 65, 1, 11, 7, 3)};

  std::array<tk::PictureBox*, 6> lights_{&Picture1, &Picture2, &Picture3,
                                         &Picture4, &Picture5, &Picture6};
};

}  // namespace numira
