#pragma once
// A picture box that keeps its drawing: text printed at a print position (in
// cells from its top-left corner) in its current text colour.
#include <string_view>
#include <vector>

#include "toolkit/controls/control.h"

namespace tk {

class PictureBox : public Control {
 public:
  PictureBox(ControlHost& host, std::string name, const Props& props);

  // Clears the drawing to the background colour; the print position goes home.
  void cls();
  int currentX() const { return x_; }
  int currentY() const { return y_; }
  void setCurrentX(int x) { x_ = x; }
  void setCurrentY(int y) { y_ = y; }
  // Prints at the print position; with a line break the position then moves
  // to the start of the next row, otherwise it stays after the text.
  void print(std::string_view text, bool lineBreak = true);
  // A new background colour clears the drawing in it.
  void setBackColor(uint8_t c) override;
  void setWidth(int v) override;
  void setHeight(int v) override;
  // The cell drawn at (row, col) of the picture.
  const Cell& cellAt(int row, int col) const { return cells_[row * width() + col]; }

  void draw(Screen& screen, bool focused) const override;

 private:
  std::vector<Cell> cells_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace tk
