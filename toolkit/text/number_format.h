#pragma once
// Number formatting and conversion as the forms use them.
#include <cstdint>
#include <string>
#include <string_view>

namespace tk {

// Formats with a digit pattern: "#" placeholders before an optional "." and
// more "#" after it. No leading zeros; the integer part of 0 writes nothing
// ("###" gives "" for 0); the point always shows and only significant
// decimals follow ("##.##": 12.5 -> "12.5", 12 -> "12."). Digits beyond the
// placeholders are all written (1234 with "##" gives "1234"). Decimals are
// rounded half away from zero to the number of placeholders after the point.
// "." is the decimal point whatever the locale; negatives get a leading "-".
// A "0" placeholder always shows a digit: before the point, each "0" is one
// integer digit that shows even as a leading zero ("0" gives "0" for 0, "00"
// gives "07" for 7); after the point, the decimals up to the last "0" always
// show ("0.00": 0.0186 -> "0.02", 12.5 -> "12.50"; "0.0#": 0.2 -> "0.2").
std::string formatNumber(double value, std::string_view pattern);

// The numeric value of a text: blanks anywhere are ignored, then an optional
// sign, digits and an optional "." with more digits are read up to the first
// other character; 0 when no digit is found ("", "abc", "  ").
double numericValue(std::string_view text);

// The nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever
// the floating-point rounding mode.
double roundHalfEven(double value);

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2);
// a result outside -32768..32767 throws tk::Error(ErrorCode::Overflow).
int16_t roundToInt16(double value);

// The signed number text: a blank or a minus sign, then the digits (" 12", "-3", " 0").
std::string signedNumberText(long value);

}  // namespace tk
