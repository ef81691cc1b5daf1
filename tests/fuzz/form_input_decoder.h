#pragma once
// Turns fuzz bytes into a session of the program: a start-up setting from the first byte, then
// the input events as the terminal driver delivers them. Printable ASCII stands for the key it
// types, so that seeds read as what they type; the byte codes are listed in DecodeEvents.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "toolkit/terminal/input_event.h"
#include "toolkit/text/dates.h"

namespace numira::fuzz {

inline constexpr size_t kMaxEvents = 2000;

enum class StartDatabase : uint8_t { Empty, Sample, OneDrawOfTen, AlmostFull };

// The first byte: bits 0-1 the date order (3 is month-day-year as well), bits 2-3 the database
// in memory at start, bit 4 a printer that is off, bit 5 no how-to document, bit 6 today at the
// end of the calendar, bit 7 a printer that fails at its third write.
struct SessionSetup {
  tk::DateOrder order = tk::DateOrder::MonthDayYear;
  StartDatabase database = StartDatabase::Empty;
  bool printerOffline = false;
  bool noDocument = false;
  bool lastToday = false;
  bool printerFailsPartWay = false;
};

struct Session {
  SessionSetup setup;
  std::vector<tk::InputEvent> events;
};

inline tk::InputEvent KeyInput(tk::Key key, char32_t codePoint = 0, bool alt = false) {
  tk::InputEvent ev;
  ev.type = tk::EventType::Key;
  ev.key.key = key;
  ev.key.codePoint = codePoint;
  ev.key.alt = alt;
  return ev;
}

inline tk::InputEvent MouseInput(tk::MouseAction action, int row, int col) {
  tk::InputEvent ev;
  ev.type = tk::EventType::Mouse;
  ev.mouse = tk::MouseEvent{action, row, col};
  return ev;
}

// A screen coordinate: bytes below 0xF0 land on the screen or just around it, the others far off.
inline int Coordinate(uint8_t b, int size) {
  static constexpr std::array<int, 16> kFar = {INT_MIN, -100000, -32768, -1000,  -80, -25,
                                               -1,      0,       24,     25,     79,  80,
                                               1000,    32767,   100000, INT_MAX};
  if (b >= 0xF0) return kFar[b - 0xF0];
  return b % (size + 4) - 2;
}

// The keys that byte 0x10 sends with Alt, by the next byte.
inline constexpr std::array<tk::Key, 20> kAltKeys = {
    tk::Key::Down, tk::Key::Up,      tk::Key::Left,      tk::Key::Right,    tk::Key::Enter,
    tk::Key::Tab,  tk::Key::BackTab, tk::Key::Backspace, tk::Key::Delete,   tk::Key::Escape,
    tk::Key::Home, tk::Key::End,     tk::Key::PageUp,    tk::Key::PageDown, tk::Key::Insert,
    tk::Key::F1,   tk::Key::F4,      tk::Key::F10,       tk::Key::F12,      tk::Key::F2};

// Byte codes: 0x20-0x7E the character; 0x0D and 0x0A Enter, 0x09 Tab, 0x08 Backspace, 0x7F
// Delete, 0x1B Escape; 0x01-0x06 Up, Down, Left, Right, Home, End; 0x07 PageUp, 0x0B PageDown,
// 0x0C BackTab, 0x0E F1, 0x19 Insert; 0x0F c Alt+c (a byte below 32 or 127 gives a letter);
// 0x10 k Alt+key; 0x11 b0 b1 b2 b3 the character of that code point (any 32 bits); 0x12 c a
// control character (Ctrl+letter); 0x13 r c a click; 0x14 r c a double click (a click and then
// the double click, as the driver sends them); 0x15 r c and 0x16 r c the wheel up and down;
// 0x17 a resize; 0x18 n the function key F1 + n % 12; 0x00, 0x1A and 0x1C-0x1F the control
// character itself; 0x80-0xFF the character of that code point (Latin-1). A code whose
// arguments are cut off ends the script.
inline Session DecodeSession(std::string_view bytes) {
  Session s;
  if (bytes.empty()) return s;
  const auto setup = static_cast<uint8_t>(bytes[0]);
  static constexpr std::array<tk::DateOrder, 4> kOrders = {
      tk::DateOrder::MonthDayYear, tk::DateOrder::DayMonthYear, tk::DateOrder::YearMonthDay,
      tk::DateOrder::MonthDayYear};
  s.setup.order = kOrders[setup & 3];
  s.setup.database = static_cast<StartDatabase>((setup >> 2) & 3);
  s.setup.printerOffline = (setup & 0x10) != 0;
  s.setup.noDocument = (setup & 0x20) != 0;
  s.setup.lastToday = (setup & 0x40) != 0;
  s.setup.printerFailsPartWay = (setup & 0x80) != 0;

  size_t at = 1;
  auto has = [&](size_t n) { return at + n <= bytes.size(); };
  auto next = [&] { return static_cast<uint8_t>(bytes[at++]); };
  auto push = [&](const tk::InputEvent& ev) { s.events.push_back(ev); };
  while (at < bytes.size() && s.events.size() < kMaxEvents) {
    const uint8_t b = next();
    switch (b) {
      case 0x0D:
      case 0x0A:
        push(KeyInput(tk::Key::Enter));
        break;
      case 0x09:
        push(KeyInput(tk::Key::Tab));
        break;
      case 0x08:
        push(KeyInput(tk::Key::Backspace));
        break;
      case 0x7F:
        push(KeyInput(tk::Key::Delete));
        break;
      case 0x1B:
        push(KeyInput(tk::Key::Escape));
        break;
      case 0x01:
        push(KeyInput(tk::Key::Up));
        break;
      case 0x02:
        push(KeyInput(tk::Key::Down));
        break;
      case 0x03:
        push(KeyInput(tk::Key::Left));
        break;
      case 0x04:
        push(KeyInput(tk::Key::Right));
        break;
      case 0x05:
        push(KeyInput(tk::Key::Home));
        break;
      case 0x06:
        push(KeyInput(tk::Key::End));
        break;
      case 0x07:
        push(KeyInput(tk::Key::PageUp));
        break;
      case 0x0B:
        push(KeyInput(tk::Key::PageDown));
        break;
      case 0x0C:
        push(KeyInput(tk::Key::BackTab));
        break;
      case 0x0E:
        push(KeyInput(tk::Key::F1));
        break;
      case 0x19:
        push(KeyInput(tk::Key::Insert));
        break;
      case 0x0F: {
        if (!has(1)) return s;
        uint8_t c = next();
        if (c < 32 || c == 127) c = static_cast<uint8_t>('a' + c % 26);
        push(KeyInput(tk::Key::Char, c, true));
        break;
      }
      case 0x10:
        if (!has(1)) return s;
        push(KeyInput(kAltKeys[next() % kAltKeys.size()], 0, true));
        break;
      case 0x11: {
        if (!has(4)) return s;
        uint32_t cp = 0;
        for (int i = 0; i < 4; ++i) cp |= static_cast<uint32_t>(next()) << (8 * i);
        push(KeyInput(tk::Key::Char, static_cast<char32_t>(cp)));
        break;
      }
      case 0x12:
        if (!has(1)) return s;
        push(KeyInput(tk::Key::Char, static_cast<char32_t>(next() & 0x1F)));
        break;
      case 0x13:
      case 0x14:
      case 0x15:
      case 0x16: {
        if (!has(2)) return s;
        const int row = Coordinate(next(), 25);
        const int col = Coordinate(next(), 80);
        if (b == 0x13 || b == 0x14) push(MouseInput(tk::MouseAction::Press, row, col));
        if (b == 0x14) push(MouseInput(tk::MouseAction::DoubleClick, row, col));
        if (b == 0x15) push(MouseInput(tk::MouseAction::WheelUp, row, col));
        if (b == 0x16) push(MouseInput(tk::MouseAction::WheelDown, row, col));
        break;
      }
      case 0x17: {
        tk::InputEvent ev;
        ev.type = tk::EventType::Resize;
        push(ev);
        break;
      }
      case 0x18:
        if (!has(1)) return s;
        push(KeyInput(static_cast<tk::Key>(static_cast<int>(tk::Key::F1) + next() % 12)));
        break;
      default:
        // Printable ASCII, the remaining control characters and Latin-1.
        push(KeyInput(tk::Key::Char, b));
        break;
    }
  }
  if (s.events.size() > kMaxEvents) s.events.resize(kMaxEvents);
  return s;
}

}  // namespace numira::fuzz
