#include "core/csv_dates.h"

#include <array>
#include <string>

namespace numira {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool SameLetters(std::string_view word, std::string_view lowerName) {
  if (word.size() != lowerName.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (Lower(word[i]) != lowerName[i]) return false;
  }
  return true;
}

constexpr std::array<std::string_view, 12> kMonths = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
constexpr std::array<std::string_view, 7> kWeekdays = {
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

}  // namespace

int MonthOfName(std::string_view word) {
  for (size_t m = 0; m < kMonths.size(); ++m) {
    if (SameLetters(word, kMonths[m]) || SameLetters(word, kMonths[m].substr(0, 3))) {
      return static_cast<int>(m) + 1;
    }
  }
  return SameLetters(word, "sept") ? 9 : 0;
}

namespace {

bool IsWeekdayName(std::string_view word) {
  for (const std::string_view day : kWeekdays) {
    if (SameLetters(word, day) || SameLetters(word, day.substr(0, 3))) return true;
  }
  return SameLetters(word, "tues") || SameLetters(word, "thur") || SameLetters(word, "thurs");
}

// Reads a date text from left to right, its blanks at both ends left out.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : s_(text.data()), end_(text.size()) {
    while (i_ < end_ && IsBlank(s_[i_])) ++i_;
    while (end_ > i_ && IsBlank(s_[end_ - 1])) --end_;
  }
  bool atEnd() const { return i_ == end_; }
  char peek(size_t ahead = 0) const { return i_ + ahead < end_ ? s_[i_ + ahead] : '\0'; }
  size_t position() const { return i_; }
  void rewind(size_t position) { i_ = position; }
  std::string_view rest() const { return std::string_view(s_ + i_, end_ - i_); }

  // Up to four digits, as any field of a date has; false when there are none or more.
  bool number(int& value, int& length) {
    int v = 0;
    int n = 0;
    size_t i = i_;
    while (i < end_ && IsDigit(s_[i])) {
      if (++n > 4) return false;
      v = v * 10 + (s_[i++] - '0');
    }
    i_ = i;
    value = v;
    length = n;
    return n > 0;
  }
  std::string_view word() {
    const size_t start = i_;
    while (i_ < end_ && IsLetter(s_[i_])) ++i_;
    return std::string_view(s_ + start, i_ - start);
  }
  // Skips the characters the test accepts; returns how many.
  template <class Test>
  size_t skip(Test test) {
    const size_t start = i_;
    while (i_ < end_ && test(s_[i_])) ++i_;
    return i_ - start;
  }
  bool take(char c) {
    if (i_ == end_ || s_[i_] != c) return false;
    ++i_;
    return true;
  }

 private:
  const char* s_;
  size_t end_;
  size_t i_ = 0;
};

bool IsDateSeparator(char c) {
  return c == '/' || c == '-' || c == '.';
}
bool IsNameSeparator(char c) {
  return c == ' ' || c == '-' || c == '/';
}
bool IsYearSeparator(char c) {
  return c == ' ' || c == ',' || c == '-' || c == '/';
}
bool IsWeekdaySeparator(char c) {
  return c == ' ' || c == ',';
}

// "st", "nd", "rd" or "th" after a day ("1st").
void SkipOrdinal(Scanner& in) {
  const char a = Lower(in.peek());
  const char b = Lower(in.peek(1));
  const bool ordinal = (a == 's' && b == 't') || (a == 'n' && b == 'd') || (a == 'r' && b == 'd') ||
                       (a == 't' && b == 'h');
  if (ordinal && !IsLetter(in.peek(2))) in.word();
}

bool TwoDigits(Scanner& in) {
  int value = 0;
  int length = 0;
  return in.number(value, length) && length == 2;
}

