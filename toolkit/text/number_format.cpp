#include "toolkit/text/number_format.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "toolkit/text/errors.h"

namespace tk {

namespace {

// The C locale, whatever the program's locale says: "." is the decimal point.
locale_t cLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Writes the value in fixed notation with the fewest decimals that read back
// as the same double; returns the length. (Done with the C library rather than
// std::to_chars, whose floating-point part would pull in the maths library.)
template <size_t N>
int shortestFixed(double value, std::array<char, N>& buffer) {
  const locale_t saved = uselocale(cLocale());
  int length = 0;
  for (int decimals = 0; decimals <= 340; ++decimals) {
    length = std::snprintf(buffer.data(), N, "%.*f", decimals, value);
    if (length < 0 || static_cast<size_t>(length) >= N) {
      length = 0;
      break;
    }
    if (!std::isfinite(value) || strtod_l(buffer.data(), nullptr, cLocale()) == value) break;
  }
  uselocale(saved);
  return length;
}

}  // namespace

std::string formatNumber(double value, std::string_view pattern) {
  const size_t point = pattern.find('.');
  const bool showPoint = point != std::string_view::npos;
  size_t minIntDigits = 0;
  for (size_t i = 0; i < std::min(point, pattern.size()); ++i) minIntDigits += pattern[i] == '0';
  size_t decimals = 0;
  size_t minDecimals = 0;
  if (showPoint) {
    for (size_t i = point + 1; i < pattern.size(); ++i) {
      if (pattern[i] != '#' && pattern[i] != '0') continue;
      ++decimals;
      if (pattern[i] == '0') minDecimals = decimals;
    }
  }

  // The shortest text that reads back as the value, so rounding works on the
  // decimal digits the user sees (2.675 rounds up, as written).
  std::array<char, 400> buffer;
  const int length = shortestFixed(value, buffer);
  if (length <= 0) return {};
  if (!std::isfinite(value)) return std::string(buffer.data(), static_cast<size_t>(length));

  std::string_view text(buffer.data(), static_cast<size_t>(length));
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
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  size_t intStart = 0;
  while (intStart < intLength && digits[intStart] == '0') ++intStart;
  size_t fracEnd = digits.size();
  while (fracEnd > intLength + minDecimals && digits[fracEnd - 1] == '0') --fracEnd;

  std::string out;
  out.reserve(digits.size() + minIntDigits + 2);
  if (negative && !zero) out.push_back('-');
  const size_t intDigits = intLength - intStart;
  if (intDigits < minIntDigits) out.append(minIntDigits - intDigits, '0');
  out.append(digits, intStart, intDigits);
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
  for (const char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (signAllowed && (c == '+' || c == '-')) {
      if (c == '-') number.push_back('-');
    } else if (c >= '0' && c <= '9') {
      digitSeen = true;
      number.push_back(c);
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
      number.push_back('.');
    } else {
      break;
    }
    signAllowed = false;
  }
  if (!digitSeen) return 0.0;

  // strtod in the C locale, whatever the program's locale says; it gives
  // infinity for numbers too large and 0 for fractions too small.
  return strtod_l(number.c_str(), nullptr, cLocale());
}

double roundHalfEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;  // exact
  const double half = below / 2.0;
  const bool odd = std::floor(half) != half;
  return fraction > 0.5 || (fraction == 0.5 && odd) ? below + 1.0 : below;
}

int16_t roundToInt16(double value) {
  // The comparison is false for NaN as well.
  if (!(value >= -32768.5 && value <= 32767.5)) throw Error(ErrorCode::Overflow);
  const double rounded = roundHalfEven(value);
  if (rounded < -32768.0 || rounded > 32767.0) throw Error(ErrorCode::Overflow);
  return static_cast<int16_t>(rounded);
}

std::string signedNumberText(long value) {
  std::array<char, std::numeric_limits<long>::digits10 + 3> buffer;
  buffer[0] = ' ';
  const char* end = std::to_chars(buffer.data() + 1, buffer.data() + buffer.size(), value).ptr;
  const char* start = value < 0 ? buffer.data() + 1 : buffer.data();
  return std::string(start, end);
}

}  // namespace tk
