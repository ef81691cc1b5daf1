/*
 * Turns numbers into text, reads text back as doubles and narrows doubles to 16 bits. The
 * functions share no state and don't call one another, so each has its own rounding and failure
 * rules. formatNumber rounds halves away from zero on decimal digits, while roundToInt16 rounds
 * halves to even. Out-of-range input throws in roundToInt16 but gives infinity or zero in
 * numericValue.
 */
#include "toolkit/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "toolkit/errors.h"

namespace tk {

std::string formatNumber(double value, std::string_view pattern) {
  const size_t point = pattern.find('.');
  const bool showPoint = point != std::string_view::npos;
  size_t decimals = 0;
  if (showPoint) {
    // Only '#' after the first point counts: "#.##" gives 2, and what stands before the point has
    // no effect.
    for (size_t i = point + 1; i < pattern.size(); ++i) decimals += pattern[i] == '#';
  }

  // The shortest text that reads back as the value, so rounding works on the
  // decimal digits the user sees (2.675 rounds up, as written).
  std::array<char, 400> buffer;
  const auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  if (ec != std::errc()) return {};
  if (!std::isfinite(value)) return std::string(buffer.data(), end);

  std::string_view text(buffer.data(), end - buffer.data());
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t dot = text.find('.');
  const std::string_view intPart = text.substr(0, dot);
  const std::string_view fracPart =
      dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);

  // Integer and kept decimal digits, with a spare leading digit for the carry.
  std::string digits;
  digits.reserve(intPart.size() + decimals + 1);
  digits.push_back('0');
  digits.append(intPart);
  for (size_t i = 0; i < decimals; ++i) digits.push_back(i < fracPart.size() ? fracPart[i] : '0');
  // With two decimals, 2.675 turns "0267" into "0268"; 9.996 carries through "0999" to "1000",
  // which prints as "10.". The spare zero always stops the carry.
  if (decimals < fracPart.size() && fracPart[decimals] >= '5') {
    size_t i = digits.size();
    while (i-- > 0) {
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
    }
  }

  const size_t intLength = digits.size() - decimals;
  size_t intStart = 0;
  while (intStart < intLength && digits[intStart] == '0') ++intStart;
  size_t fracEnd = digits.size();
  while (fracEnd > intLength && digits[fracEnd - 1] == '0') --fracEnd;
  // Zero loses all its digits, leaving "." or an empty text, and a value rounded to zero drops its
  // minus.
  const bool zero = intStart == intLength && fracEnd == intLength;

  std::string out;
  out.reserve(digits.size() + 2);
  if (negative && !zero) out.push_back('-');
  out.append(digits, intStart, intLength - intStart);
  if (showPoint) {
    out.push_back('.');
    out.append(digits, intLength, fracEnd - intLength);
  }
  return out;
}

double numericValue(std::string_view text) {
  // The number with the blanks taken out: sign, digits, point, digits.
  std::string number;
  bool signAllowed = true;
  bool pointSeen = false;
  bool digitSeen = false;
  // Tells overflow from underflow later, since from_chars reports both with the same error.
  bool nonZeroIntegerDigit = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (signAllowed && (c == '+' || c == '-')) {
      // A plus is accepted but not copied, because from_chars rejects it.
      if (c == '-') number.push_back('-');
    } else if (c >= '0' && c <= '9') {
      digitSeen = true;
      if (!pointSeen && c != '0') nonZeroIntegerDigit = true;
      number.push_back(c);
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
      number.push_back('.');
    } else {
      // Anything else ends the number, so "1 2x" gives 12 and "1e5" gives 1.
      break;
    }
    signAllowed = false;
  }
  if (!digitSeen) return 0.0;

  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                         std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    // Too many digits for a double: huge, or a fraction too small to hold.
    if (!nonZeroIntegerDigit) return 0.0;
    const double huge = std::numeric_limits<double>::infinity();
    return number.front() == '-' ? -huge : huge;
  }
  return value;
}

int16_t roundToInt16(double value) {
  // The comparison is false for NaN as well.
  if (!(value >= -32768.5 && value <= 32767.5)) throw Error(ErrorCode::Overflow);
  const double below = std::floor(value);
  const double fraction = value - below;
  double rounded = below;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
  // Still needed after the first check: 32767.5 passes that but rounds up to 32768, while -32768.5
  // rounds to -32768 and fits.
  if (rounded < -32768.0 || rounded > 32767.0) throw Error(ErrorCode::Overflow);
  return static_cast<int16_t>(rounded);
}

std::string signedNumberText(long value) {
  // digits10 is one less than the longest digit count; the other two places hold the sign and the
  // leading blank.
  std::array<char, std::numeric_limits<long>::digits10 + 3> buffer;
  buffer[0] = ' ';
  const char* end = std::to_chars(buffer.data() + 1, buffer.data() + buffer.size(), value).ptr;
  // Zero and positive numbers keep the blank where a minus would stand: " 5" but "-5".
  const char* start = value < 0 ? buffer.data() + 1 : buffer.data();
  return std::string(start, end);
}

}  // namespace tk
