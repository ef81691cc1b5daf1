#pragma once
// A list box: items, one highlighted (ListIndex, -1 for none), scrolling to
// keep it in view. Changing ListIndex runs Click; a double click runs DblClick.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/control.h"

namespace tk {

class ListBox : public Control {
 public:
  ListBox(ControlHost& host, std::string name, const Props& props);

  void addItem(std::string_view item);
  void removeItem(int index);
  void clear();
  int listCount() const { return static_cast<int>(items_.size()); }
  const std::string& list(int index) const;
  int listIndex() const { return index_; }
  // Highlights an item (-1: none) and runs Click when the highlight changes.
  void setListIndex(int index);
  int topIndex() const { return top_; }
  void setTopIndex(int index);

  bool canFocus() const override { return true; }
  void draw(Screen& screen, bool focused) const override;
  bool handleKey(const KeyEvent& ev) override;
  void handleMouse(const MouseEvent& ev, int row, int col) override;

 protected:
  // Enter or a double click on an item; derived lists open it.
  virtual void itemActivated() {}
  // The text drawn for an item (derived lists may decorate it).
  virtual std::string displayText(int index) const { return items_[index]; }
  void replaceItems(std::vector<std::string> items);
  void setIndexSilently(int index);

 private:
  int rows() const { return std::max(1, height()); }
  void ensureVisible();

  std::vector<std::string> items_;
  int index_ = -1;
  int top_ = 0;
};

}  // namespace tk
