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

// The month of an English month name, full or its first three letters ("Sept" too), in any
// case; 0 for any other word.
int MonthOfName(std::string_view word) {
  for (size_t m = 0; m < kMonths.size(); ++m) {
    if (SameLetters(word, kMonths[m]) || SameLetters(word, kMonths[m].substr(0, 3))) {
      return static_cast<int>(m) + 1;
    }
  }
  return SameLetters(word, "sept") ? 9 : 0;
}

bool IsWeekdayName(std::string_view word) {
  for (const std::string_view day : kWeekdays) {
    if (SameLetters(word, day) || SameLetters(word, day.substr(0, 3))) return true;
  }
  return SameLetters(word, "tues") || SameLetters(word, "thur") || SameLetters(word, "thurs");
}

// Reads the text from left to right.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : s_(text) {}
  bool atEnd() const { return i_ == s_.size(); }
  char peek(size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }
  size_t position() const { return i_; }
  std::string_view rest() const { return s_.substr(i_); }
  std::string_view from(size_t start) const { return s_.substr(start, i_ - start); }

  std::string_view digits() { return run(IsDigit); }
  std::string_view letters() { return run(IsLetter); }
  // Skips characters of the set; returns how many.
  size_t skip(std::string_view set) {
    const size_t start = i_;
    while (i_ < s_.size() && set.find(s_[i_]) != std::string_view::npos) ++i_;
    return i_ - start;
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }

 private:
  template <class Test>
  std::string_view run(Test test) {
    const size_t start = i_;
    while (i_ < s_.size() && test(s_[i_])) ++i_;
    return s_.substr(start, i_ - start);
  }
  std::string_view s_;
  size_t i_ = 0;
};

int ValueOf(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// "st", "nd", "rd" or "th" after a day ("1st").
void SkipOrdinal(Scanner& in) {
  const char a = Lower(in.peek());
  const char b = Lower(in.peek(1));
  if ((a == 's' && b == 't') || (a == 'n' && b == 'd') || (a == 'r' && b == 'd') ||
      (a == 't' && b == 'h')) {
    if (!IsLetter(in.peek(2))) {
      in.skip("stndrhSTNDRH");
    }
  }
}

bool IsTwoDigits(Scanner& in) {
  return in.digits().size() == 2;
}

// A time of day after a date: " 20:15", " 8:05:00 PM", "T20:15:00.000Z", "T20:15+01:00".
bool IsTimeOfDay(std::string_view text) {
  Scanner in(text);
  if (!in.take('T') && !in.take('t') && in.skip(" \t") == 0) return false;
  const size_t hour = in.digits().size();
  if (hour < 1 || hour > 2 || !in.take(':') || !IsTwoDigits(in)) return false;
  if (in.take(':')) {
    if (!IsTwoDigits(in)) return false;
    if (in.take('.') || in.take(',')) {
      if (in.digits().empty()) return false;
    }
  }
  in.skip(" \t");
  const char meridiem = Lower(in.peek());
  if ((meridiem == 'a' || meridiem == 'p') && Lower(in.peek(1)) == 'm') {
    in.letters();
  } else if (in.take('Z') || in.take('z')) {
  } else if (in.take('+') || in.take('-')) {
    if (!IsTwoDigits(in)) return false;
    in.take(':');
    if (!in.atEnd() && !IsTwoDigits(in)) return false;
  }
  in.skip(" \t");
  return in.atEnd();
}

// The parts of a date text, not yet checked against the calendar.
struct DateParts {
  DateStyle style = DateStyle::None;
  std::string_view numeric;  // YearFirst, DayMonth: the date without weekday and time
  int first = 0;             // DayMonth: the first two fields
  int second = 0;
  std::string_view day;  // MonthName
  int month = 0;
  std::string_view year;
};

bool IsYearLength(std::string_view year) {
  return year.size() == 2 || year.size() == 4;
}

DateParts SplitDate(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  DateParts parts;
  Scanner in(text);
  if (IsLetter(in.peek())) {
    const size_t start = in.position();
    const std::string_view word = in.letters();
    if (IsWeekdayName(word)) {
      in.take('.');
      if (in.skip(" ,") == 0) return parts;
    } else {
      // Not a weekday: read the word again as a month name below.
      in = Scanner(text.substr(start));
    }
  }
  if (IsLetter(in.peek())) {
    // "Jan 31, 2000", "January 31st 2000"
    const int month = MonthOfName(in.letters());
    in.take('.');
    if (month == 0 || in.skip(" -/") == 0) return parts;
    const std::string_view day = in.digits();
    SkipOrdinal(in);
    if (day.empty() || day.size() > 2 || in.skip(" ,-/") == 0) return parts;
    const std::string_view year = in.digits();
    if (!IsYearLength(year)) return parts;
    parts.day = day;
    parts.month = month;
    parts.year = year;
    parts.style = DateStyle::MonthName;
  } else if (IsDigit(in.peek())) {
    const size_t start = in.position();
    const std::string_view a = in.digits();
    const char separator = in.peek();
    if ((separator == '/' || separator == '-' || separator == '.') && IsDigit(in.peek(1))) {
      in.take(separator);
      const std::string_view b = in.digits();
      if (!in.take(separator)) return parts;
      const std::string_view c = in.digits();
      if (b.size() > 2 || c.empty()) return parts;
      if (a.size() == 4) {
        if (c.size() > 2) return parts;
        parts.style = DateStyle::YearFirst;
      } else {
        if (a.size() > 2 || !IsYearLength(c)) return parts;
        parts.style = DateStyle::DayMonth;
        parts.first = ValueOf(a);
        parts.second = ValueOf(b);
      }
      parts.numeric = in.from(start);
    } else {
      // "31-Jan-2000", "31 Jan 2000", "31. January 2000", "1st January 2000"
      SkipOrdinal(in);
      in.take('.');
      in.skip(" -/");
      const int month = MonthOfName(in.letters());
      in.take('.');
      in.skip(" -/,");
      const std::string_view year = in.digits();
      if (a.size() > 2 || month == 0 || !IsYearLength(year)) return parts;
      parts.day = a;
      parts.month = month;
      parts.year = year;
      parts.style = DateStyle::MonthName;
    }
  }
  if (parts.style != DateStyle::None && !in.atEnd() && !IsTimeOfDay(in.rest())) {
    parts.style = DateStyle::None;
  }
  return parts;
}

}  // namespace

DateShape ShapeOfDate(std::string_view text) {
  const DateParts parts = SplitDate(text);
  return DateShape{parts.style, parts.first, parts.second};
}

std::optional<int32_t> ReadDate(std::string_view text, tk::DateOrder order) {
  const DateParts parts = SplitDate(text);
  switch (parts.style) {
    case DateStyle::None:
      return std::nullopt;
    case DateStyle::YearFirst:
    case DateStyle::DayMonth:
      return tk::parseDate(parts.numeric, order);
    case DateStyle::MonthName: {
      // As a day-first numeric date, so that the toolkit's parser checks it.
      std::string numeric;
      numeric.reserve(12);
      numeric.append(parts.day).push_back('/');
      numeric.append(std::to_string(parts.month)).push_back('/');
      numeric.append(parts.year);
      return tk::parseDate(numeric, tk::DateOrder::DayMonthYear);
    }
  }
  return std::nullopt;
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
  if (option) return {*option, DateOrderBasis::Option};
  if (dayMonth_ == 0) return {systemOrder, DateOrderBasis::NotNeeded};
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
