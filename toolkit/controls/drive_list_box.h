#pragma once
// A drive list: a one-row box showing the chosen drive, which drops a list of
// the drives below it (Enter, Space, F4, Alt+Down, an arrow key or a click).
// The drives are "/", the home directory and the file systems mounted under
// /media, /run/media and /mnt. Each drive remembers its current directory, as
// drives with letters did. Declare it after the controls its list covers, so
// that the open list is drawn over them and gets their clicks.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/control.h"

namespace tk {

class FileSystem;

// The drives of the system as the operating system names them (UTF-8): "/",
// the home directory, then the mount points under /media, /run/media and /mnt
// in the order of the mount table, each once.
std::vector<std::string> systemDrives(FileSystem& files);

class DriveListBox : public Control {
 public:
  // Lists the drives and chooses the one of the file system's current directory.
  DriveListBox(ControlHost& host, std::string name, const Props& props);

  int listCount() const { return static_cast<int>(drives_.size()); }
  const std::string& list(int index) const;
  int listIndex() const { return index_; }
  // Chooses a drive; runs Change when the choice changes.
  void setListIndex(int index);
  // The chosen drive's root ("" when there is none).
  const std::string& drive() const { return list(index_); }
  // The chosen drive's current directory: its root until a path on it was given.
  std::string directory() const;
  // Chooses the drive holding path (the longest drive that is a prefix of it,
  // by whole parts) and makes path its current directory. Runs Change when
  // the chosen drive changes.
  void setDrive(std::string_view path);
  // Reads the drives again, keeping the choice where it still exists.
  void refresh();
  bool droppedDown() const { return dropped_; }
  void setDroppedDown(bool open);

  bool canFocus() const override { return true; }
  void draw(Screen& screen, bool focused) const override;
  bool handleKey(const KeyEvent& ev) override;
  void handleMouse(const MouseEvent& ev, int row, int col) override;
  void focusLeaving() override { setDroppedDown(false); }

 private:
  void load(const std::vector<std::string>& drives);
  int dropRows() const;
  void moveHot(int to);
  void choose(int index);

  std::vector<std::string> drives_;       // program text, normalized
  std::vector<std::string> directories_;  // each drive's current directory
  int index_ = -1;
  bool dropped_ = false;
  int hot_ = 0;  // the highlighted row of the open list
  int top_ = 0;
  int closedHeight_ = 1;
};

}  // namespace tk
