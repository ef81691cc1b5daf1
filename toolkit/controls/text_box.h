#pragma once
// A text box, single-line or multi-line (lines wrap at the width, optional
// border and vertical scroll bar). Typed keys arrive as KeyPress first; a key
// left non-zero then edits the text at the caret.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/control.h"
#include "toolkit/text/text_layout.h"

namespace tk {

class TextBox : public Control {
 public:
  TextBox(ControlHost& host, std::string name, std::string_view text, const Props& props);

  const std::string& text() const { return text_; }
  // Replaces the text; the caret goes to the start. Runs Change when it differs.
  void setText(std::string_view text);
  // The caret as a 0-based offset. Setting it scrolls just enough to show it.
  int selStart() const { return caret_; }
  void setSelStart(int offset);
  // The selected text starts at the caret; typing replaces it. A single-line
  // box selects its whole text when it receives the focus (a click then
  // places the caret instead).
  int selLength() const { return selLength_; }
  void setSelLength(int length);
  bool multiLine() const { return props().multiLine; }
  // The first display line in view, and the number of display lines.
  int topLine() const { return top_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // The number of display lines the box shows at once.
  int visibleLines() const;

  bool canFocus() const override { return true; }
  void focusArrived() override;
  void setWidth(int v) override;
  void setHeight(int v) override;
  void draw(Screen& screen, bool focused) const override;
  bool handleKey(const KeyEvent& ev) override;
  void handleMouse(const MouseEvent& ev, int row, int col) override;
  std::optional<std::pair<int, int>> caret() const override;

 private:
  bool hasBorder() const;
  bool hasScrollBar() const;
  Rect textArea() const;  // screen cells of the text
  void relayout();
  void moveCaret(int offset);
  void ensureVisible();
  void applyKey(int16_t code);
  void edit(int from, int count, std::string_view insert);
  void scrollBy(int lines);
  int lineStartOf(int line) const { return lines_[line].start; }

  std::string text_;
  std::vector<TextLine> lines_;
  int caret_ = 0;
  int selLength_ = 0;
  int top_ = 0;
  int scrollCol_ = 0;
  int wantCol_ = -1;  // the column kept while moving up and down
};

}  // namespace tk
