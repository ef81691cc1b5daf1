#include "csv/csv_report_text.h"

namespace numira {
namespace {

// The length of the UTF-8 sequence starting at i, 0 when the bytes there are not one (overlong
// forms, surrogates and code points above U+10FFFF are not).
size_t Utf8Length(std::string_view text, size_t i) {
  const auto byte = [&text](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

std::string ReportableText(std::string_view field, size_t maxChars) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < field.size(); ++chars) {
    if (chars == maxChars) {
      out += "...";
      break;
    }
    const size_t length = Utf8Length(field, i);
    const auto byte = static_cast<unsigned char>(field[i]);
    if (length == 0 || (length == 1 && (byte < 0x20 || byte == 0x7F))) {
      out.push_back(byte == '\t' || byte == '\r' || byte == '\n' ? ' ' : '?');
      ++i;
    } else {
      out.append(field.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string NumberRange(int64_t first, int64_t last) {
  if (first == last) return std::to_string(first);
  return std::to_string(first) + "\xE2\x80\x93" + std::to_string(last);
}

std::string GroupedNumber(int64_t value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string GroupedCount(int64_t count, const char* one, const char* many) {
  return GroupedNumber(count) + " " + (count == 1 ? one : many);
}

}  // namespace numira
