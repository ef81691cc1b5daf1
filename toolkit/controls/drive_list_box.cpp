/*
 * A closed box that grows downwards into a list of drives. load() keeps drives_ and directories_
 * parallel, one remembered directory per drive, with index_ as the choice in both. While the list
 * is open, hot_ is the highlighted row and top_ the first one shown; they change nothing in the
 * choice until choose() closes the list and passes the row to setListIndex(), which runs Change.
 * The control's height includes the open list, while closedHeight_ remembers the box alone.
 */
#include "toolkit/controls/drive_list_box.h"

#include <algorithm>

#include "toolkit/platform/paths.h"
#include "toolkit/platform/platform.h"
#include "toolkit/screen/box_drawing.h"
#include "toolkit/text/cp437.h"

namespace tk {

namespace {

constexpr int kMaxDropRows = 8;
constexpr uint8_t kArrowDown = 0x19;

// The text of a drive in a field of width cells: its end when it is too long.
std::string fitted(const std::string& text, int width) {
  if (width <= 0) return {};
  if (static_cast<int>(text.size()) <= width) return text;
  if (width <= 2) return text.substr(text.size() - static_cast<size_t>(width));
  // In 10 cells "/media/backup" becomes "..a/backup": two dots and the last eight characters. At
  // widths of 1 or 2 there is no room for the dots.
  return ".." + text.substr(text.size() - static_cast<size_t>(width - 2));
}

}  // namespace

std::vector<std::string> systemDrives(FileSystem& files) {
  std::vector<std::string> drives{"/"};
  auto add = [&drives](const std::string& path) {
    if (path.empty() || path.front() != '/') return;
    const std::string p = normalizePath(path, "/");
    // The home directory may be the root or a mount point itself, so repeats are dropped after
    // normalizing.
    if (std::find(drives.begin(), drives.end(), p) == drives.end()) drives.push_back(p);
  };
  add(files.homeDirectory());
  for (const std::string& point : files.mountPoints()) {
    const std::string p = normalizePath(point, "/");
    if (pathIsWithin(p, "/media") || pathIsWithin(p, "/run/media") || pathIsWithin(p, "/mnt")) {
      add(p);
    }
  }
  return drives;
}

DriveListBox::DriveListBox(ControlHost& host, std::string name, const Props& props)
    : Control(host, std::move(name), props), closedHeight_(std::max(1, props.height)) {
  FileSystem& files = host.fileSystem();
  load(systemDrives(files));
  const std::string here = normalizePath(utf8ToCp437(files.currentDirectory()), "/");
  int best = 0;
  for (int i = 0; i < listCount(); ++i) {
    // The longest match wins: for "/mnt/disk/docs" both "/" and "/mnt/disk" match, and the second
    // is chosen. Row 0 is the starting value because systemDrives() puts "/" first.
    if (pathIsWithin(here, drives_[i]) && drives_[i].size() > drives_[best].size()) best = i;
  }
  index_ = best;
  directories_[best] = here;
}

void DriveListBox::load(const std::vector<std::string>& drives) {
  std::vector<std::string> names;
  std::vector<std::string> directories;
  for (const std::string& d : drives) {
    bool ok = true;
    std::string name = utf8ToCp437(d, &ok);
    // A name that cannot be written in program text is left out, as it could not be turned back
    // into the path on disk.
    if (!ok) continue;
    // A drive still listed keeps its current directory.
    const auto old = std::find(drives_.begin(), drives_.end(), name);
    // The members still hold the old lists here, so the remembered directory is found by the
    // drive's old position. A new drive starts at its root.
    directories.push_back(old != drives_.end() ? directories_[old - drives_.begin()] : name);
    names.push_back(std::move(name));
  }
  // This must be a copy, since drive() returns a reference into drives_, which is replaced next.
  const std::string chosen = drive();
  drives_ = std::move(names);
  directories_ = std::move(directories);
  const auto at = std::find(drives_.begin(), drives_.end(), chosen);
  // When the chosen drive has gone, the first one takes its place, or -1 if the list is empty.
  // Change is not run for this.
  index_ =
      at != drives_.end() ? static_cast<int>(at - drives_.begin()) : (drives_.empty() ? -1 : 0);
}

const std::string& DriveListBox::list(int index) const {
  static const std::string empty;
  if (index < 0 || index >= listCount()) return empty;
  return drives_[index];
}

void DriveListBox::setListIndex(int index) {
  // With no drives both limits are -1, so the index stays "none".
  index = std::clamp(index, -1, listCount() - 1);
  if (index == index_) return;
  index_ = index;
  invalidate();
  fire(onChange);
}

std::string DriveListBox::directory() const {
  if (index_ < 0) return {};
  return directories_[index_];
}

void DriveListBox::setDrive(std::string_view path) {
  const std::string p = normalizePath(path, directory().empty() ? "/" : directory());
  int best = -1;
  for (int i = 0; i < listCount(); ++i) {
    if (pathIsWithin(p, drives_[i]) && (best < 0 || drives_[i].size() > drives_[best].size())) {
      best = i;
    }
  }
  if (best < 0) return;
  // The directory is stored before Change can run, so a handler calling directory() gets the new
  // path. A new path on the same drive is stored without running Change.
  directories_[best] = p;
  setListIndex(best);
}

void DriveListBox::refresh() {
  load(systemDrives(host().fileSystem()));
  invalidate();
}

int DriveListBox::dropRows() const {
  // Below the box, inside the form, with a border above and below the rows.
  const int room = host().interiorRect().height - top() - closedHeight_ - 2;
  // In an interior 20 rows high, a one-row box at row 10 leaves 20 - 10 - 1 - 2 = 7 rows, so 12
  // drives show 7 at a time. At least one row is kept even when there is no room.
  return std::max(1, std::min({kMaxDropRows, listCount(), room}));
}

void DriveListBox::setDroppedDown(bool open) {
  if (open == dropped_) return;
  if (open && listCount() == 0) return;
  dropped_ = open;
  invalidate();
  if (open) {
    hot_ = std::max(index_, 0);
    // Places the chosen row at the bottom of the list where possible. With 12 drives, 7 rows and
    // row 9 chosen, top_ is 3 and rows 3 to 9 show.
    top_ = std::clamp(hot_ - dropRows() + 1, 0, std::max(0, listCount() - dropRows()));
    // The added height makes screenRect() cover the list and its two border rows. dropRows() uses
    // closedHeight_, so its result does not shift as the control grows.
    Control::setHeight(closedHeight_ + dropRows() + 2);
  } else {
    Control::setHeight(closedHeight_);
  }
}

void DriveListBox::moveHot(int to) {
  invalidate();
  hot_ = std::clamp(to, 0, listCount() - 1);
  if (hot_ < top_) top_ = hot_;
  // Scrolls just far enough: with 7 rows from top_ 3, moving to row 10 makes top_ 4.
  if (hot_ >= top_ + dropRows()) top_ = hot_ - dropRows() + 1;
}

void DriveListBox::choose(int index) {
  // Closing comes first, so a Change handler finds the list shut and the height restored.
  setDroppedDown(false);
  setListIndex(index);
}

bool DriveListBox::handleKey(const KeyEvent& ev) {
  const bool altArrow = ev.alt && (ev.key == Key::Down || ev.key == Key::Up);
  if (!dropped_) {
    switch (ev.key) {
      case Key::Enter:
        // A KeyPress handler can set the code to 0 to keep the list closed.
        if (keyPress(13) != 0) setDroppedDown(true);
        return true;
      case Key::Char:
        if (ev.alt) return false;
        if (keyPress(ev.byte) == ' ') setDroppedDown(true);
        return true;
      case Key::F4:
      case Key::Down:
      case Key::Up:
        setDroppedDown(true);
        return true;
      default:
        return false;
    }
  }
  // Tested before the switch below, where Up and Down would move the highlight even with Alt held.
  if (altArrow || ev.key == Key::F4 || ev.key == Key::Enter ||
      (ev.key == Key::Char && !ev.alt && ev.byte == ' ')) {
    choose(hot_);
    return true;
  }
  switch (ev.key) {
    case Key::Escape:
      setDroppedDown(false);
      return true;
    case Key::Up:
      moveHot(hot_ - 1);
      return true;
    case Key::Down:
      moveHot(hot_ + 1);
      return true;
    case Key::PageUp:
      moveHot(hot_ - dropRows());
      return true;
    case Key::PageDown:
      moveHot(hot_ + dropRows());
      return true;
    case Key::Home:
      moveHot(0);
      return true;
    case Key::End:
      moveHot(listCount() - 1);
      return true;
    case Key::Char:
      // Plain characters are swallowed while the list is open; those with Alt are reported as
      // unused.
      return !ev.alt;
    default:
      return false;
  }
}

void DriveListBox::handleMouse(const MouseEvent& ev, int row, int col) {
  const Rect r = screenRect();
  const bool wheel = ev.action == MouseAction::WheelUp || ev.action == MouseAction::WheelDown;
  if (row < r.row + closedHeight_) {
    if (!wheel) setDroppedDown(!dropped_);
    return;
  }
  if (!dropped_) return;
  const int rows = dropRows();
  if (wheel) {
    const int step = ev.action == MouseAction::WheelUp ? -1 : 1;
    // The wheel moves only the view, so the highlighted row may scroll out of sight.
    change(top_, std::clamp(top_ + step, 0, std::max(0, listCount() - rows)));
    return;
  }
  const int listTop = r.row + closedHeight_ + 1;
  const int right = r.col + r.width - 1;
  if (row < listTop || row >= listTop + rows || col <= r.col || col >= right) return;
  // With the box on screen row 5 the list starts on row 7, below the border; a click on row 9 with
  // top_ 3 picks item 5.
  const int item = top_ + row - listTop;
  if (item < listCount()) choose(item);
}

void DriveListBox::draw(Screen& screen, bool focused) const {
  const Rect r = screenRect();
  const uint8_t fg = foreColor();
  const uint8_t bg = backColor();
  screen.fill(Rect{r.row, r.col, closedHeight_, r.width}, ' ', fg, bg);
  const int textWidth = std::max(0, r.width - 1);
  // The focused box shows its drive highlighted, as a list shows its item.
  const uint8_t textFg = focused && !dropped_ ? 15 : fg;
  const uint8_t textBg = focused && !dropped_ ? 1 : bg;
  if (index_ >= 0) {
    const std::string text = fitted(drives_[index_], textWidth);
    screen.fill(Rect{r.row, r.col, 1, textWidth}, ' ', textFg, textBg);
    screen.write(r.row, r.col, text, textFg, textBg, textWidth);
  }
  screen.put(r.row, r.col + r.width - 1, kArrowDown, bg, fg);
  if (!dropped_) return;

  const int rows = dropRows();
  const Rect box{r.row + closedHeight_, r.col, rows + 2, r.width};
  screen.fill(box, ' ', fg, bg);
  drawBox(screen, box, fg, bg);
  const int inner = std::max(0, r.width - 2);
  for (int i = 0; i < rows; ++i) {
    const int item = top_ + i;
    if (item >= listCount()) break;
    const bool hot = item == hot_;
    const uint8_t ifg = hot ? 15 : fg;
    const uint8_t ibg = hot ? 1 : bg;
    if (hot) screen.fill(Rect{box.row + 1 + i, box.col + 1, 1, inner}, ' ', ifg, ibg);
    screen.write(box.row + 1 + i, box.col + 1, fitted(drives_[item], inner), ifg, ibg, inner);
  }
  // The bar is drawn over the right border, so the names keep their full width.
  if (listCount() > rows) {
    drawScrollBar(screen, box.row + 1, box.col + box.width - 1, rows, top_, rows, listCount(), fg,
                  bg);
  }
}

}  // namespace tk
