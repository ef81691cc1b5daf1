#include "core/undo_keys.h"

#include "core/ticket_storage.h"
#include "toolkit/forms/application.h"

namespace numira {

UndoKey UndoKeyOf(const tk::KeyEvent& ev) {
  if (ev.key != tk::Key::Char || ev.alt) return UndoKey::None;
  if (ev.codePoint == 26) return UndoKey::Undo;
  if (ev.codePoint == 25) return UndoKey::Redo;
  return UndoKey::None;
}

UndoFeedback UndoOrRedo(tk::Application& app, SharedState& shared, UndoKey key, size_t width) {
  const bool redo = key == UndoKey::Redo;
  const std::string fileName = shared.state.currentFileName;
  const std::string folder = shared.recovery.currentFolder;
  const std::optional<std::string> what =
      redo ? shared.history.redo(shared) : shared.history.undo(shared);
  if (!what) {
    app.beep();
    return UndoFeedback{false, redo ? "Nothing to redo." : "Nothing to undo."};
  }
  // A step that gives the database another file gives it that file's tickets.
  if (shared.state.currentFileName != fileName || shared.recovery.currentFolder != folder) {
    TicketsFollowDatabase(app, shared);
  }
  std::string line = (redo ? "Redone: " : "Undone: ") + *what;
  if (line.size() > width && width > 20) {
    // The start names the command and the end tells one file from another.
    const size_t keep = width - 3;
    const size_t head = keep / 2;
    line = line.substr(0, head) + "..." + line.substr(line.size() - (keep - head));
  }
  return UndoFeedback{true, line};
}

}  // namespace numira
