#pragma once
// Input as the drivers deliver it to the event loop.
#include <cstdint>

namespace tk {

enum class Key : uint8_t {
  None,
  Char,  // a typed character: codePoint holds it (below 32 for Ctrl+letter)
  Enter,
  Tab,
  BackTab,
  Backspace,
  Delete,
  Escape,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

struct KeyEvent {
  Key key = Key::None;
  char32_t codePoint = 0;  // as typed (Unicode)
  uint8_t byte = 0;        // the PC byte of a Char, set by the event loop
  bool alt = false;
  bool ctrl = false;
};

enum class MouseAction : uint8_t { Press, DoubleClick, WheelUp, WheelDown };

struct MouseEvent {
  MouseAction action = MouseAction::Press;
  int row = 0;  // screen cell
  int col = 0;
};

enum class EventType : uint8_t {
  Key,
  Mouse,
  Resize,       // the terminal changed size; the screen is sent again whole
  HangUp,       // the terminal went away: the program ends
  Terminate,    // asked to stop (SIGTERM): the program ends
  EndOfScript,  // headless only: nothing more to do
};

struct InputEvent {
  EventType type = EventType::Key;
  KeyEvent key;
  MouseEvent mouse;
};

}  // namespace tk
