#pragma once
// Ctrl+Z and Ctrl+Y on the forms where the database can change: the key, the
// step undone or redone, and the line that says what it was.
#include <cstddef>
#include <string>

#include "core/shared_state.h"
#include "toolkit/terminal/input_event.h"

namespace tk {
class Application;
}

namespace numira {

enum class UndoKey { None, Undo, Redo };

// Ctrl+Z undoes and Ctrl+Y redoes, in any box: they are no characters a box takes.
UndoKey UndoKeyOf(const tk::KeyEvent& ev);

struct UndoFeedback {
  bool changed = false;  // the database changed: the form shows it again
  std::string line;      // "Undone: Add Record 05-25-2024", or that there was nothing
};

// Undoes or redoes one step of the history; with none, beeps and says so. The line holds at
// most width characters: a longer step name (a long file name) loses its middle.
UndoFeedback UndoOrRedo(tk::Application& app, SharedState& shared, UndoKey key, size_t width);

}  // namespace numira
