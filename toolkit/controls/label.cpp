/*
 * Draws a caption inside the label's rectangle: the text layout splits it into lines, and each is
 * placed by the alignment property. The rectangle is filled first, so cells beside and below the
 * text show the background.
 */
#include "toolkit/controls/label.h"

#include <algorithm>

#include "toolkit/text/text_layout.h"

namespace tk {

Label::Label(ControlHost& host, std::string name, std::string_view caption, const Props& props)
    : Control(host, std::move(name), props) {
  setCaption(caption);
}

void Label::draw(Screen& screen, bool) const {
  const Rect r = screenRect();
  screen.fill(r, ' ', foreColor(), backColor());
  const std::string& text = caption();
  const auto lines = layoutText(text, r.width, r.height > 1);
  const int rows = std::min<int>(r.height, static_cast<int>(lines.size()));
  for (int i = 0; i < rows; ++i) {
    const std::string_view line = std::string_view(text).substr(lines[i].start, lines[i].length);
    const int len = std::min<int>(r.width, static_cast<int>(line.size()));
    int col = r.col;
    // A 3-letter line in 10 cells starts 3 cells in when centred and 7 when right-aligned.
    if (props().align == Align::Center) col += (r.width - len) / 2;
    if (props().align == Align::Right) col += r.width - len;
    screen.write(r.row + i, col, line, foreColor(), backColor(), len);
  }
}

}  // namespace tk
