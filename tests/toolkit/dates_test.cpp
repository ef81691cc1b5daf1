/*
 * Checks the conversion between calendar dates and day serials, the validity test, the reading of
 * typed dates in three field orders, the writing of dates, and the choice of a field order from a
 * strftime-style format. The serial links these parts: parseDate returns one, formatDate takes
 * one, and civilFromSerial turns it back into a date for comparison. Most tests walk a table and
 * stream the failing case into the message, since the reported line is the same for every row.
 */
#include "toolkit/text/dates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tk {

// Stands in tk, the namespace of CivilDate, so that argument-dependent lookup finds it when
// GoogleTest prints a date. Nothing is padded: 8 January 1995 prints as 1995-1-8.
std::ostream& operator<<(std::ostream& out, const CivilDate& d) {
  return out << d.year << '-' << d.month << '-' << d.day;
}

namespace {

TEST(DaySerial, KnownDays) {
  struct Case {
    CivilDate date;
    int32_t serial;
  };
  // Day 0 is 30 December 1899 and earlier days are negative. 28 February 1900 is 60 and 1 March is
  // 61, so no serial is spent on a 29 February 1900. The lowest and highest serials here are the
  // first day of year 100 and the last of 9999.
  const std::vector<Case> cases = {
      {{1899, 12, 30}, 0},       {{1899, 12, 31}, 1},     {{1900, 1, 1}, 2},
      {{1900, 2, 28}, 60},       {{1900, 3, 1}, 61},      {{1995, 1, 1}, 34700},
      {{1995, 1, 8}, 34707},     {{1996, 12, 20}, 35419}, {{2000, 2, 29}, 36585},
      {{1899, 12, 29}, -1},      {{1800, 1, 1}, -36522},  {{100, 1, 1}, -657434},
      {{9999, 12, 31}, 2958465},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(daySerial(c.date.year, c.date.month, c.date.day), c.serial) << c.date;
    EXPECT_EQ(civilFromSerial(c.serial), c.date) << "serial " << c.serial;
  }
}

TEST(DaySerial, EveryDayFrom1900To2100RoundTripsInOrder) {
  // Moves on by one for each valid date only, so a skipped or repeated serial fails at the first
  // date it touches. The assertions stop there, because the following days would fail as well.
  int32_t expected = daySerial(1900, 1, 1);
  for (int year = 1900; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        if (!isValidDate(year, month, day)) continue;
        const int32_t serial = daySerial(year, month, day);
        ASSERT_EQ(serial, expected) << CivilDate{year, month, day};
        ASSERT_EQ(civilFromSerial(serial), (CivilDate{year, month, day})) << "serial " << serial;
        ++expected;
      }
    }
  }
}

TEST(DaySerial, RoundTripsAcrossTheWholeRange) {
  // Steps of 97 days sample about 3.6 million days in some 37,000 checks and land on changing days
  // of the month.
  for (int32_t serial = daySerial(100, 1, 1); serial <= daySerial(9999, 12, 31); serial += 97) {
    const CivilDate d = civilFromSerial(serial);
    ASSERT_TRUE(isValidDate(d.year, d.month, d.day)) << "serial " << serial << " gives " << d;
    ASSERT_EQ(daySerial(d.year, d.month, d.day), serial) << d;
  }
}

// daySerial does not refuse such values but counts through them: month 13 of 1994 is January 1995,
// month 0 is the December before, month -11 lies twelve months before month 1, and 32 January is 1
// February. Refusing them is left to isValidDate and serialOfDate.
TEST(DaySerial, MonthsOutsideTheYearCarryOver) {
  EXPECT_EQ(daySerial(1994, 13, 1), daySerial(1995, 1, 1));
  EXPECT_EQ(daySerial(1995, 0, 1), daySerial(1994, 12, 1));
  EXPECT_EQ(daySerial(1995, -11, 1), daySerial(1994, 1, 1));
  EXPECT_EQ(daySerial(1995, 1, 32), daySerial(1995, 2, 1));
}

TEST(IsValidDate, GregorianLeapYearsAndTheYearRange) {
  struct Case {
    int year, month, day;
    bool valid;
  };
  // A century year is a leap year only when 400 divides it: 2000 and 2400 are, 1900 and 2100 are
  // not. Years 100 and 9999 are the first and last accepted.
  const std::vector<Case> cases = {
      {1996, 2, 29, true},  {1995, 2, 29, false}, {2000, 2, 29, true},  {1900, 2, 29, false},
      {2100, 2, 29, false}, {2400, 2, 29, true},  {1995, 4, 31, false}, {1995, 12, 31, true},
      {1995, 13, 1, false}, {1995, 0, 1, false},  {1995, 1, 0, false},  {1995, 1, 32, false},
      {100, 1, 1, true},    {99, 12, 31, false},  {9999, 12, 31, true}, {10000, 1, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isValidDate(c.year, c.month, c.day), c.valid) << CivilDate{c.year, c.month, c.day};
  }
}

