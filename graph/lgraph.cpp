/*
 * Draws the counts in rankedNumbers as a bar chart of block characters, with the number of each
 * bar in a three-row strip below. Loading the form and pressing the view button both set
 * navigationMode, call RankNumbers and then redraw, in that order, because the ranking is handed
 * the state and the drawing reads the ranked table. The shared text buffers serve as scratch space
 * for the label rows.
 */
#include "graph/lgraph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>

#include "core/shared_routines.h"
#include "toolkit/forms/application.h"
#include "toolkit/text/number_format.h"

namespace numira {

namespace {

constexpr char kFullBlock = static_cast<char>(219);
constexpr int kBarRows = 18;
constexpr int kBottomRow = 19;
constexpr int kRuleColumn = 10;
const std::string kRule(62, '_');
constexpr const char* kFailure = "Cannot complete Graph.";

}  // namespace

Lgraph::Lgraph(tk::Application& app, SharedState& shared)
    : tk::Form(app, "Lgraph", "",
               tk::Props{.row = 0, .col = 0, .height = 25, .width = 80, .back = 9, .fore = 0}),
      shared_(shared) {
  ChngView.onClick = [this] { ChngView_Click(); };
  Text1.onKeyPress = [this](int16_t& k) { Text1_KeyPress(k); };
  ExitButt.onClick = [this] { ExitButt_Click(); };
  cancelButton = &ExitButt;
}

void Lgraph::Form_Load() {
  setCaption(" Number distribution in" + tk::signedNumberText(shared_.database.recordCount) +
             " Draws");
  // On screen before drawing, so a failure's message stands over the graph.
  show();
  shared_.state.navigationMode = 0;
  RankNumbers(shared_.database, shared_.state);
  DrawGraph();
}

void Lgraph::ChngView_Click() {
  // The caption names the view that a click will bring, so it also tells which view is showing
  // now.
  if (ChngView.caption() == "&Sorted") {
    ChngView.setCaption("&Normal");
    shared_.state.navigationMode = 1;
  } else {
    ChngView.setCaption("&Sorted");
    shared_.state.navigationMode = 0;
  }
  RankNumbers(shared_.database, shared_.state);
  DrawGraph();
}

void Lgraph::Text1_KeyPress(int16_t& keyCode) {
  // A zeroed key is discarded, which keeps the label strip from being edited by typing.
  keyCode = 0;
  app().beep();
}

void Lgraph::ExitButt_Click() {
  unload();
}

void Lgraph::DrawGraph() {
  std::array<std::string, 4>& rows = shared_.state.textBuffers;
  const RankTable& ranked = shared_.database.rankedNumbers;
  const int highest = std::clamp<int>(shared_.database.highestNumber, 0, kMaxNumber);
  try {
    rows[1].clear();
    rows[2].clear();
    rows[3].clear();

    int largest = 0;
    for (int i = 1; i <= highest; ++i) largest = std::max<int>(largest, ranked[i].count);

    for (int r = kBottomRow; r >= 1; --r) {
      Picture1.setCurrentX(1);
      Picture1.setCurrentY(r);
      if (r == 1) Picture1.print(RightJustify(tk::formatNumber(largest, "##"), 5), false);
      // The middle of the scale: a largest count of 5 is labelled with its half, 2.5, and a
      // largest count of 1 gets no label here.
      if (r == 10 && largest / 2.0 >= 1) {
        Picture1.print(RightJustify(tk::formatNumber(largest / 2.0, "##.##"), 5), false);
      }
      Picture1.setCurrentX(kRuleColumn);
      Picture1.print(kRule);
    }

    if (largest == 0) {  // every count 0: the bars have no scale
      app().msgBox(kFailure, tk::kOkOnly, caption());
      return;
    }
    for (int i = 1; i <= highest; ++i) {
      const float y = static_cast<float>(static_cast<double>(ranked[i].count) / largest * kBarRows);
      // k is the number of empty rows above the bar, and a fraction makes the bar one block
      // taller. With a largest count of 12, a count of 1 gives y = 1.5, k = 16 and blocks in rows
      // 19 and 18; a count of 12 gives k = 0 and rows 19 to 2; a count of 0 gives k = 18 and no
      // block.
      const int k = static_cast<int>(std::floor(kBarRows - static_cast<double>(y)));
      // Colours 0 to 14 repeat along the bars; 15 is left out because it is the picture's
      // background.
      Picture1.setForeColor(static_cast<uint8_t>((i - 1) % 15));
      for (int r = kBottomRow; r >= k + 2; --r) {
        Picture1.setCurrentX(kRuleColumn + i);
        Picture1.setCurrentY(r);
        Picture1.print(std::string_view(&kFullBlock, 1));
      }
    }

    rows[1].assign(1, ' ');
    rows[2].assign(2, ' ');
    rows[3].assign(3, ' ');
    for (int i = 1; i <= highest; ++i) {
      const std::string label = std::to_string(ranked[i].number);
      // The rows start with 1, 2 and 3 blanks and a label of one or two digits fills three cells,
      // so label i begins at cell i, in step with bar i: label 4 follows label 1 in the first row,
      // at cell 4.
      std::string& row = rows[(i - 1) % 3 + 1];
      row += label;
      row += label.size() == 1 ? "  " : " ";
    }
    Text1.setText(rows[1] + "\r\n" + rows[2] + "\r\n" + rows[3] + "\r\n\r\n");

    rows[1].clear();
    rows[2].clear();
    rows[3].clear();
    Picture1.setForeColor(0);
  } catch (const std::exception&) {
    app().msgBox(kFailure, tk::kOkOnly, caption());
  }
}

}  // namespace numira
