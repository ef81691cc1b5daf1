#pragma once
// Turns the bytes a terminal sends into input events: UTF-8 characters,
// control keys, the key sequences of the terminal's description, Esc before
// a character as Alt, and mouse reports. It knows nothing of the terminal
// library or the clock: bytes come in with the time they arrived, and the
// caller passes the time now, so the Esc delay is decided without waiting.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/terminal/input_event.h"

namespace tk {

// A key sequence of the terminal. Key::None is a key the program does not
// use: its sequence is read and dropped.
struct KeySequence {
  std::string bytes;
  Key key = Key::None;
  bool alt = false;
};

class InputDecoder {
 public:
  // How long bytes that may begin a longer sequence (Esc alone, an unfinished
  // key sequence, character or mouse report) wait for the rest.
  static constexpr int64_t kEscDelayMs = 25;
  // Two presses of the left button on one cell within this time are a double click.
  static constexpr int64_t kDoubleClickMs = 400;

  // mousePrefix starts the terminal's mouse reports: ending in "<" the SGR
  // form ("\x1b[<0;12;5M"), otherwise three bytes of button, column and row
  // follow; empty when the terminal has no mouse.
  InputDecoder(std::vector<KeySequence> keys, std::string mousePrefix);

  // Bytes read from the terminal at nowMs, a clock in milliseconds.
  void add(std::string_view bytes, int64_t nowMs);
  // The next event, or nothing when the bytes are used up or wait for the
  // rest of a sequence. After the delay they are taken as they stand.
  std::optional<InputEvent> next(int64_t nowMs);
  // When the bytes held back will be taken as they stand; nothing when none are.
  std::optional<int64_t> deadline() const;
  // Whether bytes decode the same at any time: nothing is held back and each is a printable
  // ASCII character that begins no sequence, as typed text is. Their time may then be left
  // out (passed as 0), and the clock not read.
  bool timeless(std::string_view bytes) const;

 private:
  enum class Outcome : uint8_t { Event, Dropped, NeedMore };
  struct Step {
    Outcome outcome = Outcome::Dropped;
    size_t length = 1;  // bytes used
    InputEvent event{};
  };
  Step decode(std::string_view b, bool late);
  Step decodeSequence(std::string_view b, bool late, bool& matched);
  Step decodeEscape(std::string_view b, bool late);
  Step decodeMouse(std::string_view b, size_t prefix, bool late);
  Step mouseEvent(size_t length, int button, int row, int col, bool release);

  std::vector<KeySequence> keys_;
  std::string mousePrefix_;
  bool startsSequence_[256] = {};
  std::string buffer_;
  size_t at_ = 0;  // the first byte not yet decoded
  int64_t lastInputMs_ = 0;
  int64_t now_ = 0;
  std::optional<int64_t> lastPressMs_;
  int lastRow_ = -1;
  int lastCol_ = -1;
};

}  // namespace tk
