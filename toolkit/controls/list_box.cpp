/*
 * Keeps a list of strings with one highlight and a scroll position, and turns keys and mouse
 * events into changes of these two. The keys and item clicks go through setListIndex, which clamps
 * the number, scrolls the item into view and runs Click if the highlight really moved. The wheel
 * and the scroll bar change only the scroll position, so the highlight may leave the view until it
 * is next set. Replacing or clearing the items drops the highlight without running Click.
 */
#include "toolkit/controls/list_box.h"

#include <algorithm>

#include "toolkit/controls/mouse_scrolling.h"
#include "toolkit/screen/box_drawing.h"
#include "toolkit/text/cp437.h"

namespace tk {

ListBox::ListBox(ControlHost& host, std::string name, const Props& props)
    : Control(host, std::move(name), props) {}

void ListBox::addItem(std::string_view item) {
  items_.emplace_back(item);
  invalidate();
}

void ListBox::removeItem(int index) {
  if (index < 0 || index >= listCount()) return;
  items_.erase(items_.begin() + index);
  invalidate();
  // The highlight keeps its number unless that is now past the end: with 3 items and index_ 2, a
  // removal makes it 1; removing the only item makes it -1.
  if (index_ >= listCount()) index_ = listCount() - 1;
  // Clamps top_ again, since the shorter list may have fewer positions to scroll to.
  setTopIndex(top_);
}

void ListBox::clear() {
  items_.clear();
  index_ = -1;
  top_ = 0;
  invalidate();
}

void ListBox::replaceItems(std::vector<std::string> items) {
  items_ = std::move(items);
  index_ = -1;
  top_ = 0;
  invalidate();
}

const std::string& ListBox::list(int index) const {
  static const std::string empty;
  if (index < 0 || index >= listCount()) return empty;
  return items_[index];
}

void ListBox::setIndexSilently(int index) {
  // For an empty list the range is -1 to -1, so no item can be highlighted.
  change(index_, std::clamp(index, -1, listCount() - 1));
  ensureVisible();
}

void ListBox::setListIndex(int index) {
  const int old = index_;
  setIndexSilently(index);
  // The comparison follows the clamping: asking for item 9 of 5 while item 4 is highlighted runs
  // no Click.
  if (index_ != old) click();
}

void ListBox::setTopIndex(int index) {
  // 10 items in 4 rows allow tops 0 to 6; a list that fits stays at 0.
  change(top_, std::clamp(index, 0, std::max(0, listCount() - rows())));
}

void ListBox::ensureVisible() {
  if (index_ < 0) return;
  if (index_ < top_) change(top_, index_);
  if (index_ >= top_ + rows()) change(top_, index_ - rows() + 1);
}

bool ListBox::handleKey(const KeyEvent& ev) {
  if (ev.alt) return false;
  const int last = listCount() - 1;
  // With no highlight, paging and the letter search count from item 0.
  const int at = std::max(index_, 0);
  switch (ev.key) {
    case Key::Up:
      setListIndex(std::max(0, index_ - 1));
      return true;
    case Key::Down:
      setListIndex(std::min(last, index_ + 1));
      return true;
    case Key::PageUp:
      setListIndex(std::max(0, at - rows()));
      return true;
    case Key::PageDown:
      setListIndex(std::min(last, at + rows()));
      return true;
    case Key::Home:
      setListIndex(last >= 0 ? 0 : -1);
      return true;
    case Key::End:
      setListIndex(last);
      return true;
    case Key::Enter:
      if (keyPress(13) != 0) itemActivated();
      return true;
    case Key::Char: {
      const int16_t code = keyPress(ev.byte);
      if (code <= 32 || code > 255) return true;
      // A letter jumps to the next item that starts with it, blanks skipped.
      const uint8_t want = toLower(static_cast<uint8_t>(code));
      // The search wraps and tries the current item last: from item 3 of 5 the order is 4, 0, 1,
      // 2, 3. Repeating a letter thus walks through its items.
      for (int step = 1; step <= listCount(); ++step) {
        const int i = (at + step) % listCount();
        const std::string& item = items_[i];
        const size_t p = item.find_first_not_of(' ');
        if (p != std::string::npos && toLower(static_cast<uint8_t>(item[p])) == want) {
          setListIndex(i);
          break;
        }
      }
      return true;
    }
    default:
      return false;
  }
}

void ListBox::handleMouse(const MouseEvent& ev, int row, int col) {
  const Rect r = screenRect();
  if (const int wheel = wheelLines(ev.action)) {
    setTopIndex(top_ + wheel);
    return;
  }
  if (listCount() > rows() && col == r.col + r.width - 1) {
    setTopIndex(top_ + scrollBarStep(row, r.row, r.height, rows()));
    return;
  }
  // With top_ 10 and the box at screen row 5, a click on row 7 means item 12.
  const int item = top_ + row - r.row;
  if (item < 0 || item >= listCount()) return;
  setListIndex(item);
  if (ev.action == MouseAction::DoubleClick) {
    fire(onDblClick);
    itemActivated();
  }
}

void ListBox::draw(Screen& screen, bool focused) const {
  const Rect r = screenRect();
  screen.fill(r, ' ', foreColor(), backColor());
  const bool bar = listCount() > rows() && r.width > 1;
  const int textWidth = bar ? r.width - 1 : r.width;
  for (int i = 0; i < r.height; ++i) {
    const int item = top_ + i;
    if (item >= listCount()) break;
    const bool selected = item == index_;
    // The highlight is reversed; while the list has the focus it is blue.
    const uint8_t fg = selected ? (focused ? 15 : backColor()) : foreColor();
    const uint8_t bg = selected ? (focused ? 1 : foreColor()) : backColor();
    if (selected) screen.fill(Rect{r.row + i, r.col, 1, textWidth}, ' ', fg, bg);
    screen.write(r.row + i, r.col, displayText(item), fg, bg, textWidth);
  }
  if (bar) {
    drawScrollBar(screen, r.row, r.col + r.width - 1, r.height, top_, rows(), listCount(),
                  foreColor(), backColor());
  }
}

}  // namespace tk
