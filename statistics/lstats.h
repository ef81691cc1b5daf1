#pragma once
// The statistics form: whether the history looks like a fair draw, every number's figures, the
// patterns of the draws beside their exact expectations, the audit of every test with Holm's
// verdict, and an entry checker. Five pages, chosen with the option buttons along the top. The
// simulated fair histories run in slices after the form shows, their progress on the pages.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "statistics/audit.h"
#include "statistics/count_statistics.h"
#include "statistics/entry_checker.h"
#include "statistics/pattern_statistics.h"
#include "statistics/statistics_texts.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/control_array.h"
#include "toolkit/controls/frame.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/option_button.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/form.h"

namespace numira {

class Lstats : public tk::Form {
 public:
  Lstats(tk::Application& app, SharedState& shared);
  ~Lstats() override;
  void Form_Load() override;
  bool Form_KeyDown(const tk::KeyEvent& ev) override;

  enum Page { kFairness = 0, kNumbers = 1, kPatterns = 2, kEntries = 3, kAudit = 4 };

 private:
  void PageOption_Click(Page page);
  void SortNums_Click();
  void AuditList_Click();
  bool Simulation_Slice();
  void CheckEnt_Click();
  void FromPick_Click();
  void FromWheel_Click();
  void ClearEnt_Click();
  void EntryBox_KeyPress(int16_t& keyCode);
  void DiscardKey(int16_t& keyCode);
  void PrintStats_Click();
  void ExitStats_Click();

  void ShowPage(Page page);
  void FillNumberList();
  // The texts that the simulated fair histories change, again with the figures so far.
  void ShowAudit();
  void FinishSimulation();

  SharedState& shared_;
  CountStatistics counts_;
  PatternStatistics patterns_;
  Audit audit_;
  uint64_t historyKey_ = 0;  // the draws the audit read, as the audit cache knows them
  std::unique_ptr<AuditSimulator> simulator_;  // while fair histories are simulated
  std::vector<EntryCheck> checks_;
  NumberOrder order_ = NumberOrder::ByNumber;
  bool steppingPages_ = false;  // an arrow key is moving through the page buttons

  static constexpr tk::Props panel(int row, int height, uint8_t back, int tab) {
    return tk::cell(row, 0, height, 78, back, tab);
  }
  static constexpr tk::Props button(int col, int width, int tab) {
    return tk::cell(22, col, 1, width, 7, tab);
  }
  // Entries 1 to 5 in the left half, 6 to 10 in the right.
  static constexpr int entryRow(int i) { return 3 + i % 5; }
  static constexpr int entryCol(int i) { return i < 5 ? 0 : 39; }

  tk::OptionButton PageFair{*this, "PageFair", "&Fairness", tk::cell(0, 0, 1, 14, 11, 0)};
  tk::OptionButton PageNums{*this, "PageNums", "All &numbers", tk::cell(0, 15, 1, 16, 11, 1)};
  tk::OptionButton PagePatt{*this, "PagePatt", "Pa&tterns", tk::cell(0, 32, 1, 13, 11, 2)};
  tk::OptionButton PageAudi{*this, "PageAudi", "&Audit", tk::cell(0, 46, 1, 10, 11, 3)};
  tk::OptionButton PageEntr{*this, "PageEntr", "&Entry checker", tk::cell(0, 57, 1, 18, 11, 3)};
  tk::Label ShapeLbl{*this, "ShapeLbl", "", panel(1, 1, 7, 30)};

  tk::Label FairText{*this, "FairText", "", panel(2, 10, 11, 31)};
  tk::Frame VerdictBox{*this, "VerdictBox", " Verdict ", tk::cell(12, 0, 6, 78, 14, 38)};
  tk::Label VerdictLbl{*this, "VerdictLbl", "", tk::cell(13, 2, 4, 74, 14, 32)};
  tk::Label FairNote{*this, "FairNote", "", panel(18, 4, 11, 33)};

  tk::Label NumHdr{*this, "NumHdr", "", panel(2, 1, 7, 34)};
  tk::ListBox NumList{*this, "NumList", panel(3, 16, 11, 4)};
  tk::Label NumNote{*this, "NumNote", "", panel(19, 3, 11, 39)};

  tk::Label AuditHdr{*this, "AuditHdr", "", panel(2, 1, 7, 50)};
  tk::ListBox AuditList{*this, "AuditList", panel(3, 13, 11, 4)};
  tk::Label AuditNote{*this, "AuditNote", "", panel(16, 3, 11, 51)};
  tk::Label AuditVerd{*this, "AuditVerd", "", panel(19, 3, 14, 52)};

  tk::Label PattText{*this, "PattText", "", panel(2, 20, 11, 35)};

  tk::Label EntryHint{
      *this, "EntryHint",
      " Type up to 10 entries, numbers apart by blanks or commas; Enter checks them.",
      panel(2, 1, 11, 36)};
  tk::ControlArray<tk::Label> EntryNo{kMaxCheckedEntries, [this](int i) {
                                        return std::make_unique<tk::Label>(
                                            *this, "EntryNo", RightJustifiedIndex(i),
                                            tk::cell(entryRow(i), entryCol(i), 1, 4, 11, 40 + i));
                                      }};
  tk::ControlArray<tk::TextBox> EntryBox{
      kMaxCheckedEntries, [this](int i) {
        return std::make_unique<tk::TextBox>(
            *this, "EntryBox", "",
            tk::cell(entryRow(i), entryCol(i) + 4, 1, i < 5 ? 34 : 35, 14, 5 + i));
      }};
  tk::TextBox Results{*this, "Results", "",
                      tk::Props{.row = 9,
                                .col = 0,
                                .height = 12,
                                .width = 78,
                                .back = 11,
                                .fore = 0,
                                .tabIndex = 18,
                                .multiLine = true,
                                .scrollBar = true}};
  tk::Label OddsLine{*this, "OddsLine", kOddsLine, panel(21, 1, 14, 37)};

  tk::CommandButton ExitStats{*this, "ExitStats", "E&xit to Menu", button(1, 14, 21)};
  tk::CommandButton PrintStats{*this, "PrintStats", "To &Printer", button(17, 12, 20)};
  tk::CommandButton SortNums{*this, "SortNums", "&Sort by Count", button(31, 17, 19)};
  tk::CommandButton CheckEnt{*this, "CheckEnt", "&Check", button(31, 9, 15)};
  tk::CommandButton FromPick{*this, "FromPick", "From Pic&ker", button(42, 15, 16)};
  // Above the results: a wheel's tickets, all of them checked, the first ten in the boxes.
  tk::CommandButton FromWheel{*this, "FromWheel", "From &Wheels", tk::cell(8, 42, 1, 15, 7, 39)};
  tk::CommandButton ClearEnt{*this, "ClearEnt", "C&lear", button(59, 9, 17)};

  static std::string RightJustifiedIndex(int i);
};

}  // namespace numira