// A time of day after a date: " 20:15", " 8:05:00 PM", "T20:15:00.000Z", "T20:15+01:00".
bool IsTimeOfDay(std::string_view text) {
  Scanner in(text);
  if (!in.take('T') && !in.take('t') && !IsBlank(text.empty() ? 'x' : text[0])) return false;
  int hour = 0;
  int length = 0;
  if (!in.number(hour, length) || length > 2 || !in.take(':') || !TwoDigits(in)) return false;
  if (in.take(':')) {
    if (!TwoDigits(in)) return false;
    if (in.take('.') || in.take(',')) {
      if (in.skip(IsDigit) == 0) return false;
    }
  }
  in.skip(IsBlank);
  const char meridiem = Lower(in.peek());
  if ((meridiem == 'a' || meridiem == 'p') && Lower(in.peek(1)) == 'm') {
    in.word();
  } else if (in.take('Z') || in.take('z')) {
  } else if (in.take('+') || in.take('-')) {
    if (!TwoDigits(in)) return false;
    in.take(':');
    if (!in.atEnd() && !TwoDigits(in)) return false;
  }
  return in.atEnd();
}

using Field = DateParts::Field;

bool IsYearLength(int length) {
  return length == 2 || length == 4;
}

// Reads a text that starts with a digit and a date separator followed by a digit, as most
// files write dates ("31.01.2000", "2000-01-31"), in one pass, and tells what the full reading
// would: true when parts holds the answer (a date, or style None), false when the text has more
// to read (a time after the date, a month name).
bool SplitNumericDate(std::string_view text, DateParts& parts) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p == end || !IsDigit(*p)) return false;
  std::array<Field, 3>& f = parts.fields;
  char separator = 0;
  for (size_t i = 0; i < 3; ++i) {
    // Locals, not the fields: stores through them could alias the text, and slow the loop.
    int value = 0;
    int length = 0;
    while (p != end && IsDigit(*p)) {
      if (++length > 4) return true;
      value = value * 10 + (*p++ - '0');
    }
    // No date has a middle field of more than two digits ("1.250.000,00" is an amount).
    if (length == 0 || (i == 1 && length > 2)) return true;
    f[i] = Field{value, length};
    if (i == 2) break;
    if (i == 0) {
      if (p == end || !IsDateSeparator(*p) || p + 1 == end || !IsDigit(p[1])) return false;
      separator = *p;
    }
    if (p == end || *p != separator) return true;
    ++p;
  }
  // "2000.01.31.": a year-first date of dots ends in one, as Hungarian files write it.
  if (p != end && *p == '.' && separator == '.' && p + 1 == end && f[0].length == 4 &&
      f[1].length <= 2 && f[2].length <= 2) {
    parts.style = DateStyle::YearFirst;
    return true;
  }
  if (p != end) {
    // Perhaps a time of day, or no-break spaces after the date.
    if (IsBlank(*p) || *p == 'T' || *p == 't' || *p == '\xA0' || *p == '\xC2') return false;
    parts.style = DateStyle::None;
    return true;
  }
  if (f[0].length == 4 && f[1].length <= 2 && f[2].length <= 2) {
    parts.style = DateStyle::YearFirst;
  } else if (f[0].length <= 2 && f[1].length <= 2 && IsYearLength(f[2].length)) {
    parts.style = DateStyle::DayMonth;
  }
  return true;
}

// The text with each no-break space (U+00A0 in UTF-8, byte A0 in Windows-1252) as a blank.
std::string WithPlainSpaces(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
      plain.push_back(' ');
      ++i;
    } else {
      plain.push_back(text[i] == '\xA0' ? ' ' : text[i]);
    }
  }
  return plain;
}

