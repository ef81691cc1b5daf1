/*
 * Turns calendar dates into day serials, serials into dates, and both to and from text. parseDate
 * splits its text into digit fields, assigns them by order and passes them to serialOfDate, which
 * rejects unreal dates; formatDate goes back through civilFromSerial. Serials of the years 1 to
 * 9999 come from a month table, while daySerial falls back on 400-year era arithmetic for other
 * input. Both routes count from kSerialOrigin, so they must agree on every date. No state is kept
 * between calls.
 */
#include "toolkit/text/dates.h"

#include <array>

namespace tk {
namespace {

// Rounds toward minus infinity where plain division truncates: floorDiv(-1, 12) is -1, not 0.
// Dates before year 0 and months below 1 depend on this.
constexpr int64_t floorDiv(int64_t a, int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Days since 1 March of year 0; counting from March puts the leap day last in the year.
constexpr int64_t daysFromMarchZero(int64_t year, int64_t month, int64_t day) {
  // January and February count as the last months of the year before.
  if (month <= 2) --year;
  // An era is 400 years, after which the calendar repeats; it always has 146097 days.
  const int64_t era = floorDiv(year, 400);
  const int64_t yearOfEra = year - era * 400;
  // The months from March on follow a 153-day pattern per five months, which the integer division
  // reproduces: 1 April gives (153 * 1 + 2) / 5 = 31, the days of March.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

// Day 0 of the serials, 30 December 1899.
constexpr int64_t kSerialOrigin = daysFromMarchZero(1899, 12, 30);

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table unchecked.
int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isSeparator(char c) {
  return c == '/' || c == '-' || c == '.';
}

// One run of digits. The length is kept because the value alone cannot tell "95" from "0095",
// which are different years.
struct Field {
  int value = 0;
  int length = 0;
};

// Splits the text into exactly three fields of digits between separators.
bool splitFields(std::string_view text, std::array<Field, 3>& fields) {
  size_t index = 0;
  Field current;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      // The limit also keeps value at 9999 or less, so the sum cannot overflow.
      if (current.length == 4) return false;  // longer than any field may be
      current.value = current.value * 10 + (c - '0');
      ++current.length;
    } else if (isSeparator(c)) {
      // Rejects an empty field, as in "1//95", and a third separator, which would write past the
      // array's last field.
      if (current.length == 0 || index == 2) return false;
      fields[index++] = current;
      current = Field();
    } else {
      return false;
    }
  }
  if (current.length == 0 || index != 2) return false;
  fields[2] = current;
  return true;
}

// Years of one or three digits are refused rather than guessed at.
std::optional<int> yearOf(const Field& field) {
  if (field.length == 4) return field.value;
  if (field.length == 2) return yearOfTwoDigits(field.value);
  return std::nullopt;
}

// Pads with zeros to at least width digits; longer numbers are written whole. The sign is not
// counted: -5 with width 4 gives "-0005".
void appendDigits(std::string& out, int value, int width) {
  if (value < 0) {
    out.push_back('-');
    value = -value;
  }
  std::array<char, 12> digits;
  int count = 0;
  // Collects the digits last first, to be copied out in reverse below; the loop runs at least once
  // so that 0 still yields a digit.
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int i = count; i < width; ++i) out.push_back('0');
  while (count > 0) out.push_back(digits[--count]);
}

}  // namespace

int yearOfTwoDigits(int value) {
  return value + (value < 30 ? 2000 : 1900);
}

// Years 100 to 9999, the range the day serials and the parser cover.
bool isValidDate(int year, int month, int day) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  return day <= daysInMonth(year, month);
}

namespace {

// The serial of the first of a month of the years 1 to 9999, from a table: the days of the
// years before, of the months before in a common year, and the leap day once February is past.
int32_t firstOfMonth(int year, int month, bool leapYear) {
  static constexpr std::array<int32_t, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                               181, 212, 243, 273, 304, 334};
  static constexpr int32_t kSerialOfYearOne =
      static_cast<int32_t>(daysFromMarchZero(1, 1, 1) - kSerialOrigin);
  // The year must be at least 1, or this would wrap round. For January 1995, before is 1994 and
  // days is 727810 + 498 - 19 + 4 = 728293; added to -693593, the serial of 1 January of year 1,
  // that gives 34700.
  const auto before = static_cast<uint32_t>(year - 1);  // unsigned: divides in fewer steps
  const auto days = 365 * before + before / 4 - before / 100 + before / 400;
  return kSerialOfYearOne + static_cast<int32_t>(days) +
         kDaysBeforeMonth[static_cast<size_t>(month - 1)] + (month > 2 && leapYear ? 1 : 0);
}

}  // namespace

std::optional<int32_t> serialOfDate(int year, int month, int day) {
  // The month is checked before daysInMonth and firstOfMonth use it as an index.
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
  const bool leapYear = isLeapYear(year);
  // February is settled here so that the leap year test runs once and serves firstOfMonth too.
  const int daysOfMonth = month == 2 ? (leapYear ? 29 : 28) : daysInMonth(year, month);
  if (day > daysOfMonth) return std::nullopt;
  return firstOfMonth(year, month, leapYear) + day - 1;
}

