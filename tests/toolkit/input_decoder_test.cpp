// The terminal input decoder: bytes and their arrival time in, events out.
#include "toolkit/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tk {
namespace {

// The keys of an xterm-like terminal, as the driver reads them from terminfo.
std::vector<KeySequence> xtermKeys() {
  std::vector<KeySequence> keys = {
      {"\x1bOA", Key::Up},          {"\x1bOB", Key::Down},
      {"\x1bOC", Key::Right},       {"\x1bOD", Key::Left},
      {"\x1bOH", Key::Home},        {"\x1bOF", Key::End},
      {"\x1b[5~", Key::PageUp},     {"\x1b[6~", Key::PageDown},
      {"\x1b[3~", Key::Delete},     {"\x1b[2~", Key::Insert},
      {"\x1b[Z", Key::BackTab},     {"\x7f", Key::Backspace},
      {"\x1bOM", Key::Enter},       {"\x1b[1;3B", Key::Down, true},
      {"\x1b[1;3A", Key::Up, true}, {"\x1b[1;2A", Key::None},
      {"\x1bOP", Key::F1},          {"\x1bOQ", Key::F2},
      {"\x1b[24~", Key::F12},
  };
  return keys;
}

// A decoder fed at a clock the test moves.
struct Feed {
  explicit Feed(std::string mousePrefix = "\x1b[M") : decoder(xtermKeys(), mousePrefix) {}
  InputDecoder decoder;
  int64_t now = 1000;

