#pragma once
// Calendar dates as day numbers (day 0 is 30 December 1899, so 1 January 1995
// is 34700), the system's order of day, month and year, a strict parser and
// the three display patterns.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const CivilDate&) const = default;
};

bool isValidDate(int year, int month, int day);
int32_t daySerial(int year, int month, int day);
// daySerial of a date isValidDate accepts; nullopt for any other.
std::optional<int32_t> serialOfDate(int year, int month, int day);
CivilDate civilFromSerial(int32_t serial);

// The year of a two-digit year: 00-29 is 20xx, 30-99 is 19xx.
int yearOfTwoDigits(int value);

// Reads a date of three fields in the given order, separated by "/", "-" or
// "." (blanks around the text are ignored). Day and month have one or two
// digits; the year has four digits, or two (00-29 is 20xx, 30-99 is 19xx).
// A text whose first field has four digits is read as year-month-day in every
// order. Fails on anything that is no real date (31/31/1995, 02-30-1995).
std::optional<int32_t> parseDate(std::string_view text, DateOrder order);

// Formats with "MM-DD-YYYY", "DD-MM-YYYY" or "YYYY-MM-DD"; any other pattern
// (also "") gives "YYYY-MM-DD", which parseDate reads back in every order.
std::string formatDate(int32_t serial, std::string_view pattern);

// The order of day, month and year in a C library date format such as the one
// nl_langinfo(D_FMT) gives: the positions of %d or %e, %m, and %y or %Y; %D is
// month-day-year and %F year-month-day; anything unrecognised is month-day-year.
DateOrder dateOrderFromFormat(std::string_view format);

}  // namespace tk
