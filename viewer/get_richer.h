#pragma once
// The document viewer: the how-to document in a read-only box, a table of
// contents that jumps to the topics, a word search and a printout.
#include <cstdint>
#include <string>

#include "core/shared_state.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/form.h"

namespace numira {

class GetRicher : public tk::Form {
 public:
  GetRicher(tk::Application& app, SharedState& shared);
  void Form_Load() override;

 private:
  void ReadDocument();
  void SelTxt_DblClick();
  void SelTxt_KeyPress(int16_t& keyCode);
  void JumpToTopic();
  void Exitbutton_Click();
  void Zippy_Click();
  void Ptr_Click();
  void PrintDocument();
  void DiscardKey(int16_t& keyCode);
  // Switches to the document view and places the caret at the pending topic's
  // heading or, with the word-search flag set, steps through the search word.
  void PositionCaret();
  void SearchWord();
  // Sends the caret to the end marker, near the end of the document, so that
  // placing it before a heading next scrolls back up only as far as needed and
  // the heading's line stands at the top of the box.
  void MoveToEndMarker();

  SharedState& shared_;
  int16_t pendingTopic_ = 0;
  std::string searchText_;
  bool wordSearch_ = false;
  std::string documentPath_;  // the file the document was read from

  tk::TextBox Text1{*this, "Text1", "",
                    tk::Props{.row = 0,
                              .col = 0,
                              .height = 3,
                              .width = 78,
                              .back = 11,
                              .fore = 0,
                              .tabIndex = 5,
                              .tabStop = false,
                              .multiLine = true,
                              .border = true}};
  tk::ListBox SelTxt{
      *this, "SelTxt",
      tk::Props{
          .row = 2, .col = 0, .height = 20, .width = 78, .back = 11, .fore = 0, .tabIndex = 0}};
  tk::TextBox TextBox{*this, "TextBox", "",
                      tk::Props{.row = 0,
                                .col = 0,
                                .height = 22,
                                .width = 78,
                                .back = 11,
                                .fore = 0,
                                .tabIndex = 2,
                                .multiLine = true,
                                .scrollBar = true}};
  tk::CommandButton Exitbutton{
      *this, "Exitbutton", "E&xit to Menu",
      tk::Props{
          .row = 22, .col = 3, .height = 1, .width = 16, .back = 7, .fore = 0, .tabIndex = 4}};
  tk::CommandButton Zippy{
      *this, "Zippy", "&Word Search",
      tk::Props{
          .row = 22, .col = 31, .height = 1, .width = 15, .back = 7, .fore = 0, .tabIndex = 1}};
  tk::CommandButton Ptr{
      *this, "Ptr", "To &Printer",
      tk::Props{
          .row = 22, .col = 60, .height = 1, .width = 14, .back = 7, .fore = 0, .tabIndex = 3}};
};

}  // namespace numira
