/*
 * Converts text between CP437 bytes, Unicode code points and UTF-8, and changes the case of CP437
 * bytes. One glyph table gives the code point of a byte, and a sorted table made from its upper
 * half answers the opposite question. UTF-8 input is decoded one character at a time and each
 * result is looked up there; output goes from the glyph table through appendUtf8. The tables are
 * constants computed at compile time, so no call depends on an earlier one.
 */
#include "toolkit/text/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tk {
namespace {

// Byte 0 shows as a blank; 1-31 and 127 are the PC glyphs of the control codes.
constexpr std::array<char32_t, 256> kGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// One row of the reverse lookup, where codePoint is the search key and byte the answer.
struct ReverseEntry {
  char32_t codePoint;
  uint8_t byte;
};

// The glyphs of 128-255 sorted by code point, for a binary search per typed key.
constexpr std::array<ReverseEntry, 128> kReverse = [] {
  std::array<ReverseEntry, 128> entries{};
  for (int i = 0; i < 128; ++i) {
    // For i = 0 this stores U+00C7 with byte 128.
    entries[i] = {kGlyphs[128 + i], static_cast<uint8_t>(128 + i)};
  }
  // unicodeToCp437 searches with lower_bound on codePoint, so it relies on this order; the glyph
  // table itself is in byte order.
  std::sort(entries.begin(), entries.end(),
            [](const ReverseEntry& a, const ReverseEntry& b) { return a.codePoint < b.codePoint; });
  return entries;
}();

// The case pairs as (lower, upper) bytes.
constexpr std::array<std::pair<uint8_t, uint8_t>, 8> kAccentedPairs = {{
    {135, 128},  // c cedilla
    {129, 154},  // u diaeresis
    {130, 144},  // e acute
    {132, 142},  // a diaeresis
    {134, 143},  // a ring
    {145, 146},  // ae
    {148, 153},  // o diaeresis
    {164, 165},  // n tilde
}};

// Starts from the identity, so a byte without a case partner maps to itself. That holds for byte
// 152, y diaeresis, which has no capital in the pairs.
constexpr std::array<uint8_t, 256> makeCaseTable(bool upper) {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
  for (int c = 'a'; c <= 'z'; ++c) {
    const int big = c - 'a' + 'A';
    if (upper) {
      table[c] = static_cast<uint8_t>(big);
    } else {
      table[big] = static_cast<uint8_t>(c);
    }
  }
  for (const auto& [lower, upperByte] : kAccentedPairs) {
    if (upper) {
      table[lower] = upperByte;
    } else {
      table[upperByte] = lower;
    }
  }
  return table;
}

constexpr std::array<uint8_t, 256> kUpper = makeCaseTable(true);
constexpr std::array<uint8_t, 256> kLower = makeCaseTable(false);

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// Decodes one character at `pos` and advances past it. Ill-formed input yields
// nullopt and advances past the longest prefix that could have started a valid
// sequence (at least one byte), so each broken sequence counts once.
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& pos) {
  // The caller must pass pos < text.size(). The lead byte is consumed before it is judged, so even
  // a bad one moves the scan on and a decoding loop ends.
  const auto lead = static_cast<uint8_t>(text[pos++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t value = 0;
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  // C0 and C1 could only start overlong forms, so they fall to the last branch together with stray
  // continuation bytes and F5-FF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return std::nullopt;
  }
  for (int i = 1; i < length; ++i) {
    if (pos >= text.size()) return std::nullopt;
    const auto next = static_cast<uint8_t>(text[pos]);
    // Only the second byte has the narrowed range. A byte that does not fit is not consumed, so it
    // is read next as a lead: E2 41 gives one failure and then 'A'.
    if (i == 1 ? (next < low || next > high) : !isContinuation(next)) return std::nullopt;
    // Each continuation byte adds six bits: E2 96 88 goes from 2 to 0x96 to 0x2588.
    value = (value << 6) | (next & 0x3F);
    ++pos;
  }
  return value;
}

}  // namespace

char32_t cp437ToUnicode(uint8_t byte) {
  return kGlyphs[byte];
}

// Control codes, U+007F and the glyphs of bytes 1-31 and 127 give nullopt, so U+263A does not lead
// back to byte 1.
std::optional<uint8_t> unicodeToCp437(char32_t codePoint) {
  if (codePoint >= 0x20 && codePoint <= 0x7E) return static_cast<uint8_t>(codePoint);
  const auto it = std::lower_bound(
      kReverse.begin(), kReverse.end(), codePoint,
      [](const ReverseEntry& entry, char32_t value) { return entry.codePoint < value; });
  if (it != kReverse.end() && it->codePoint == codePoint) return it->byte;
  return std::nullopt;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  // Surrogates and values above U+10FFFF have no valid UTF-8 form, so U+FFFD is written in their
  // place.
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    codePoint = kReplacement;
  }
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    // U+2588 is written as E2 96 88.
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

std::string cp437ToUtf8(std::string_view bytes) {
  std::string out;
  // No glyph in the table reaches U+10000, so three bytes per input byte is the upper bound.
  out.reserve(bytes.size() * 3);
  size_t i = 0;
  while (i < bytes.size()) {
    // Printable ASCII is its own glyph: copy such runs whole.
    size_t run = i;
    while (run < bytes.size() && bytes[run] >= 0x20 && bytes[run] < 0x7F) ++run;
    // The run may be empty, which appends nothing. Bytes from 128 up end a run whether char is
    // signed or not.
    out.append(bytes.data() + i, run - i);
    // Without this stop the lookup below would read past the end of the view.
    if (run == bytes.size()) break;
    // Control bytes come out as their pictures too: byte 10 becomes U+25D9, not a line break.
    appendUtf8(out, kGlyphs[static_cast<uint8_t>(bytes[run])]);
    i = run + 1;
  }
  return out;
}

// ok may be null. It is only ever set to false, so the caller sets it to true first and can share
// one flag over several calls.
std::string utf8ToCp437(std::string_view utf8, bool* ok) {
  std::string out;
  // Each decoded character or broken sequence takes at least one byte and yields exactly one, so
  // the output never outgrows the input.
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<char32_t> codePoint = decodeUtf8(utf8, pos);
    const std::optional<uint8_t> byte = codePoint ? unicodeToCp437(*codePoint) : std::nullopt;
    if (byte) {
      out.push_back(static_cast<char>(*byte));
    } else {
      out.push_back('?');
      if (ok) *ok = false;
    }
  }
  return out;
}

uint8_t toUpper(uint8_t byte) {
  return kUpper[byte];
}

uint8_t toLower(uint8_t byte) {
  return kLower[byte];
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  // The cast to uint8_t matters where char is signed: byte 129 would otherwise be a negative
  // index.
  for (char& c : out) c = static_cast<char>(kUpper[static_cast<uint8_t>(c)]);
  return out;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(kLower[static_cast<uint8_t>(c)]);
  return out;
}

}  // namespace tk
