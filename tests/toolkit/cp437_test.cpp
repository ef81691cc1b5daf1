/*
 * Checks the conversion between code page 437 bytes, Unicode and UTF-8, and the case mapping of
 * that code page. The two directions differ on purpose: a control byte can be shown as a glyph,
 * but that glyph isn't accepted back as text. Characters that can't be converted become question
 * marks and clear the ok flag. Loops over the byte values cover the regular cases, and tables hold
 * the exceptions.
 */
#include "toolkit/text/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tk {
namespace {

std::string utf8(char32_t codePoint) {
  std::string out;
  appendUtf8(out, codePoint);
  return out;
}

TEST(Cp437, EveryTextByteSurvivesTheRoundTripThroughUtf8) {
  for (int b = 32; b < 256; ++b) {
    // Byte 127 is shown as a glyph but refused as text, so it can't make the round trip.
    if (b == 127) continue;
    const std::string byte(1, static_cast<char>(b));
    bool ok = true;
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(byte), &ok), byte) << "byte " << b;
    EXPECT_TRUE(ok) << "byte " << b;
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(b))), b) << "byte " << b;
  }
}

TEST(Cp437, ControlBytesShowAsTheirGlyphsButAreNoTypedText) {
  const char32_t glyphs[] = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  for (int b = 0; b < 32; ++b) {
    EXPECT_EQ(cp437ToUnicode(static_cast<uint8_t>(b)), glyphs[b]) << "byte " << b;
    EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(b))), utf8(glyphs[b])) << "byte " << b;
    EXPECT_EQ(unicodeToCp437(static_cast<char32_t>(b)), std::nullopt) << "control " << b;
    // Byte 0 is left out because its glyph is the blank, which converts to an ordinary space.
    if (b > 0) EXPECT_EQ(unicodeToCp437(glyphs[b]), std::nullopt) << "glyph of " << b;
  }
  EXPECT_EQ(cp437ToUnicode(127), U'⌂');
  EXPECT_EQ(unicodeToCp437(U'⌂'), std::nullopt);
  EXPECT_EQ(unicodeToCp437(0x7F), std::nullopt);
  // The blank that byte 0 shows is typed as an ordinary space.
  EXPECT_EQ(unicodeToCp437(U' '), 0x20);
}

TEST(Cp437, KnownGlyphs) {
  struct Case {
    uint8_t byte;
    char32_t glyph;
  };
  const std::vector<Case> cases = {
      {0xDB, U'█'}, {0xC4, U'─'}, {0xB3, U'│'}, {0xDA, U'┌'}, {0x80, U'Ç'},
      {0xE1, U'ß'}, {0xB0, U'░'}, {0xDF, U'▀'}, {0x9E, U'₧'}, {0xE6, U'µ'},
      {0xF9, U'∙'}, {0xFA, U'·'}, {0xFF, 0xA0}, {0x41, U'A'}, {0x7E, U'~'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << "byte " << int(c.byte);
    EXPECT_EQ(unicodeToCp437(c.glyph), c.byte) << "byte " << int(c.byte);
  }
}

TEST(Cp437, CharactersOutsideTheSetAreRefused) {
  // Look-alikes are refused as well: 0x03B2 is the Greek beta, while byte 0xE1 stands for the
  // German sharp s. The last value lies beyond the end of Unicode.
  const std::vector<char32_t> refused = {0x20AC, 0x00C0, 0x00A4, 0x03B2, 0xFFFD, 0x1F600, 0x110000};
  for (const char32_t c : refused) {
    EXPECT_EQ(unicodeToCp437(c), std::nullopt) << "U+" << std::hex << uint32_t(c);
  }
  bool ok = true;
  // One character gives one question mark, although the euro sign takes three bytes in UTF-8.
  EXPECT_EQ(utf8ToCp437("5 €", &ok), "5 ?");
  EXPECT_FALSE(ok);
}

TEST(Cp437, DecodesValidUtf8) {
  bool ok = true;
  EXPECT_EQ(utf8ToCp437("Ç╔═╗ü½", &ok), "\x80\xC9\xCD\xBB\x81\xAB");
  EXPECT_TRUE(ok);
  EXPECT_EQ(utf8ToCp437(""), "");
}

TEST(Cp437, InvalidUtf8BecomesQuestionMarks) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  // A sequence that starts correctly and is cut off gives one mark for the part read, as \xE2\x94
  // before z does. Where the second byte is already impossible, each byte gets its own, so
  // \xE0\x80\xAF gives three. Reading resumes at the byte that broke the sequence: in \xC3\xC3\xA9
  // the second \xC3 still forms a valid letter. The NUL case needs an explicit length, as a plain
  // literal would end at the zero.
  const std::vector<Case> cases = {
      {"stray continuation", "a\x80z", "a?z"},         {"truncated at the end", "a\xC3", "a?"},
      {"truncated before ASCII", "\xE2\x94z", "?z"},   {"overlong slash", "\xC0\xAF", "??"},
      {"overlong three bytes", "\xE0\x80\xAF", "???"}, {"surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"}, {"invalid lead", "\xFF\xFE", "??"},
      {"broken then valid", "\xC3\xC3\xA9", "?\x82"},  {"NUL", std::string("a\0b", 3), "a?b"},
  };
  for (const Case& c : cases) {
    bool ok = true;
    EXPECT_EQ(utf8ToCp437(c.input, &ok), c.expected) << c.name;
    EXPECT_FALSE(ok) << c.name;
  }
}