// Reads the two shapes nearly every file writes, YYYY-MM-DD and DD.MM.YYYY (with any of the
// date separators, the same twice), in a few steps: true when parts holds them, as
// SplitNumericDate would.
bool SplitTenByteDate(std::string_view text, DateParts& parts) {
  if (text.size() != 10) return false;
  const char* s = text.data();
  const auto digit = [s](size_t i) { return static_cast<unsigned>(s[i] - '0'); };
  const auto digits = [&digit](size_t from, size_t count) {
    unsigned value = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (digit(i) > 9) return -1;
      value = value * 10 + digit(i);
    }
    return static_cast<int>(value);
  };
  int first = 0;
  int second = 0;
  int third = 0;
  if (s[4] == s[7] && IsDateSeparator(s[4])) {
    if ((first = digits(0, 4)) < 0 || (second = digits(5, 2)) < 0 || (third = digits(8, 2)) < 0) {
      return false;
    }
    parts.style = DateStyle::YearFirst;
    parts.fields = {Field{first, 4}, Field{second, 2}, Field{third, 2}};
    return true;
  }
  if (s[2] == s[5] && IsDateSeparator(s[2])) {
    if ((first = digits(0, 2)) < 0 || (second = digits(3, 2)) < 0 || (third = digits(6, 4)) < 0) {
      return false;
    }
    parts.style = DateStyle::DayMonth;
    parts.fields = {Field{first, 2}, Field{second, 2}, Field{third, 4}};
    return true;
  }
  return false;
}

// The full reading, for the texts the two quick ones leave: apart from them, so that the
// quick ones need none of its room.
[[gnu::noinline]] DateParts SplitAnyDate(std::string_view text) {
  // Spreadsheets write no-break spaces between the parts of a date, and around it.
  if (text.find('\xA0') != std::string_view::npos) return SplitDate(WithPlainSpaces(text));
  DateParts parts;
  std::array<Field, 3>& f = parts.fields;
  Scanner in(text);
  if (IsLetter(in.peek())) {
    const size_t start = in.position();
    if (IsWeekdayName(in.word())) {
      in.take('.');
      if (in.skip(IsWeekdaySeparator) == 0) return parts;
    } else {
      in.rewind(start);  // a month name, read below
    }
  }
  if (IsLetter(in.peek())) {
    // "Jan 31, 2000", "January 31st 2000"
    const int month = MonthOfName(in.word());
    in.take('.');
    if (month == 0 || in.skip(IsNameSeparator) == 0) return parts;
    if (!in.number(f[0].value, f[0].length) || f[0].length > 2) return parts;
    SkipOrdinal(in);
    if (in.skip(IsYearSeparator) == 0) return parts;
    if (!in.number(f[2].value, f[2].length) || !IsYearLength(f[2].length)) return parts;
    f[1] = Field{month, 2};
    parts.style = DateStyle::MonthName;
  } else if (IsDigit(in.peek())) {
    if (!in.number(f[0].value, f[0].length)) return parts;
    const char separator = in.peek();
    if (IsDateSeparator(separator) && IsDigit(in.peek(1))) {
      in.take(separator);
      if (!in.number(f[1].value, f[1].length) || f[1].length > 2 || !in.take(separator) ||
          !in.number(f[2].value, f[2].length)) {
        return parts;
      }
      if (f[0].length == 4) {
        if (f[2].length > 2) return parts;
        parts.style = DateStyle::YearFirst;
        if (separator == '.') in.take('.');  // "2000.01.31."
      } else {
        if (f[0].length > 2 || !IsYearLength(f[2].length)) return parts;
        parts.style = DateStyle::DayMonth;
      }
    } else {
      // "31-Jan-2000", "31 Jan 2000", "31. January 2000", "1st January 2000"
      if (f[0].length > 2) return parts;
      SkipOrdinal(in);
      in.take('.');
      in.skip(IsNameSeparator);
      const int month = MonthOfName(in.word());
      in.take('.');
      in.skip(IsYearSeparator);
      if (month == 0 || !in.number(f[2].value, f[2].length) || !IsYearLength(f[2].length)) {
        return parts;
      }
      f[1] = Field{month, 2};
      parts.style = DateStyle::MonthName;
    }
  }
  if (parts.style != DateStyle::None && !in.atEnd() && !IsTimeOfDay(in.rest())) {
    parts.style = DateStyle::None;
  }
  return parts;
}

}  // namespace