// One typed text and the date it must give; no date means that parseDate must refuse it.
struct ParseCase {
  const char* text;
  std::optional<CivilDate> expected;
};

// Compares dates rather than serials, so a failure shows which field went wrong. The order's name
// goes into each message because three tests share these lines.
void expectParses(DateOrder order, const char* orderName, const std::vector<ParseCase>& cases) {
  for (const ParseCase& c : cases) {
    const std::optional<int32_t> serial = parseDate(c.text, order);
    if (!c.expected) {
      EXPECT_EQ(serial, std::nullopt) << orderName << " accepted '" << c.text << "'";
    } else if (!serial) {
      ADD_FAILURE() << orderName << " refused '" << c.text << "'";
    } else {
      EXPECT_EQ(civilFromSerial(*serial), *c.expected) << orderName << " '" << c.text << "'";
    }
  }
}

// Converts to an optional without a date, which makes the refused rows of the tables readable.
constexpr std::nullopt_t refused = std::nullopt;

// serialOfDate checks and counts in one: it agrees with isValidDate and daySerial on every
// day, month and year near the edges of the calendar and of the months.
TEST(SerialOfDate, IsTheSerialOfEveryValidDateAndNoneOfAnyOther) {
  // Holds both sides of the limits 100 and 9999, and century years with and without a leap day.
  const std::vector<int> years = {-1,   0,    1,    99,   100,  101,  1600, 1899, 1900,
                                  1996, 1999, 2000, 2004, 2023, 2100, 2400, 9999, 10000};
  for (const int year : years) {
    // Months -1 to 14 and days -1 to 33 include values that daySerial would carry into a
    // neighbouring month or year. A serialOfDate that counted without checking would return a
    // serial for them and fail.
    for (int month = -1; month <= 14; ++month) {
      for (int day = -1; day <= 33; ++day) {
        const std::optional<int32_t> expected = isValidDate(year, month, day)
                                                    ? std::optional(daySerial(year, month, day))
                                                    : std::nullopt;
        ASSERT_EQ(serialOfDate(year, month, day), expected) << year << "-" << month << "-" << day;
      }
    }
  }
}

// A two-digit year up to 29 falls in the 2000s and one from 30 in the 1900s: 29 gives 2029, 30
// gives 1930. Four digits are taken as written, so 0100 is year 100, while 0099 is below the
// range. Years of one, three or five digits are refused.
TEST(ParseDate, MonthDayYear) {
  // Slash, hyphen and dot may be mixed, and blanks are allowed around the date but not inside it.
  // A text that starts with a four-digit year is read year first whatever the order. 20/12/1996 is
  // refused as month 20; the fields are not swapped to make it fit.
  expectParses(DateOrder::MonthDayYear, "MDY",
               {
                   {"12/20/1996", CivilDate{1996, 12, 20}},
                   {"1/8/1995", CivilDate{1995, 1, 8}},
                   {"01-08-1995", CivilDate{1995, 1, 8}},
                   {"1.8.95", CivilDate{1995, 1, 8}},
                   {"2/29/1996", CivilDate{1996, 2, 29}},
                   {"1/8-1995", CivilDate{1995, 1, 8}},
                   {"  1/8/1995\t", CivilDate{1995, 1, 8}},
                   {"1/1/00", CivilDate{2000, 1, 1}},
                   {"1/1/29", CivilDate{2029, 1, 1}},
                   {"1/1/30", CivilDate{1930, 1, 1}},
                   {"1/1/99", CivilDate{1999, 1, 1}},
                   {"1/1/0100", CivilDate{100, 1, 1}},
                   {"12/31/9999", CivilDate{9999, 12, 31}},
                   {"1996-12-20", CivilDate{1996, 12, 20}},
                   {"20/12/1996", refused},
                   {"31/31/1995", refused},
                   {"02-30-1995", refused},
                   {"02/31/1996", refused},
                   {"2/29/1995", refused},
                   {"", refused},
                   {"   ", refused},
                   {"abc", refused},
                   {"1/2", refused},
                   {"1/2/3/4", refused},
                   {"1//1995", refused},
                   {"/1/2/1995", refused},
                   {"1/2/1995/", refused},
                   {"1/2/19955", refused},
                   {"1/2/195", refused},
                   {"1/2/5", refused},
                   {"13/1/1995", refused},
                   {"0/1/1995", refused},
                   {"1/0/1995", refused},
                   {"001/2/1995", refused},
                   {"1/2/0099", refused},
                   {"1 /2/1995", refused},
                   {"1/ 2/1995", refused},
                   {"+1/2/1995", refused},
                   {"1,2,1995", refused},
               });
}

