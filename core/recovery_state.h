#pragma once
// What the program keeps for its recovery files: where the current file and
// the start folder are on the disk, and which recovery file it loaded.
#include <string>

namespace numira {

struct RecoveryState {
  // The folder the program started in, as found at start-up.
  std::string startFolder;
  // The folder on the disk of currentFileName, set by a completed load or save.
  std::string currentFolder;
  // The recovery file whose draws were loaded at start-up, "" when none: it
  // goes once those draws are saved.
  std::string loadedFile;
  // Whether the start asks about recovery files; not when the program was
  // started with a file, whose own recovery file is offered as it loads.
  bool askAtStart = true;
};

}  // namespace numira