// Expects a real date; a month outside 1-12 carries into the year and a day
// outside the month counts on from its first day, so the result stays defined.
int32_t daySerial(int year, int month, int day) {
  // Only year and month decide the route; a day outside the month is simply added on, in 64 bits
  // so that the sum cannot overflow.
  if (year >= 1 && year <= 9999 && month >= 1 && month <= 12) {
    return static_cast<int32_t>(int64_t{firstOfMonth(year, month, isLeapYear(year))} + day - 1);
  }
  // Month 13 of 1995 has index 12 and becomes month 1 of 1996; month 0 has index -1 and becomes
  // month 12 of 1994.
  const int64_t monthIndex = static_cast<int64_t>(month) - 1;
  const int64_t y = year + floorDiv(monthIndex, 12);
  const int64_t m = monthIndex - floorDiv(monthIndex, 12) * 12 + 1;
  return static_cast<int32_t>(daysFromMarchZero(y, m, 1) + day - 1 - kSerialOrigin);
}

// The inverse of daysFromMarchZero: finds the era, the year in it, then the month and day, all
// counted from March.
CivilDate civilFromSerial(int32_t serial) {
  const int64_t days = serial + kSerialOrigin;
  const int64_t era = floorDiv(days, 146097);
  const int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365. Day 1460, the leap day closing the first four
  // years, gives (1460 - 1) / 365 = 3 and so stays in year 3 instead of opening year 4.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the 153-day pattern: day 31 gives (155 + 2) / 153 = 1, which is April, and then day 31
  // - 31 + 1 = 1.
  const int64_t marchMonth = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * marchMonth + 2) / 5 + 1;
  const int64_t month = marchMonth < 10 ? marchMonth + 3 : marchMonth - 9;
  // January and February move back to the civil year that follows their March-based one.
  const int64_t year = yearOfEra + era * 400 + (month <= 2);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

std::optional<int32_t> parseDate(std::string_view text, DateOrder order) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  std::array<Field, 3> fields;
  if (!splitFields(text, fields)) return std::nullopt;

  // Four leading digits can only be a year, so they override the caller's order.
  if (fields[0].length == 4) order = DateOrder::YearMonthDay;
  const Field* yearField = &fields[2];
  const Field* monthField = &fields[0];
  const Field* dayField = &fields[1];
  if (order == DateOrder::DayMonthYear) {
    dayField = &fields[0];
    monthField = &fields[1];
  } else if (order == DateOrder::YearMonthDay) {
    yearField = &fields[0];
    monthField = &fields[1];
    dayField = &fields[2];
  }
  // splitFields lets any field have four digits; only the year may use them.
  if (monthField->length > 2 || dayField->length > 2) return std::nullopt;
  const std::optional<int> year = yearOf(*yearField);
  if (!year) return std::nullopt;
  return serialOfDate(*year, monthField->value, dayField->value);
}

std::string formatDate(int32_t serial, std::string_view pattern) {
  const CivilDate date = civilFromSerial(serial);
  std::string out;
  out.reserve(10);
  if (pattern == "MM-DD-YYYY") {
    appendDigits(out, date.month, 2);
    out.push_back('-');
    appendDigits(out, date.day, 2);
    out.push_back('-');
    appendDigits(out, date.year, 4);
  } else if (pattern == "DD-MM-YYYY") {
    appendDigits(out, date.day, 2);
    out.push_back('-');
    appendDigits(out, date.month, 2);
    out.push_back('-');
    appendDigits(out, date.year, 4);
  } else {
    appendDigits(out, date.year, 4);
    out.push_back('-');
    appendDigits(out, date.month, 2);
    out.push_back('-');
    appendDigits(out, date.day, 2);
  }
  return out;
}

// Ranks the fields by first appearance: "%d/%m/%Y" gives day 1, month 2, year 3, hence
// day-month-year. A format lacking a field, or in another order such as year-day-month, falls to
// month-day-year.
DateOrder dateOrderFromFormat(std::string_view format) {
  // The rank at which day, month and year first appear; 0 while not seen.
  int day = 0;
  int month = 0;
  int year = 0;
  int rank = 0;
  // The rank advances on repeats too, but a field keeps its first one.
  const auto see = [&rank](int& field) {
    ++rank;
    if (field == 0) field = rank;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    // Steps past the percent sign, so the second one of "%%" is consumed as a conversion and
    // cannot start another.
    ++i;
    // Skip the GNU flags, a field width and the E or O modifier.
    while (i < format.size() && std::string_view("_-0^#").find(format[i]) != std::string_view::npos)
      ++i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
    // The format ended inside a conversion.
    if (i >= format.size()) break;
    switch (format[i]) {
      case 'd':
      case 'e':
        see(day);
        break;
      case 'm':
        see(month);
        break;
      case 'y':
      case 'Y':
        see(year);
        break;
      case 'D':
        see(month);
        see(day);
        see(year);
        break;
      case 'F':
        see(year);
        see(month);
        see(day);
        break;
      default:
        break;
    }
  }
  if (day && month && year) {
    if (day < month && month < year) return DateOrder::DayMonthYear;
    if (year < month && month < day) return DateOrder::YearMonthDay;
  }
  return DateOrder::MonthDayYear;
}

}  // namespace tk
