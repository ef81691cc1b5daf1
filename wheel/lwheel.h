/*
 * Declares the form with its controls and the state that lasts between events. Two members tell
 * which phase it is in: search_ is set only while a search runs, and report_ only once one has
 * been completed. Starting a search empties report_, and finishing it releases search_ before
 * report_ is filled, so the two are not held together. The controls are members built with their
 * captions, places and tab order, so they exist before the constructor body attaches the handlers.
 */
#pragma once
// The wheels form: a pool, a guarantee "t if m" and a ticket price; Generate searches for few
// tickets in slices between events (a progress bar, Esc keeps the best), proves the guarantee
// over every case and shows the tickets, the table of wins, the chance, the bound and the cost.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/shared_state.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/form.h"
#include "wheel/wheel_report.h"
#include "wheel/wheel_search.h"

namespace numira {

// Holds a reference to the shared state, which must outlive the form.
class Lwheel : public tk::Form {
 public:
  Lwheel(tk::Application& app, SharedState& shared);
  ~Lwheel() override;
  void Form_Load() override;
  bool Form_KeyDown(const tk::KeyEvent& ev) override;

  // Owning a search is the running flag itself, so there is no separate one to keep in step.
  bool generating() const { return search_ != nullptr; }
  // Empty before the first wheel, during a search and after a failed report.
  const std::optional<wheel::WheelReport>& report() const { return report_; }

 private:
  void Generate_Click();
  void FromPick_Click();
  void FromTop_Click();
  void PrintWheel_Click();
  void SaveWheel_Click();
  void ExitWheel_Click();

  // One slice of the search; false once it is done.
  bool SearchSlice();
  // Requires a running search, since it reads search_ without a test.
  void ShowProgress();
  void FinishSearch(bool stopped);
  void ShowTickets(const std::vector<std::vector<int>>& tickets);
  bool HaveWheel();

  SharedState& shared_;
  // This and highest_ are fallbacks, replaced in Form_Load when the database holds usable values.
  int picks_ = 6;
  int highest_ = 49;
  // Kept for the whole search, because FinishSearch builds the report from it rather than from the
  // boxes, which may have been edited meanwhile.
  wheel::WheelRequest request_;
  std::optional<int64_t> price_;
  std::unique_ptr<wheel::WheelSearch> search_;
  // A steady clock reading in milliseconds, the unit of budget_.
  int64_t started_ = 0;
  int64_t budget_ = 0;  // milliseconds
  // Ticket count of the wheel now in the list; 0 makes the first finished wheel count as new.
  size_t shownSize_ = 0;
  std::optional<wheel::WheelReport> report_;

  // Properties of a control one row high. Input controls take tab indexes 0 to 12 in the order
  // they are visited, and labels 20 to 28, out of their way.
  static constexpr tk::Props cell(int row, int col, int width, uint8_t back, int tab) {
    return tk::Props{.row = row,
                     .col = col,
                     .height = 1,
                     .width = width,
                     .back = back,
                     .fore = 0,
                     .tabIndex = tab};
  }
  static constexpr tk::Props button(int row, int col, int width, int tab) {
    return cell(row, col, width, 7, tab);
  }

  tk::Label PoolLbl{*this, "PoolLbl", " Pool", cell(0, 0, 6, 11, 20)};
  tk::TextBox PoolBox{*this, "PoolBox", "1-12", cell(0, 6, 42, 14, 0)};
  // The letter after & is the button's access key; k, T, G, v, P and x are all different, and a
  // new button needs a letter of its own.
  tk::CommandButton FromPick{*this, "FromPick", "From Pic&ker", button(0, 49, 14, 1)};
  tk::CommandButton FromTop{*this, "FromTop", "&Top Third", button(0, 65, 13, 2)};
  tk::Label GuarLbl{*this, "GuarLbl", " Guarantee", cell(2, 0, 11, 11, 21)};
  tk::TextBox MatchBox{*this, "MatchBox", "3", cell(2, 11, 3, 14, 3)};
  tk::Label IfLbl{*this, "IfLbl", " if", cell(2, 14, 4, 11, 22)};
  tk::TextBox DrawnBox{*this, "DrawnBox", "3", cell(2, 18, 3, 14, 4)};
  tk::Label PriceLbl{*this, "PriceLbl", " Ticket price", cell(2, 23, 14, 11, 23)};
  tk::TextBox PriceBox{*this, "PriceBox", "1.00", cell(2, 37, 8, 14, 5)};
  tk::Label SecsLbl{*this, "SecsLbl", " Seconds", cell(2, 47, 9, 11, 24)};
  tk::TextBox SecsBox{*this, "SecsBox", "10", cell(2, 56, 5, 14, 6)};
  tk::CommandButton Generate{*this, "Generate", "&Generate", button(2, 65, 13, 7)};
  // One column per cell of the bar that ShowProgress draws.
  tk::Label ProgBar{*this, "ProgBar", "", cell(4, 0, 40, 7, 25)};
  tk::Label ProgText{*this, "ProgText", "", cell(4, 41, 37, 11, 26)};
  tk::ListBox Tickets{
      *this, "Tickets",
      tk::Props{
          .row = 6, .col = 0, .height = 14, .width = 38, .back = 11, .fore = 0, .tabIndex = 8}};
  // Starts at column 39, beside the 38 columns of the ticket list, and receives the report's lines
  // as one text with line breaks.
  tk::Label Summary{
      *this, "Summary", "",
      tk::Props{
          .row = 6, .col = 39, .height = 14, .width = 39, .back = 11, .fore = 0, .tabIndex = 27}};
  tk::Label FileLbl{*this, "FileLbl", " Save as", cell(20, 0, 9, 11, 28)};
  // The suggested name already passes the .csv test in SaveWheel_Click.
  tk::TextBox FileBox{*this, "FileBox", "WHEEL.CSV", cell(20, 9, 30, 14, 9)};
  tk::CommandButton SaveWheel{*this, "SaveWheel", "Sa&ve", button(22, 31, 8, 10)};
  tk::CommandButton PrintWheel{*this, "PrintWheel", "To &Printer", button(22, 17, 12, 11)};
  tk::CommandButton ExitWheel{*this, "ExitWheel", "E&xit to Menu", button(22, 1, 14, 12)};
};

}  // namespace numira
