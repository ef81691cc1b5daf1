#pragma once
// The PC character set (code page 437): every text of the program is a byte
// string of it. The table maps it to Unicode for display and back for typing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

// The glyph of a byte; the control codes 0-31 and 127 map to their PC glyphs
// (0 maps to a blank), so no byte ever reaches the terminal as a control code.
char32_t cp437ToUnicode(uint8_t byte);
// The byte of a typed character: printable ASCII and the glyphs of 128-255.
// Control characters and characters the set does not hold give nullopt.
std::optional<uint8_t> unicodeToCp437(char32_t codePoint);

void appendUtf8(std::string& out, char32_t codePoint);
// Every byte as its glyph, UTF-8 encoded.
std::string cp437ToUtf8(std::string_view bytes);
// Decodes UTF-8 and maps each character to its byte; characters without a byte
// (and invalid UTF-8) become '?' and clear *ok when given.
std::string utf8ToCp437(std::string_view utf8, bool* ok = nullptr);

// Case mapping of a to z and the accented pairs of the set (c cedilla, u, e, a
// and o with diaeresis, a ring, ae, n tilde, e acute); all other bytes unchanged.
uint8_t toUpper(uint8_t byte);
uint8_t toLower(uint8_t byte);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

}  // namespace tk