  // Adds the bytes now and returns the events they give at once.
  std::vector<InputEvent> add(const std::string& bytes) {
    decoder.add(bytes, now);
    return drain();
  }
  // The events after ms more without input.
  std::vector<InputEvent> wait(int64_t ms) {
    now += ms;
    return drain();
  }
  std::vector<InputEvent> drain() {
    std::vector<InputEvent> out;
    while (const auto ev = decoder.next(now)) out.push_back(*ev);
    return out;
  }
};

// One event as text, so a table of cases reads as what a user pressed.
std::string describe(const InputEvent& ev) {
  if (ev.type == EventType::Mouse) {
    const char* action[] = {"press", "double", "wheel-up", "wheel-down"};
    return std::string(action[static_cast<int>(ev.mouse.action)]) + "@" +
           std::to_string(ev.mouse.row) + "," + std::to_string(ev.mouse.col);
  }
  std::string s = ev.key.alt ? "alt+" : "";
  switch (ev.key.key) {
    case Key::Char:
      return s + "U+" + std::to_string(static_cast<uint32_t>(ev.key.codePoint));
    case Key::Enter:
      return s + "enter";
    case Key::Tab:
      return s + "tab";
    case Key::BackTab:
      return s + "backtab";
    case Key::Backspace:
      return s + "backspace";
    case Key::Escape:
      return s + "esc";
    case Key::Up:
      return s + "up";
    case Key::Down:
      return s + "down";
    case Key::Left:
      return s + "left";
    case Key::Delete:
      return s + "delete";
    case Key::F1:
      return s + "f1";
    case Key::F12:
      return s + "f12";
    default:
      return s + "key" + std::to_string(static_cast<int>(ev.key.key));
  }
}

std::string describe(const std::vector<InputEvent>& events) {
  std::string s;
  for (const InputEvent& ev : events) s += (s.empty() ? "" : " ") + describe(ev);
  return s;
}

TEST(InputDecoder, DecodesWhatOneReadBrings) {
  struct Case {
    std::string bytes;
    std::string events;
  };
  const Case cases[] = {
      {"a", "U+97"},
      {"abc", "U+97 U+98 U+99"},
      {"\xc3\xa9", "U+233"},             // é in UTF-8
      {"\xe2\x82\xac", "U+8364"},        // €
      {"\xf0\x9f\x98\x80", "U+128512"},  // four bytes
      {"\r\n\t", "enter enter tab"},
      {"\x08\x7f", "backspace backspace"},  // Ctrl+H and the terminal's Backspace
      {"\x01", "U+1"},                      // Ctrl+A
      {std::string(1, '\0'), "U+0"},        // Ctrl+Space
      {"\x1bOA\x1bOB\x1bOD", "up down left"},
      {"\x1b[3~\x1b[Z\x1bOM", "delete backtab enter"},
      {"\x1b[1;3B\x1b[1;3A", "alt+down alt+up"},
      {"\x1bOP\x1b[24~", "f1 f12"},
      {"\x1b[1;2A", ""},  // a key the program does not use
      {"\x1bv", "alt+U+118"},
      {"\x1b\xc3\xa9", "alt+U+233"},
      {"\x1b\r", "esc enter"},
      {"\x1b\x7f", "esc backspace"},
      {"\x1b\x1bOA", "esc up"},
      {"\x1bOx", "alt+U+79 U+120"},  // no such key: Alt+O, then x
      {"\xff\x80"
       "a",
       "U+97"},           // bytes that are no character are dropped
      {"\xc3(", "U+40"},  // a lead byte without its continuation
      {"\xed\xa0\x80"
       "a",
       "U+97"},  // a UTF-16 surrogate
      {"\xe0\x80\xaf"
       "a",
       "U+97"},  // an overlong form
  };
  for (const Case& c : cases) {
    Feed f;
    EXPECT_EQ(describe(f.add(c.bytes)), c.events) << testing::PrintToString(c.bytes);
    EXPECT_FALSE(f.decoder.deadline()) << testing::PrintToString(c.bytes);
  }
}

// Typed text is decoded without the clock; anything that may wait for more bytes is not.
TEST(InputDecoder, OnlyPlainTextIsTimeless) {
  struct Case {
    std::string bytes;
    bool timeless;
  };
  const Case cases[] = {
      {"a", true},               // a letter
      {"Hello, world ~", true},  // text pasted or typed fast
      {"", true},                // nothing
      {"\x1b", false},           // Esc: Alt, a key sequence or Esc alone
      {"a\x1bv", false},         // text, then Alt+V
      {"\x7f", false},           // a key sequence of one byte (Backspace)
      {"\r", false},             // a control key
      {"\x01", false},           // Ctrl+A
      {"\xc3\xa9", false},       // a character of two bytes
      {"\x1b[M !!", false},      // a mouse report
  };
  for (const Case& c : cases) {
    Feed f;
    EXPECT_EQ(f.decoder.timeless(c.bytes), c.timeless) << testing::PrintToString(c.bytes);
    if (!c.timeless) continue;
    // Without the time (0) the events are those of a real time.
    Feed untimed;
    untimed.now = 0;
    EXPECT_EQ(describe(untimed.add(c.bytes)), describe(f.add(c.bytes)));
  }
  // Plain bytes behind an Esc held back are read with the time: they may make Alt+letter.
  Feed f;
  f.add("\x1b");
  EXPECT_FALSE(f.decoder.timeless("x"));
  f.now += 5;
  EXPECT_EQ(describe(f.add("x")), "alt+U+120");
  EXPECT_TRUE(f.decoder.timeless("x"));
}

TEST(InputDecoder, EscWaitsItsDelayForWhatMayFollow) {
  Feed f;
  EXPECT_EQ(describe(f.add("\x1b")), "");
  EXPECT_EQ(f.decoder.deadline(), f.now + InputDecoder::kEscDelayMs);
  EXPECT_EQ(describe(f.wait(InputDecoder::kEscDelayMs - 1)), "");
  EXPECT_EQ(describe(f.wait(1)), "esc");
  EXPECT_FALSE(f.decoder.deadline());

  // A letter within the delay makes Alt+letter; after it, Esc then the letter.
  EXPECT_EQ(describe(f.add("\x1b")), "");
  f.now += 20;
  EXPECT_EQ(describe(f.add("x")), "alt+U+120");
  EXPECT_EQ(describe(f.add("\x1b")), "");
  EXPECT_EQ(describe(f.wait(30)), "esc");
  EXPECT_EQ(describe(f.add("x")), "U+120");

  // Two Escs: the first at once, the second after the delay.
  EXPECT_EQ(describe(f.add("\x1b\x1b")), "esc");
  EXPECT_EQ(describe(f.wait(InputDecoder::kEscDelayMs)), "esc");
}

TEST(InputDecoder, SplitSequencesJoinWithinTheDelay) {
  Feed f;
  EXPECT_EQ(describe(f.add("\x1bO")), "");
  f.now += 10;
  EXPECT_EQ(describe(f.add("A")), "up");
  EXPECT_EQ(describe(f.add("\x1b[1;")), "");
  f.now += 10;
  EXPECT_EQ(describe(f.add("3B")), "alt+down");
  // The start of a key sequence that never ends is Alt and the characters.
  EXPECT_EQ(describe(f.add("\x1b[")), "");
  EXPECT_EQ(describe(f.wait(InputDecoder::kEscDelayMs)), "alt+U+91");
  // A character split between two reads.
  EXPECT_EQ(describe(f.add("\xc3")), "");
  EXPECT_EQ(describe(f.add("\xa9")), "U+233");
  // Its first byte alone, after the delay, is dropped.
  EXPECT_EQ(describe(f.add("\xe2\x82")), "");
  EXPECT_EQ(describe(f.wait(InputDecoder::kEscDelayMs)), "");
  EXPECT_EQ(describe(f.add("z")), "U+122");
}

TEST(InputDecoder, MouseReportsInBothEncodings) {
  struct Case {
    std::string prefix;
    std::string bytes;
    std::string events;
  };
  // Button byte, column, row: offset by 32, cells counted from 1.
  auto x10 = [](int button, int row, int col) {
    return std::string("\x1b[M") + static_cast<char>(32 + button) + static_cast<char>(33 + col) +
           static_cast<char>(33 + row);
  };
  const Case cases[] = {
      {"\x1b[M", x10(0, 4, 9), "press@4,9"},
      {"\x1b[M", x10(3, 4, 9), ""},               // release
      {"\x1b[M", x10(1, 4, 9), ""},               // middle button
      {"\x1b[M", x10(0 | 4, 4, 9), "press@4,9"},  // with Shift
      {"\x1b[M", x10(64, 0, 0) + x10(65, 24, 79), "wheel-up@0,0 wheel-down@24,79"},
      {"\x1b[M", x10(32, 4, 9), ""},  // motion
      {"\x1b[<", "\x1b[<0;10;5M\x1b[<0;10;5m", "press@4,9"},
      {"\x1b[<", "\x1b[<64;1;1M\x1b[<65;80;25M", "wheel-up@0,0 wheel-down@24,79"},
      {"\x1b[<", "\x1b[<2;3;3M", ""},
      {"\x1b[<",
       "\x1b[<0;a"
       "b",
       "U+97 U+98"},  // not a report: what follows is read on
  };
  for (const Case& c : cases) {
    Feed f(c.prefix);
    EXPECT_EQ(describe(f.add(c.bytes)), c.events) << testing::PrintToString(c.bytes);
  }
  // A report split between reads waits; one cut off is dropped after the delay.
  Feed f;
  const std::string press = x10(0, 2, 3);
  EXPECT_EQ(describe(f.add(press.substr(0, 4))), "");
  EXPECT_EQ(describe(f.add(press.substr(4))), "press@2,3");
  EXPECT_EQ(describe(f.add(press.substr(0, 5))), "");
  EXPECT_EQ(describe(f.wait(InputDecoder::kEscDelayMs)), "");
  EXPECT_EQ(describe(f.add("a")), "U+97");
}

TEST(InputDecoder, ASecondPressOnTheSameCellSoonAfterIsADoubleClick) {
  Feed f("\x1b[<");
  auto press = [&f](int row, int col, int64_t after) {
    f.now += after;
    return describe(
        f.add("\x1b[<0;" + std::to_string(col + 1) + ";" + std::to_string(row + 1) + "M"));
  };
  EXPECT_EQ(press(3, 3, 0), "press@3,3");
  EXPECT_EQ(press(3, 3, 399), "double@3,3");
  EXPECT_EQ(press(3, 3, 10), "press@3,3");   // a third press starts again
  EXPECT_EQ(press(3, 3, 400), "press@3,3");  // too late
  EXPECT_EQ(press(3, 4, 10), "press@3,4");   // another cell
  EXPECT_EQ(press(3, 4, 10), "double@3,4");
}

}  // namespace
}  // namespace tk