DateParts SplitDate(std::string_view text) {
  DateParts parts;
  if (SplitTenByteDate(text, parts) || SplitNumericDate(text, parts)) return parts;
  return SplitAnyDate(text);
}

namespace {

// The year of a field, by the toolkit's two-digit rule; 0 (no year the calendar has) when the
// field has another length.
int YearOf(const Field& field) {
  if (field.length == 4) return field.value;
  return field.length == 2 ? tk::yearOfTwoDigits(field.value) : 0;
}

std::optional<int32_t> DayOf(int year, const Field& month, const Field& day) {
  if (month.length > 2 || day.length > 2) return std::nullopt;
  return tk::serialOfDate(year, month.value, day.value);
}

}  // namespace

DateShape ShapeOfDate(std::string_view text) {
  return ShapeOf(SplitDate(text));
}

std::optional<int32_t> ReadDate(std::string_view text, tk::DateOrder order) {
  return ReadDate(SplitDate(text), order);
}

std::optional<int32_t> ReadDate(const DateParts& parts, tk::DateOrder order) {
  const std::array<Field, 3>& f = parts.fields;
  switch (parts.style) {
    case DateStyle::None:
      return std::nullopt;
    case DateStyle::YearFirst:
      return DayOf(f[0].value, f[1], f[2]);
    case DateStyle::MonthName:
      return DayOf(YearOf(f[2]), f[1], f[0]);
    case DateStyle::DayMonth:
      switch (order) {
        case tk::DateOrder::DayMonthYear:
          return DayOf(YearOf(f[2]), f[1], f[0]);
        case tk::DateOrder::MonthDayYear:
          return DayOf(YearOf(f[2]), f[0], f[1]);
        case tk::DateOrder::YearMonthDay:
          return DayOf(YearOf(f[0]), f[1], f[2]);
      }
  }
  return std::nullopt;
}

std::optional<int32_t> ReadCompactDate(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  const int year = value / 10000;
  const int month = value / 100 % 100;
  const int day = value % 100;
  if (year < 1950 || year > 2100) return std::nullopt;
  return tk::serialOfDate(year, month, day);
}

void DateOrderEvidence::add(const DateShape& shape) {
  if (shape.style != DateStyle::DayMonth) return;
  ++dayMonth_;
  // A date with both fields above 12 is no date in either order, and tells nothing.
  if (shape.first > 12 && shape.second <= 12) ++dayFirst_;
  if (shape.second > 12 && shape.first <= 12) ++monthFirst_;
}

DateOrderDecision DateOrderEvidence::decide(std::optional<tk::DateOrder> option,
                                            tk::DateOrder systemOrder) const {
  // Dates with the year first or a month name read alike in every order.
  if (dayMonth_ == 0) return {option.value_or(systemOrder), DateOrderBasis::NotNeeded};
  if (option) return {*option, DateOrderBasis::Option};
  if (dayFirst_ > 0 && monthFirst_ > 0) {
    if (dayFirst_ >= 10 * monthFirst_) return {tk::DateOrder::DayMonthYear, DateOrderBasis::Rows};
    if (monthFirst_ >= 10 * dayFirst_) return {tk::DateOrder::MonthDayYear, DateOrderBasis::Rows};
    return {systemOrder, DateOrderBasis::Mixed};
  }
  if (dayFirst_ > 0) return {tk::DateOrder::DayMonthYear, DateOrderBasis::Rows};
  if (monthFirst_ > 0) return {tk::DateOrder::MonthDayYear, DateOrderBasis::Rows};
  if (systemOrder == tk::DateOrder::YearMonthDay) return {systemOrder, DateOrderBasis::Undecided};
  return {systemOrder, DateOrderBasis::SystemOrder};
}

}  // namespace numira