TEST(ParseDate, DayMonthYear) {
  // The mirror of the month-first table: 12/20/1996 is now the one with a month 20, and 1996-12-20
  // still reads year first.
  expectParses(DateOrder::DayMonthYear, "DMY",
               {
                   {"20/12/1996", CivilDate{1996, 12, 20}},
                   {"8.1.95", CivilDate{1995, 1, 8}},
                   {"29-02-1996", CivilDate{1996, 2, 29}},
                   {"1996-12-20", CivilDate{1996, 12, 20}},
                   {"12/20/1996", refused},
                   {"29/2/1995", refused},
                   {"31/4/1995", refused},
               });
}

TEST(ParseDate, YearMonthDay) {
  // The two-digit year rule holds for a leading year too, so 96.12.20 is in 1996. 20/12/1996 could
  // start as year 2020, month 12, but 1996 is no day; 1996/20/12 fails on month 20.
  expectParses(DateOrder::YearMonthDay, "YMD",
               {
                   {"1996/12/20", CivilDate{1996, 12, 20}},
                   {"1996-1-8", CivilDate{1996, 1, 8}},
                   {"96.12.20", CivilDate{1996, 12, 20}},
                   {"12/20/1996", refused},
                   {"20/12/1996", refused},
                   {"1996/20/12", refused},
                   {"1996/12/200", refused},
               });
}

TEST(FormatDate, ThePatternsAndTheDefault) {
  struct Case {
    int32_t serial;
    const char* pattern;
    const char* expected;
  };
  // Patterns are matched with their case: mm-dd-yyyy is not known and gives the year-first
  // default. Fields are padded with zeros, the year to four digits, so serial -657434 ends in
  // 0100.
  const std::vector<Case> cases = {
      {34707, "MM-DD-YYYY", "01-08-1995"},   {34707, "DD-MM-YYYY", "08-01-1995"},
      {34707, "YYYY-MM-DD", "1995-01-08"},   {34707, "", "1995-01-08"},
      {34707, "mm-dd-yyyy", "1995-01-08"},   {35419, "MM-DD-YYYY", "12-20-1996"},
      {-657434, "DD-MM-YYYY", "01-01-0100"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatDate(c.serial, c.pattern), c.expected)
        << "serial " << c.serial << " pattern '" << c.pattern << "'";
  }
}

// The default starts with a four-digit year, which parseDate reads the same way in every order.
// The serials include both ends of the range and day 0.
TEST(FormatDate, TheDefaultReadsBackInEveryOrder) {
  for (const DateOrder order :
       {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay}) {
    for (const int32_t serial : {-657434, 0, 35419, 2958465}) {
      EXPECT_EQ(parseDate(formatDate(serial, ""), order), serial) << "serial " << serial;
    }
  }
  // The other two patterns read back only with their own order: 12-20-1996 taken day first would
  // be refused.
  EXPECT_EQ(parseDate(formatDate(35419, "MM-DD-YYYY"), DateOrder::MonthDayYear), 35419);
  EXPECT_EQ(parseDate(formatDate(35419, "DD-MM-YYYY"), DateOrder::DayMonthYear), 35419);
}

TEST(DateOrderFromFormat, LibraryFormats) {
  struct Case {
    const char* format;
    DateOrder expected;
  };
  // %F and %D stand for whole dates, and %e is a day like %d. The E and O modifiers and the hyphen
  // flag are passed over. In "%%d" the doubled percent is a literal one, so that d is no day
  // field. A format that lacks a field, ends in a lone percent or has the order year, day, month
  // falls back to month first.
  const std::vector<Case> cases = {
      {"%m/%d/%y", DateOrder::MonthDayYear},
      {"%d/%m/%Y", DateOrder::DayMonthYear},
      {"%d.%m.%Y", DateOrder::DayMonthYear},
      {"%Y-%m-%d", DateOrder::YearMonthDay},
      {"%F", DateOrder::YearMonthDay},
      {"%D", DateOrder::MonthDayYear},
      {"%e/%m/%y", DateOrder::DayMonthYear},
      {"%y/%m/%d", DateOrder::YearMonthDay},
      {"%Y年%m月%d日", DateOrder::YearMonthDay},
      {"%Od/%Om/%Ey", DateOrder::DayMonthYear},
      {"%-d.%-m.%Y", DateOrder::DayMonthYear},
      {"%%d %m/%d/%y", DateOrder::MonthDayYear},
      {"", DateOrder::MonthDayYear},
      {"garbage", DateOrder::MonthDayYear},
      {"%d/%m", DateOrder::MonthDayYear},
      {"%Y/%d/%m", DateOrder::MonthDayYear},
      {"%d/%m/%", DateOrder::MonthDayYear},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dateOrderFromFormat(c.format), c.expected) << "format '" << c.format << "'";
  }
}

}  // namespace
}  // namespace tk
