/*
 * add appends bytes to buffer_, and next decodes from at_ onward, passing over dropped bytes until
 * it has an event or must wait. The decode functions leave the buffer alone and return a Step with
 * the bytes used; next alone advances at_, so after NeedMore the same bytes are decoded afresh.
 * Known sequences are tried first, then Esc, control bytes and UTF-8. Once the delay has passed
 * none of them answers NeedMore, so held bytes cannot block the input.
 */
#include "toolkit/terminal/input_decoder.h"

#include <algorithm>
#include <utility>

namespace tk {

InputDecoder::InputDecoder(std::vector<KeySequence> keys, std::string mousePrefix)
    : keys_(std::move(keys)), mousePrefix_(std::move(mousePrefix)) {
  // Must come before the loop below, which reads the first byte of each sequence.
  std::erase_if(keys_, [](const KeySequence& k) { return k.bytes.empty(); });
  // With this table decode compares the key list only for bytes that can begin a sequence.
  for (const KeySequence& k : keys_) startsSequence_[static_cast<uint8_t>(k.bytes[0])] = true;
  if (!mousePrefix_.empty()) startsSequence_[static_cast<uint8_t>(mousePrefix_[0])] = true;
}

void InputDecoder::add(std::string_view bytes, int64_t nowMs) {
  buffer_.erase(0, at_);  // what was decoded already
  at_ = 0;
  buffer_.append(bytes);
  // New bytes restart the delay for those already held: Esc at 100 and more at 120 give a deadline
  // of 145.
  lastInputMs_ = nowMs;
}

std::optional<InputEvent> InputDecoder::next(int64_t nowMs) {
  now_ = nowMs;
  // Reaching the delay exactly counts as late, so a caller that wakes at deadline() gets its
  // result.
  const bool late = nowMs - lastInputMs_ >= kEscDelayMs;
  while (at_ < buffer_.size()) {
    const Step s = decode(std::string_view(buffer_).substr(at_), late);
    if (s.outcome == Outcome::NeedMore) return std::nullopt;
    at_ += s.length;
    if (s.outcome == Outcome::Event) return s.event;
  }
  return std::nullopt;
}

std::optional<int64_t> InputDecoder::deadline() const {
  // next returns one event a call, so bytes left after an event also give a deadline, not just an
  // unfinished sequence.
  if (at_ == buffer_.size()) return std::nullopt;
  return lastInputMs_ + kEscDelayMs;
}

bool InputDecoder::timeless(std::string_view bytes) const {
  // Held bytes could join with the new ones, for example Esc with a letter, and then time matters.
  if (at_ != buffer_.size()) return false;
  for (const char ch : bytes) {
    const auto c = static_cast<uint8_t>(ch);
    if (c < 32 || c > 126 || startsSequence_[c]) return false;
  }
  return true;
}

namespace {

InputEvent keyEvent(Key key, char32_t codePoint = 0, bool alt = false) {
  InputEvent ev;
  ev.type = EventType::Key;
  ev.key.key = key;
  ev.key.codePoint = codePoint;
  ev.key.alt = alt;
  return ev;
}

}  // namespace

InputDecoder::Step InputDecoder::decode(std::string_view b, bool late) {
  const auto c = static_cast<uint8_t>(b[0]);
  if (startsSequence_[c]) {
    bool matched = false;
    const Step s = decodeSequence(b, late, matched);
    // Without a match the byte is still read on its own below, as Esc or 127 may be.
    if (matched) return s;
  }
  if (c == 27) return decodeEscape(b, late);
  if (c < 0x80) {
    switch (c) {
      case 13:
      case 10:
        return Step{Outcome::Event, 1, keyEvent(Key::Enter)};
      case 9:
        return Step{Outcome::Event, 1, keyEvent(Key::Tab)};
      case 8:
      case 127:
        return Step{Outcome::Event, 1, keyEvent(Key::Backspace)};
      default:
        // Ctrl+letter arrives as its control code, below 32.
        return Step{Outcome::Event, 1, keyEvent(Key::Char, c)};
    }
  }
  // A UTF-8 sequence of two to four bytes; anything else is not a character.
  size_t extra = 0;
  char32_t cp = 0;
  // C0 and C1 could begin only overlong forms, and bytes above F4 only values past 10FFFF.
  // Two-byte characters therefore need no overlong check later.
  if (c >= 0xC2 && c <= 0xDF) {
    extra = 1;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3;
    cp = c & 0x07;
  } else {
    return Step{Outcome::Dropped, 1, {}};
  }
  for (size_t i = 1; i <= extra; ++i) {
    if (i >= b.size()) return late ? Step{Outcome::Dropped, i, {}} : Step{Outcome::NeedMore, 0, {}};
    const auto d = static_cast<uint8_t>(b[i]);
    // The unfitting byte is not counted, so it is decoded next: E2 41 drops E2 and then gives A.
    if ((d & 0xC0) != 0x80) return Step{Outcome::Dropped, i, {}};
    cp = (cp << 6) | (d & 0x3F);
  }
  // E0 80 AF decodes to 2F, which fits in one byte, so all three bytes are dropped. Surrogates are
  // no characters either.
  const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return Step{Outcome::Dropped, extra + 1, {}};
  return Step{Outcome::Event, extra + 1, keyEvent(Key::Char, cp)};
}

// The longest key sequence (or mouse prefix) the bytes start with. While the
// bytes could still grow into a longer one, they wait for the delay.
InputDecoder::Step InputDecoder::decodeSequence(std::string_view b, bool late, bool& matched) {
  size_t best = 0;
  const KeySequence* hit = nullptr;
  bool mouse = false;
  bool longer = false;
  auto check = [&](const std::string& seq) {
    if (b.size() >= seq.size()) {
      // Strictly longer, so of two equal sequences the first in keys_ wins, and a key wins over an
      // equal mouse prefix.
      if (seq.size() > best && b.compare(0, seq.size(), seq) == 0) {
        best = seq.size();
        return true;
      }
    } else if (seq.compare(0, b.size(), b) == 0) {
      longer = true;
    }
    return false;
  };
  for (const KeySequence& k : keys_) {
    if (check(k.bytes)) {
      hit = &k;
      mouse = false;
    }
  }
  if (!mousePrefix_.empty() && check(mousePrefix_)) mouse = true;
  // If Esc [ A is a key, a lone Esc waits here. Once late, the longest complete match is taken, or
  // with none the caller reads the bytes singly.
  if (longer && !late) {
    matched = true;
    return Step{Outcome::NeedMore, 0, {}};
  }
  if (best == 0) return Step{};
  matched = true;
  if (mouse) return decodeMouse(b, best, late);
  if (hit->key == Key::None) return Step{Outcome::Dropped, best, {}};
  return Step{Outcome::Event, best, keyEvent(hit->key, 0, hit->alt)};
}

// Esc that begins no key sequence: with a character right after it, that
// character with Alt; alone (after the delay) or before anything else, Esc.
InputDecoder::Step InputDecoder::decodeEscape(std::string_view b, bool late) {
  const Step escape{Outcome::Event, 1, keyEvent(Key::Escape)};
  if (b.size() == 1) return late ? escape : Step{Outcome::NeedMore, 0, {}};
  const auto next = static_cast<uint8_t>(b[1]);
  // Only the Esc is used up; the control byte after it is decoded by the next step.
  if (next < 32 || next == 127) return escape;
  Step ch = decode(b.substr(1), late);
  // Waits with the Esc still held; using it up now would lose the Alt of a character whose bytes
  // are still arriving.
  if (ch.outcome == Outcome::NeedMore) return ch;
  // What follows is a key of its own or no character, so Esc stands alone and the rest is decoded
  // again.
  if (ch.outcome != Outcome::Event || ch.event.key.key != Key::Char) return escape;
  ch.length += 1;
  ch.event.key.alt = true;
  return ch;
}

InputDecoder::Step InputDecoder::decodeMouse(std::string_view b, size_t prefix, bool late) {
  // A report still incomplete after the delay is dropped with all held bytes, so its digits do not
  // turn into typed characters.
  const Step unfinished =
      late ? Step{Outcome::Dropped, b.size(), {}} : Step{Outcome::NeedMore, 0, {}};
  if (mousePrefix_.back() != '<') {
    // Button, column and row, each a byte offset by 32 (cells count from 1).
    if (b.size() < prefix + 3) return unfinished;
    const int button = static_cast<uint8_t>(b[prefix]) - 32;
    const int col = static_cast<uint8_t>(b[prefix + 1]) - 33;
    const int row = static_cast<uint8_t>(b[prefix + 2]) - 33;
    return mouseEvent(prefix + 3, button, row, col, false);
  }
  // "button;column;row" in decimal, then M for a press or m for a release.
  int values[3] = {};
  int field = 0;
  for (size_t i = prefix; i < b.size(); ++i) {
    const char ch = b[i];
    if (ch >= '0' && ch <= '9') {
      // Further digits are ignored from 100000 on, so a value stays below 1000000 and cannot
      // overflow.
      if (values[field] < 100000) values[field] = values[field] * 10 + (ch - '0');
    } else if (ch == ';' && field < 2) {
      ++field;
    } else if ((ch == 'M' || ch == 'm') && field == 2) {
      // The report 0;12;5M gives button 0, row 4 and column 11, since cells here count from 0.
      return mouseEvent(i + 1, values[0], values[2] - 1, values[1] - 1, ch == 'm');
    } else {
      return Step{Outcome::Dropped, i, {}};
    }
  }
  return unfinished;
}

// Left presses (a second one on the same cell soon after is a double click)
// and wheel turns; releases, motion and the other buttons are dropped.
InputDecoder::Step InputDecoder::mouseEvent(size_t length, int button, int row, int col,
                                            bool release) {
  const Step dropped{Outcome::Dropped, length, {}};
  // Bit 32 marks motion. A reported column or row of 0 has become -1 and is dropped too.
  if (release || (button & 32) || row < 0 || col < 0) return dropped;
  InputEvent ev;
  ev.type = EventType::Mouse;
  ev.mouse = MouseEvent{MouseAction::Press, row, col};
  if (button & 64) {
    // 64 is a turn up and 65 a turn down; 66 and 67 are dropped.
    if ((button & 3) > 1) return dropped;
    ev.mouse.action = (button & 3) == 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
    return Step{Outcome::Event, length, ev};
  }
  // The three-byte form reports a release as button 3, which ends here because its release flag is
  // always false.
  if ((button & 3) != 0) return dropped;
  const bool twice =
      lastPressMs_ && row == lastRow_ && col == lastCol_ && now_ - *lastPressMs_ < kDoubleClickMs;
  if (twice) {
    ev.mouse.action = MouseAction::DoubleClick;
    // Forgetting the press makes a third one start anew: presses at 0, 100 and 200 give Press,
    // DoubleClick, Press.
    lastPressMs_.reset();
  } else {
    lastPressMs_ = now_;
  }
  lastRow_ = row;
  lastCol_ = col;
  return Step{Outcome::Event, length, ev};
}

}  // namespace tk
