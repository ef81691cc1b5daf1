#pragma once
// What must hold for tk::parseDate, tk::formatDate and tk::civilFromSerial on any bytes; shared
// by the fuzz target and the corpus regression test. The first byte chooses the date order (its
// low bits) and how bytes 1 to 4 are also read as a day serial (its top bit: as they stand, or
// mapped into the calendar's range); the rest is the text to parse.
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/text/dates.h"

namespace numira {

struct DatePattern {
  const char* pattern;
  tk::DateOrder order;
};

inline constexpr std::array<DatePattern, 3> kDatePatterns = {{
    {"MM-DD-YYYY", tk::DateOrder::MonthDayYear},
    {"DD-MM-YYYY", tk::DateOrder::DayMonthYear},
    {"YYYY-MM-DD", tk::DateOrder::YearMonthDay},
}};

inline std::string DateText(const tk::CivilDate& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// A serial of a real date: its calendar date is valid and gives the serial back, and each
// pattern's text (also with "/" or "." for "-", blanks around it, or a two-digit year where one
// stands for it) parses back to it in the matching order; "YYYY-MM-DD" in every order.
inline std::string CheckSerialRoundTrip(int32_t serial) {
  const tk::CivilDate date = tk::civilFromSerial(serial);
  const std::string where = " for serial " + std::to_string(serial) + " (" + DateText(date) + ")";
  if (!tk::isValidDate(date.year, date.month, date.day)) return "invalid calendar date" + where;
  if (tk::daySerial(date.year, date.month, date.day) != serial) return "daySerial differs" + where;
  const bool twoDigitYear = date.year >= 1930 && date.year <= 2029;
  for (const DatePattern& p : kDatePatterns) {
    const std::string text = tk::formatDate(serial, p.pattern);
    if (text.size() != 10) return std::string(p.pattern) + " gives \"" + text + "\"" + where;
    std::array<std::string, 4> variants = {text, text, text, " \t" + text + "\t "};
    for (char& c : variants[1]) c = c == '-' ? '/' : c;
    for (char& c : variants[2]) c = c == '-' ? '.' : c;
    for (const std::string& v : variants) {
      if (tk::parseDate(v, p.order) != serial) {
        return "\"" + v + "\" does not parse back in the order of " + p.pattern + where;
      }
    }
    if (twoDigitYear && p.order != tk::DateOrder::YearMonthDay) {
      const std::string shortYear = text.substr(0, 6) + text.substr(8);
      if (tk::parseDate(shortYear, p.order) != serial) {
        return "\"" + shortYear + "\" does not parse back" + where;
      }
    }
  }
  const std::string iso = tk::formatDate(serial, "YYYY-MM-DD");
  for (const DatePattern& p : kDatePatterns) {
    if (tk::parseDate(iso, p.order) != serial) return "\"" + iso + "\" fails in an order" + where;
  }
  if (tk::formatDate(serial, "") != iso) return "the empty pattern is not YYYY-MM-DD" + where;
  return "";
}

// The fields of a text that parseDate accepted, in the order they stand: digits between "-",
// "/" or ".", blanks around the whole trimmed. Fails when the text is not of that shape.
inline bool SplitDateFields(std::string_view text, std::array<std::string, 3>& fields) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  size_t field = 0;
  fields = {};
  for (const char c : text) {
    if (c == '-' || c == '/' || c == '.') {
      if (++field > 2) return false;
    } else if (c >= '0' && c <= '9') {
      fields[field].push_back(c);
    } else {
      return false;
    }
  }
  return field == 2 && !fields[0].empty() && !fields[1].empty() && !fields[2].empty();
}

inline std::string CheckDateParserInvariants(std::string_view input) {
  if (input.empty()) return "";
  const auto first = static_cast<uint8_t>(input[0]);
  const tk::DateOrder order = kDatePatterns[(first & 0x7F) % 3].order;
  const std::string_view text = input.substr(1);

  if (const std::optional<int32_t> serial = tk::parseDate(text, order)) {
    const std::string where = " for \"" + std::string(text) + "\"";
    std::array<std::string, 3> fields;
    if (!SplitDateFields(text, fields)) return "accepted a text that is no date" + where;
    // A four-digit first field is a year in every order.
    const tk::DateOrder used = fields[0].size() == 4 ? tk::DateOrder::YearMonthDay : order;
    const int y = used == tk::DateOrder::YearMonthDay ? 0 : 2;
    const int m =
        used == tk::DateOrder::DayMonthYear ? 1 : (used == tk::DateOrder::MonthDayYear ? 0 : 1);
    const int d =
        used == tk::DateOrder::DayMonthYear ? 0 : (used == tk::DateOrder::MonthDayYear ? 1 : 2);
    if (fields[m].size() > 2 || fields[d].size() > 2) return "a day or month over 2 digits" + where;
    if (fields[y].size() != 2 && fields[y].size() != 4)
      return "a year of neither 2 nor 4 digits" + where;
    int year = std::stoi(fields[y]);
    if (fields[y].size() == 2) year += year < 30 ? 2000 : 1900;
    const tk::CivilDate date = tk::civilFromSerial(*serial);
    if (date != tk::CivilDate{year, std::stoi(fields[m]), std::stoi(fields[d])}) {
      return "parsed as " + DateText(date) + where;
    }
    if (std::string failure = CheckSerialRoundTrip(*serial); !failure.empty()) return failure;
  }

  if (text.size() >= 4) {
    uint32_t bits = 0;
    std::memcpy(&bits, text.data(), sizeof bits);
    static const int32_t lowest = tk::daySerial(100, 1, 1);
    static const int32_t highest = tk::daySerial(9999, 12, 31);
    if ((first & 0x80) == 0) {
      const auto span = static_cast<uint32_t>(highest - lowest + 1);
      return CheckSerialRoundTrip(lowest + static_cast<int32_t>(bits % span));
    }
    const auto serial = static_cast<int32_t>(bits);
    if (serial >= lowest && serial <= highest) return CheckSerialRoundTrip(serial);
    // Out of the calendar's range the routines still give an answer, without faults.
    const tk::CivilDate date = tk::civilFromSerial(serial);
    if (tk::isValidDate(date.year, date.month, date.day)) return "a serial out of range is valid";
    for (const DatePattern& p : kDatePatterns) (void)tk::formatDate(serial, p.pattern);
  }
  return "";
}

}  // namespace numira