TEST(Cp437, AppendUtf8EncodesEveryLength) {
  EXPECT_EQ(utf8(U'A'), "A");
  EXPECT_EQ(utf8(U'é'), "\xC3\xA9");
  EXPECT_EQ(utf8(U'█'), "\xE2\x96\x88");
  EXPECT_EQ(utf8(0x1F600), "\xF0\x9F\x98\x80");
  // Surrogates and values above 0x10FFFF have no valid UTF-8 form and are written as U+FFFD, the
  // replacement character.
  EXPECT_EQ(utf8(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(utf8(0x110000), "\xEF\xBF\xBD");
}

TEST(Cp437, CaseMappingCoversLettersAndTheAccentedPairs) {
  struct Pair {
    uint8_t lower;
    uint8_t upper;
  };
  std::vector<Pair> pairs = {{135, 128}, {129, 154}, {130, 144}, {132, 142},
                             {134, 143}, {145, 146}, {148, 153}, {164, 165}};
  for (int c = 'a'; c <= 'z'; ++c) pairs.push_back({uint8_t(c), uint8_t(c - 'a' + 'A')});
  // Marks the bytes that have a partner, so the second loop can require that the others stay
  // unchanged in both directions. These include accented small letters without a capital in this
  // code page, such as byte 131.
  std::vector<bool> paired(256, false);
  for (const Pair& p : pairs) {
    EXPECT_EQ(toUpper(p.lower), p.upper) << "byte " << int(p.lower);
    EXPECT_EQ(toLower(p.upper), p.lower) << "byte " << int(p.upper);
    EXPECT_EQ(toUpper(p.upper), p.upper) << "byte " << int(p.upper);
    EXPECT_EQ(toLower(p.lower), p.lower) << "byte " << int(p.lower);
    paired[p.lower] = paired[p.upper] = true;
  }
  for (int b = 0; b < 256; ++b) {
    if (paired[b]) continue;
    EXPECT_EQ(toUpper(uint8_t(b)), b) << "byte " << b;
    EXPECT_EQ(toLower(uint8_t(b)), b) << "byte " << b;
  }
  // The u with two dots has a capital, byte 0x9A, but the sharp s at 0xE1 has none and stays.
  EXPECT_EQ(upperCase("M\x81nchen 7\xE1"), "M\x9ANCHEN 7\xE1");
  EXPECT_EQ(lowerCase("M\x9A"
                      "NCHEN \x90"),
            "m\x81nchen \x82");
}

TEST(Cp437, TextsConvertByteByByteWhateverTheRuns) {
  // Every byte, in runs of printable ASCII of varying length between others.
  std::string bytes;
  std::string expected;
  for (int b = 0; b < 256; ++b) {
    // Puts 0 to 3 letters before each byte: byte 3 follows "abc" and byte 4 follows the one before
    // it directly. This moves the borders between plain and converted stretches around.
    for (int i = 0; i < b % 4; ++i) bytes += 'a' + static_cast<char>(i);
    bytes += static_cast<char>(b);
  }
  // Converts each byte by itself, which gives a reference that doesn't depend on how cp437ToUtf8
  // handles runs.
  for (const char c : bytes) expected += utf8(cp437ToUnicode(static_cast<uint8_t>(c)));
  EXPECT_EQ(cp437ToUtf8(bytes), expected);
  EXPECT_EQ(cp437ToUtf8(""), "");
  EXPECT_EQ(cp437ToUtf8("plain"), "plain");
  EXPECT_EQ(cp437ToUtf8("\xDB"), "\u2588");
}

}  // namespace
}  // namespace tk
