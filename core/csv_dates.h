#pragma once
// The dates of a draw history's date column, in the styles operators' downloads and
// spreadsheets write, and how a column's day-and-month dates are to be read. The calendar and
// the two-digit year rule are the toolkit's, as for a date typed in the editor.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "toolkit/text/dates.h"

namespace numira {

enum class DateStyle : uint8_t {
  None,       // not a date
  YearFirst,  // 2000-01-31, 2000/01/31, 2000.01.31, 2000.01.31.
  DayMonth,   // 31.01.2000, 31/01/2000, 01/31/2000: day and month in the column's order
  MonthName,  // 31-Jan-2000, 31 Jan 2000, Jan 31, 2000, with or without a weekday in front
};

struct DateShape {
  DateStyle style = DateStyle::None;
  int first = 0;  // DayMonth: the values of the first two fields
  int second = 0;
};

// A date text split into its fields, not yet checked against the calendar: YearFirst holds
// year, month, day; DayMonth its three fields in the order written; MonthName day, month, year.
struct DateParts {
  struct Field {
    int value = 0;
    int length = 0;  // in digits
  };
  DateStyle style = DateStyle::None;
  std::array<Field, 3> fields;
};

// The fields of a date text, as ShapeOfDate and ReadDate read it; split once, a text is told
// and read from its parts.
DateParts SplitDate(std::string_view text);
inline DateShape ShapeOf(const DateParts& parts) {
  return DateShape{parts.style, parts.fields[0].value, parts.fields[1].value};
}

// The month of an English month name, full or its first three letters ("Sept" too), in any
// case; 0 for any other word.
int MonthOfName(std::string_view word);

// What kind of date the text looks like, without checking the calendar; quick on texts that are
// no date. A time after the date ("2000-01-31 20:15", "2000-01-31T20:15:00Z") is ignored.
DateShape ShapeOfDate(std::string_view text);

// The day number of the text; order says how DayMonth dates are read (year-first dates and dates
// with month names read alike in every order). nullopt when the text is no real date.
std::optional<int32_t> ReadDate(std::string_view text, tk::DateOrder order);
std::optional<int32_t> ReadDate(const DateParts& parts, tk::DateOrder order);

// The day number of a date written as eight digits, YYYYMMDD ("20120326"), from 1950 to 2100;
// nullopt for any other text. Only a column whose every value reads so holds such dates: many
// numbers of eight digits (draw ids, amounts) read as a date here and there.
std::optional<int32_t> ReadCompactDate(std::string_view text);

// Why a column's day-and-month dates are read in the order they are.
enum class DateOrderBasis : uint8_t {
  NotNeeded,    // the column holds no day-and-month dates
  Rows,         // some date's day is above 12 (or its month's place is)
  SystemOrder,  // no row tells; the system's date order
  Option,       // the caller said
  Mixed,        // rows say both: cannot be read
  Undecided,    // no row tells and the system order is year first: cannot be read
};

struct DateOrderDecision {
  tk::DateOrder order = tk::DateOrder::DayMonthYear;
  DateOrderBasis basis = DateOrderBasis::NotNeeded;
};

// Gathers a column's DayMonth dates: a first field above 12 means day first, a second field
// above 12 month first.
class DateOrderEvidence {
 public:
  void add(const DateShape& shape);
  // Rows that contradict the others are taken for typing errors while they are at most one in
  // ten of those that agree; more, and the column is Mixed.
  DateOrderDecision decide(std::optional<tk::DateOrder> option, tk::DateOrder systemOrder) const;

 private:
  int dayMonth_ = 0;
  int dayFirst_ = 0;
  int monthFirst_ = 0;
};

}  // namespace numira
