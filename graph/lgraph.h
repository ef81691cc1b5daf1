#pragma once
// The distribution graph: a bar chart of how often each number was drawn, in
// number order or ranked by count, with the numbers in a label strip below.
#include "core/shared_state.h"
#include "toolkit/controls/command_button.h"
#include "toolkit/controls/picture_box.h"
#include "toolkit/controls/text_box.h"
#include "toolkit/forms/form.h"

namespace numira {

class Lgraph : public tk::Form {
 public:
  Lgraph(tk::Application& app, SharedState& shared);
  void Form_Load() override;

 private:
  void ChngView_Click();
  void Text1_KeyPress(int16_t& keyCode);
  void ExitButt_Click();
  // Draws the scale, the rules, the bars and the labels from rankedNumbers.
  void DrawGraph();

  SharedState& shared_;

  tk::PictureBox Picture1{
      *this, "Picture1",
      tk::Props{
          .row = 0, .col = 0, .height = 20, .width = 78, .back = 15, .fore = 0, .tabIndex = 2}};
  tk::TextBox Text1{*this, "Text1", "",
                    tk::Props{.row = 20,
                              .col = 10,
                              .height = 3,
                              .width = 68,
                              .back = 11,
                              .fore = 0,
                              .tabIndex = 0,
                              .multiLine = true,
                              .scrollBar = true}};
  tk::CommandButton ChngView{
      *this, "ChngView", "&Sorted",
      tk::Props{
          .row = 20, .col = 0, .height = 1, .width = 10, .back = 7, .fore = 0, .tabIndex = 3}};
  tk::CommandButton ExitButt{
      *this, "ExitButt", "E&xit",
      tk::Props{
          .row = 22, .col = 0, .height = 1, .width = 10, .back = 7, .fore = 0, .tabIndex = 1}};
};

}  // namespace numira
