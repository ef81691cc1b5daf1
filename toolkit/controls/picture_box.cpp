/*
 * Stores each printed character with its colours in a row-by-row cell array, which draw copies to
 * the screen. The array's size and indexes depend on the width and height, so a change of either
 * starts an empty drawing through cls().
 */
#include "toolkit/controls/picture_box.h"

#include <algorithm>

namespace tk {

PictureBox::PictureBox(ControlHost& host, std::string name, const Props& props)
    : Control(host, std::move(name), props) {
  cls();
}

void PictureBox::cls() {
  cells_.assign(static_cast<size_t>(std::max(0, width() * height())),
                Cell{' ', foreColor(), backColor()});
  x_ = 0;
  y_ = 0;
  invalidate();
}

void PictureBox::setBackColor(uint8_t c) {
  Control::setBackColor(c);
  cls();
}

void PictureBox::setWidth(int v) {
  Control::setWidth(v);
  cls();
}

void PictureBox::setHeight(int v) {
  Control::setHeight(v);
  cls();
}

void PictureBox::print(std::string_view text, bool lineBreak) {
  for (const char c : text) {
    // Characters outside the picture are dropped, but the position still advances. In a box 10
    // wide, column 3 of row 2 is cell 23.
    if (x_ >= 0 && x_ < width() && y_ >= 0 && y_ < height()) {
      cells_[y_ * width() + x_] = Cell{static_cast<uint8_t>(c), foreColor(), backColor()};
    }
    ++x_;
  }
  invalidate();
  if (lineBreak) {
    x_ = 0;
    ++y_;
  }
}

void PictureBox::draw(Screen& screen, bool) const {
  const Rect r = screenRect();
  for (int row = 0; row < r.height; ++row) {
    for (int col = 0; col < r.width; ++col) {
      const Cell& c = cells_[row * r.width + col];
      screen.put(r.row + row, r.col + col, c.ch, c.fg, c.bg);
    }
  }
}

}  // namespace tk
