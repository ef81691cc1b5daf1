#pragma once
// The My Tickets form: the tickets the player holds in a list with their window of draws and
// their result so far, typed in or taken from the picker, the wheels or a CSV; the prize table
// with each tier's odds and the value of a line; and the totals of what the tickets cost and won.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/shared_state.h"
#include "tickets/ticket_check.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/form.h"

namespace numira {

class Ltickets : public tk::Form {
 public:
  Ltickets(tk::Application& app, SharedState& shared);
  void Form_Load() override;

 private:
  void TicketList_Click();
  void AddTicket_Click();
  void ChangeTicket_Click();
  void DeleteTicket_Click();
  void FromPicker_Click();
  void FromWheels_Click();
  void FromCsv_Click();
  void SetPrizes_Click();
  void PrintTickets_Click();
  void ExitTickets_Click();

  // Checks every ticket again and shows the list, the prize table and the totals.
  void Refresh();
  // The lottery's shape, or a message and false when the database has none.
  bool HasShape();
  // The ticket typed in the boxes, or a message and nullopt when it is wrong.
  std::optional<Ticket> TicketTyped();
  // The ticket chosen in the list, or a message and -1 when none is.
  int ChosenTicket();
  // Adds each entry as a ticket with the date, draws and share typed.
  void AddEntries(const std::vector<std::vector<int16_t>>& entries, const char* source);
  // Writes the tickets file after a change.
  void Store();
  std::vector<std::string> ReportLines() const;

  SharedState& shared_;
  DrawCalendar calendar_;
  std::vector<TicketResult> results_;

  static constexpr tk::Props note(int row, int height, int tab) {
    return tk::cell(row, 0, height, 78, 9, tab);
  }
  static constexpr tk::Props button(int row, int col, int width, int tab) {
    return tk::cell(row, col, 1, width, 7, tab);
  }

  tk::Label ShapeLbl{*this, "ShapeLbl", "", note(0, 1, 30)};
  tk::Label ListHdr{*this, "ListHdr", "", tk::cell(1, 0, 1, 78, 7, 31)};
  tk::ListBox TicketList{*this, "TicketList", tk::cell(2, 0, 8, 78, 11, 0)};
  tk::Label EntryHdr{*this, "EntryHdr",
                     " Label         Numbers (k or more)              First date   Draws  Share",
                     note(10, 1, 32)};
  tk::TextBox LabelBox{*this, "LabelBox", "", tk::cell(11, 1, 1, 13, 14, 1)};
  tk::TextBox NumsBox{*this, "NumsBox", "", tk::cell(11, 15, 1, 32, 14, 2)};
  tk::TextBox DateBox{*this, "DateBox", "", tk::cell(11, 48, 1, 12, 14, 3)};
  tk::TextBox DrawsBox{*this, "DrawsBox", "1", tk::cell(11, 61, 1, 6, 14, 4)};
  tk::TextBox ShareBox{*this, "ShareBox", "1", tk::cell(11, 68, 1, 9, 14, 5)};
  tk::CommandButton AddTicket{*this, "AddTicket", "&Add", button(12, 1, 8, 6)};
  tk::CommandButton ChangeTicket{*this, "ChangeTicket", "C&hange", button(12, 10, 10, 7)};
  tk::CommandButton DeleteTicket{*this, "DeleteTicket", "&Delete", button(12, 21, 10, 8)};
  tk::CommandButton FromPicker{*this, "FromPicker", "From Pic&ker", button(12, 32, 14, 9)};
  tk::CommandButton FromWheels{*this, "FromWheels", "From &Wheels", button(12, 47, 14, 10)};
  tk::CommandButton FromCsv{*this, "FromCsv", "From &CSV", button(12, 62, 15, 11)};
  tk::Label PrizeHdr{*this, "PrizeHdr",
                     " Price    Prizes by match, such as 6:varies 5+bonus:varies 4:50 3:10",
                     note(13, 1, 33)};
  tk::TextBox PriceBox{*this, "PriceBox", "", tk::cell(14, 1, 1, 8, 14, 12)};
  tk::TextBox PrizeBox{*this, "PrizeBox", "", tk::cell(14, 10, 1, 53, 14, 13)};
  tk::CommandButton SetPrizes{*this, "SetPrizes", "Set Pri&zes", button(14, 64, 13, 14)};
  tk::Label PrizeText{*this, "PrizeText", "", tk::cell(15, 0, 5, 78, 11, 34)};
  tk::Label TotalsLbl{*this, "TotalsLbl", "", note(20, 1, 35)};
  tk::Label ShareLbl{*this, "ShareLbl", "", note(21, 1, 36)};
  tk::CommandButton ExitTickets{*this, "ExitTickets", "E&xit to Menu", button(22, 1, 15, 15)};
  tk::CommandButton PrintTickets{*this, "PrintTickets", "To &Printer", button(22, 18, 12, 16)};
};

}  // namespace numira
