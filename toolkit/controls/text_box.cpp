/*
 * Edits a text held as one string, with the caret and the start of the selection as a single
 * offset into it. The display lines are derived from the string, so relayout() must follow each
 * change of text or size before anything reads them; ensureVisible() then scrolls to the caret.
 * Typed keys pass from handleKey through KeyPress to applyKey and edit(), while movement keys and
 * clicks set the caret. A multi-line box scrolls by lines with top_, a single-line box by columns
 * with scrollCol_.
 */
#include "toolkit/controls/text_box.h"

#include <algorithm>

#include "toolkit/controls/mouse_scrolling.h"
#include "toolkit/screen/box_drawing.h"

namespace tk {

TextBox::TextBox(ControlHost& host, std::string name, std::string_view text, const Props& props)
    : Control(host, std::move(name), props), text_(text) {
  relayout();
}

bool TextBox::hasBorder() const {
  // A smaller box would have no cell left for text inside the border.
  return props().border && height() >= 3 && width() >= 3;
}

bool TextBox::hasScrollBar() const {
  return multiLine() && props().scrollBar;
}

Rect TextBox::textArea() const {
  Rect r = screenRect();
  if (hasBorder()) r = r.inside();
  if (hasScrollBar()) r.width -= 1;
  // At least one cell is kept each way, so that the layout, the scrolling and the clamping of
  // clicks have a valid range even in a tiny box.
  r.width = std::max(r.width, 1);
  r.height = std::max(r.height, 1);
  return r;
}

int TextBox::visibleLines() const {
  return multiLine() ? textArea().height : 1;
}

void TextBox::relayout() {
  if (multiLine()) {
    lines_ = layoutText(text_, textArea().width, true);
  } else {
    // A single-line box has one line covering the whole text, so code that looks up lines works
    // for both kinds.
    lines_.assign(1, TextLine{0, static_cast<int>(text_.size())});
  }
  // The text or the number of lines may have shrunk, so the caret and the scroll position are
  // pulled back into range.
  caret_ = std::clamp(caret_, 0, static_cast<int>(text_.size()));
  const int maxTop = std::max(0, lineCount() - visibleLines());
  top_ = std::clamp(top_, 0, maxTop);
}

void TextBox::setWidth(int v) {
  Control::setWidth(v);
  relayout();
  ensureVisible();
}

void TextBox::setHeight(int v) {
  Control::setHeight(v);
  relayout();
  ensureVisible();
}

void TextBox::setText(std::string_view text) {
  const bool changed = text != text_;
  text_ = text;
  caret_ = 0;
  selLength_ = 0;
  top_ = 0;
  scrollCol_ = 0;
  wantCol_ = -1;
  relayout();
  invalidate();
  // Change runs last, when the caret, scrolling and lines already match the new text, so its
  // handler can read or set them.
  if (changed) fire(onChange);
}

void TextBox::setSelStart(int offset) {
  moveCaret(offset);
  // A deliberate placement forgets the column kept for Up and Down; moveCaret leaves it alone
  // because vertical moves rely on it.
  wantCol_ = -1;
}

void TextBox::moveCaret(int offset) {
  const bool selected = selLength_ > 0;
  const int top = top_;
  const int scrollCol = scrollCol_;
  caret_ = std::clamp(offset, 0, static_cast<int>(text_.size()));
  selLength_ = 0;
  ensureVisible();
  // The caret alone is not drawn in the cells.
  if (selected || top != top_ || scrollCol != scrollCol_) invalidate();
}

void TextBox::setSelLength(int length) {
  // The selection can't pass the end: with 10 characters and the caret at 7, at most 3 are
  // selected.
  change(selLength_, std::clamp(length, 0, static_cast<int>(text_.size()) - caret_));
}

void TextBox::focusArrived() {
  if (multiLine()) return;
  caret_ = 0;
  scrollCol_ = 0;
  selLength_ = static_cast<int>(text_.size());
  invalidate();
}

void TextBox::ensureVisible() {
  if (multiLine()) {
    const int line = lineOfOffset(lines_, caret_);
    const int rows = visibleLines();
    if (line < top_) top_ = line;
    if (line >= top_ + rows) top_ = line - rows + 1;
  } else {
    const int w = textArea().width;
    if (caret_ < scrollCol_) scrollCol_ = caret_;
    // Scrolls just far enough to put the caret in the last column: in a width of 10, caret 12
    // gives scrollCol_ 3 and shows at column 9.
    if (caret_ >= scrollCol_ + w) scrollCol_ = caret_ - w + 1;
  }
}

void TextBox::scrollBy(int lines) {
  const int maxTop = std::max(0, lineCount() - visibleLines());
  change(top_, std::clamp(top_ + lines, 0, maxTop));
}

// The single path for changes made by typing: replaces count characters at from and puts the caret
// after the inserted text. The lines are rebuilt before ensureVisible() looks up the caret's line,
// and Change runs once all is consistent.
void TextBox::edit(int from, int count, std::string_view insert) {
  text_.replace(static_cast<size_t>(from), static_cast<size_t>(count), insert);
  caret_ = from + static_cast<int>(insert.size());
  selLength_ = 0;
  wantCol_ = -1;
  relayout();
  ensureVisible();
  invalidate();
  fire(onChange);
}

void TextBox::applyKey(int16_t code) {
  const int n = static_cast<int>(text_.size());
  if (selLength_ > 0) {
    // Typing replaces the selection; Backspace and Delete remove it.
    if (code == 8 || code == 127) {
      edit(caret_, selLength_, {});
    } else if (code == 13) {
      if (multiLine()) edit(caret_, selLength_, "\r\n");
    } else if (code >= 32 && code <= 255) {
      const char c = static_cast<char>(code);
      edit(caret_, selLength_, std::string_view(&c, 1));
    }
    return;
  }
  if (code == 8) {
    if (caret_ == 0) return;
    // A CR LF pair counts as one line break and is removed whole, so no half of it stays behind.
    const bool pair = caret_ >= 2 && text_[caret_ - 1] == '\n' && text_[caret_ - 2] == '\r';
    edit(caret_ - (pair ? 2 : 1), pair ? 2 : 1, {});
  } else if (code == 127) {
    if (caret_ >= n) return;
    const bool pair = text_[caret_] == '\r' && caret_ + 1 < n && text_[caret_ + 1] == '\n';
    edit(caret_, pair ? 2 : 1, {});
  } else if (code == 13) {
    if (multiLine()) edit(caret_, 0, "\r\n");
  } else if (code >= 32 && code <= 255) {
    const char c = static_cast<char>(code);
    edit(caret_, 0, std::string_view(&c, 1));
  }
}

bool TextBox::handleKey(const KeyEvent& ev) {
  // -1 marks a key that types nothing and goes on to the movement code below.
  int16_t code = -1;
  switch (ev.key) {
    case Key::Char:
      if (ev.alt) return false;
      code = ev.byte;
      break;
    case Key::Enter:
      code = 13;
      break;
    case Key::Backspace:
      code = 8;
      break;
    case Key::Delete:
      code = 127;
      break;
    default:
      break;
  }
  if (code >= 0) {
    code = keyPress(code);
    // KeyPress may change the code or cancel it with 0; the key counts as handled either way.
    if (code != 0) applyKey(code);
    return true;
  }

  const int n = static_cast<int>(text_.size());
  const int line = lineOfOffset(lines_, caret_);
  auto lineEnd = [&](int l) { return lines_[l].start + lines_[l].length; };
  auto vertical = [&](int target) {
    // The wanted column is noted at the first vertical move and survives shorter lines: from
    // column 8 through a line of 3 characters, the caret returns to column 8 on a longer one.
    if (wantCol_ < 0) wantCol_ = caret_ - lines_[line].start;
    target = std::clamp(target, 0, lineCount() - 1);
    const int keep = wantCol_;
    moveCaret(lines_[target].start + std::min(keep, lines_[target].length));
    wantCol_ = keep;
  };
  if (selLength_ > 0 && (ev.key == Key::Left || ev.key == Key::Right)) {
    // An arrow ends the selection at its near end.
    setSelStart(ev.key == Key::Left ? caret_ : caret_ + selLength_);
    return true;
  }
  switch (ev.key) {
    case Key::Left: {
      int to = caret_ - 1;
      // Steps over a line break as a whole: in "a\r\nb", Left from offset 3 goes to 1, and Right
      // from 1 goes to 3.
      if (to >= 1 && text_[to] == '\n' && text_[to - 1] == '\r') --to;
      setSelStart(to);
      return true;
    }
    case Key::Right: {
      int to = caret_ + 1;
      if (caret_ < n && text_[caret_] == '\r' && caret_ + 1 < n && text_[caret_ + 1] == '\n') ++to;
      setSelStart(to);
      return true;
    }
    case Key::Home:
      setSelStart(ev.ctrl ? 0 : lines_[line].start);
      return true;
    case Key::End:
      setSelStart(ev.ctrl ? n : lineEnd(line));
      return true;
    case Key::Up:
      vertical(line - 1);
      return true;
    case Key::Down:
      vertical(line + 1);
      return true;
    case Key::PageUp:
      // The view moves a page first; moving the caret alone would scroll only as far as needed to
      // show it.
      scrollBy(-visibleLines());
      vertical(line - visibleLines());
      return true;
    case Key::PageDown:
      scrollBy(visibleLines());
      vertical(line + visibleLines());
      return true;
    default:
      return false;
  }
}

void TextBox::handleMouse(const MouseEvent& ev, int row, int col) {
  const Rect area = textArea();
  if (const int wheel = wheelLines(ev.action)) {
    if (multiLine()) scrollBy(wheel);
    return;
  }
  // textArea() has already given up the bar's column, so the bar lies just right of the area.
  if (hasScrollBar() && col == area.col + area.width && row >= area.row &&
      row < area.row + area.height) {
    scrollBy(scrollBarStep(row, area.row, area.height, visibleLines()));
    return;
  }
  // A click on the border counts as one on the nearest text cell, and one below the last line goes
  // to that line.
  const int r = std::clamp(row - area.row, 0, area.height - 1);
  const int c = std::clamp(col - area.col, 0, area.width - 1);
  const int line = std::min(multiLine() ? top_ + r : 0, lineCount() - 1);
  const int offset = multiLine() ? c : c + scrollCol_;
  setSelStart(lines_[line].start + std::min(offset, lines_[line].length));
  if (ev.action == MouseAction::Press) {
    click();
  } else if (ev.action == MouseAction::DoubleClick) {
    click();
    fire(onDblClick);
  }
}

std::optional<std::pair<int, int>> TextBox::caret() const {
  const Rect area = textArea();
  if (multiLine()) {
    const int line = lineOfOffset(lines_, caret_);
    // A caret scrolled out of view, by the wheel for example, is not shown.
    if (line < top_ || line >= top_ + area.height) return std::nullopt;
    // Behind a line that fills the width the caret stays on the last cell.
    const int col = std::min(caret_ - lines_[line].start, area.width - 1);
    return std::make_pair(area.row + line - top_, area.col + col);
  }
  return std::make_pair(area.row, area.col + std::min(caret_ - scrollCol_, area.width - 1));
}

void TextBox::draw(Screen& screen, bool focused) const {
  const Rect box = screenRect();
  screen.fill(box, ' ', foreColor(), backColor());
  if (hasBorder()) drawBox(screen, box, foreColor(), backColor());
  const Rect area = textArea();
  const std::string_view text(text_);
  if (multiLine()) {
    for (int i = 0; i < area.height; ++i) {
      const int line = top_ + i;
      if (line >= lineCount()) break;
      screen.write(area.row + i, area.col, text.substr(lines_[line].start, lines_[line].length),
                   foreColor(), backColor(), area.width);
    }
    if (hasScrollBar()) {
      drawScrollBar(screen, area.row, area.col + area.width, area.height, top_, area.height,
                    lineCount(), foreColor(), backColor());
    }
  } else if (scrollCol_ < static_cast<int>(text.size())) {
    // Reached only while scrollCol_ lies inside the text, since substr throws for a start past the
    // end.
    screen.write(area.row, area.col, text.substr(scrollCol_), foreColor(), backColor(), area.width);
  }
  if (focused && selLength_ > 0) {
    // The selection shows in reversed colours.
    for (int off = caret_; off < caret_ + selLength_; ++off) {
      int r = area.row;
      int c = area.col + off - scrollCol_;
      if (multiLine()) {
        const int line = lineOfOffset(lines_, off);
        // Skips characters on lines out of view and those beyond a line's length, such as its line
        // break, which have no cell.
        if (line < top_ || line >= top_ + area.height ||
            off - lines_[line].start >= lines_[line].length) {
          continue;
        }
        r = area.row + line - top_;
        c = area.col + off - lines_[line].start;
      }
      if (c < area.col || c >= area.col + area.width) continue;
      screen.put(r, c, static_cast<uint8_t>(text_[off]), backColor(), foreColor());
    }
  }
}

}  // namespace tk
