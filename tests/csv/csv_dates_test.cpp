/*
 * Checks how single date texts, and then whole columns of them, are read. ReadDate turns a text
 * into a day under a given order, ShapeOfDate tells its style without judging whether the day
 * exists, and ReadCompactDate takes eight digits with no order at all. The shapes of a column then
 * flow into DateOrderEvidence, whose decide weighs them against an option and the system's order.
 * The tests walk tables of texts and print the one that failed.
 */
#include "core/csv_dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace numira {
namespace {

// Gives a failed reading the word "none", so that a table can hold days and failures in one string
// column.
std::string Iso(std::optional<int32_t> serial) {
  return serial ? tk::formatDate(*serial, "YYYY-MM-DD") : "none";
}

// Style and day are checked apart, because a text can have a known shape and still name no day:
// "31/04/2000" has the style DayMonth but reads as none. "01/02/2003" stands twice, once as 1
// February and once as 2 January, to show the order at work.
TEST(CsvDates, EveryStyleOfTheDownloadsReadsAsItsDay) {
  struct Case {
    const char* text;
    tk::DateOrder order;  // for day-and-month dates
    const char* iso;
    DateStyle style;
  };
  const auto dmy = tk::DateOrder::DayMonthYear;
  const auto mdy = tk::DateOrder::MonthDayYear;
  // Two-digit years turn at 30: "01-Jan-29" is in 2029 and "01-Jan-30" in 1930. A weekday in front
  // is passed over, but a weekday alone is no date. The byte 0xA0 counts as a blank with or
  // without 0xC2 before it, while a 0xC2 that ends the text makes it no date.
  const std::vector<Case> cases = {
      {"2000-01-31", mdy, "2000-01-31", DateStyle::YearFirst},
      {"2000/1/31", dmy, "2000-01-31", DateStyle::YearFirst},
      {"2000-01-31 20:15", mdy, "2000-01-31", DateStyle::YearFirst},
      {"2000-01-31T20:15:00Z", mdy, "2000-01-31", DateStyle::YearFirst},
      {"2000-01-31 8:05:00 PM", mdy, "2000-01-31", DateStyle::YearFirst},
      {"2000-01-31T20:15:00.000+01:00", mdy, "2000-01-31", DateStyle::YearFirst},
      {"31.01.2000", dmy, "2000-01-31", DateStyle::DayMonth},
      {"31/01/2000", dmy, "2000-01-31", DateStyle::DayMonth},
      {"01/31/2000", mdy, "2000-01-31", DateStyle::DayMonth},
      {"01/02/2003", dmy, "2003-02-01", DateStyle::DayMonth},
      {"01/02/2003", mdy, "2003-01-02", DateStyle::DayMonth},
      {"1/2/03 00:00", mdy, "2003-01-02", DateStyle::DayMonth},
      {"31-Jan-2000", mdy, "2000-01-31", DateStyle::MonthName},
      {"31 JAN 2000", mdy, "2000-01-31", DateStyle::MonthName},
      {"31. Januar 2000", mdy, "none", DateStyle::None},  // English month names only
      {"31 january 2000", mdy, "2000-01-31", DateStyle::MonthName},
      {"Jan 31, 2000", dmy, "2000-01-31", DateStyle::MonthName},
      {"September 1 2000", dmy, "2000-09-01", DateStyle::MonthName},
      {"Sept 1, 2000", dmy, "2000-09-01", DateStyle::MonthName},
      {"1st January 2000", dmy, "2000-01-01", DateStyle::MonthName},
      {"Sat 01 Jan 2000", mdy, "2000-01-01", DateStyle::MonthName},
      {"Saturday, January 1, 2000", mdy, "2000-01-01", DateStyle::MonthName},
      {"Sat, 01/01/2000", mdy, "2000-01-01", DateStyle::DayMonth},
      {"01-Jan-00", mdy, "2000-01-01", DateStyle::MonthName},
      {"01-Jan-29", mdy, "2029-01-01", DateStyle::MonthName},
      {"01-Jan-30", mdy, "1930-01-01", DateStyle::MonthName},
      {"29.02.99", dmy, "none", DateStyle::DayMonth},  // 1999 had no 29 February
      {"29-Feb-2000", dmy, "2000-02-29", DateStyle::MonthName},
      {"31/04/2000", dmy, "none", DateStyle::DayMonth},
      {"2000-13-01", dmy, "none", DateStyle::YearFirst},
      {"32-Jan-2000", dmy, "none", DateStyle::MonthName},
      {"0099-01-01", dmy, "none", DateStyle::YearFirst},  // before the calendar's year 100
      {"31-Foo-2000", dmy, "none", DateStyle::None},
      {"2000-01-31 late", dmy, "none", DateStyle::None},
      {"2000-01-31T25", dmy, "none", DateStyle::None},
      {"20000131", dmy, "none", DateStyle::None},
      {"12", dmy, "none", DateStyle::None},
      {"1 2 3", dmy, "none", DateStyle::None},
      {"1-2-3", dmy, "none", DateStyle::None},
      {"1/2/2003/4", dmy, "none", DateStyle::None},
      {"Saturday", dmy, "none", DateStyle::None},
      {"", dmy, "none", DateStyle::None},
      // No-break spaces, in UTF-8 and in Windows-1252, as spreadsheets write them.
      {"16\xA0May\xA0"
       "2026",
       dmy, "2026-05-16", DateStyle::MonthName},
      {"16\xC2\xA0May\xC2\xA0"
       "2026",
       dmy, "2026-05-16", DateStyle::MonthName},
      {"\xC2\xA0"
       "2026-05-16\xA0",
       dmy, "2026-05-16", DateStyle::YearFirst},
      {"2026-05-16\xA0", dmy, "2026-05-16", DateStyle::YearFirst},
      {"16.05.2026\xC2\xA0", dmy, "2026-05-16", DateStyle::DayMonth},
      {"16.05.2026\xC2", dmy, "none", DateStyle::None},
      {"16\xA0\xA0May 2026\xC2", dmy, "none", DateStyle::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Iso(ReadDate(c.text, c.order)), c.iso) << c.text;
    // ShapeOfDate is given no order, so both rows of "01/02/2003" must yield the same style.
    EXPECT_EQ(ShapeOfDate(c.text).style, c.style) << c.text;
  }
}

// Ten-byte dates (2000-01-31, 31.01.2000) take a short way; with a blank around them they take
// the full reading, which must tell the same for them and for every near miss.
TEST(CsvDates, TenByteDatesReadAsTheFullReadingReadsThem) {
  // Two of these, 31/04/2000 and 0099-01-01, have the shape of a date but name no day the program
  // takes, so both ways are also compared where the shape is found and the reading fails.
  const std::vector<std::string> dates = {"2000-01-31", "31.01.2000", "01/31/2000", "2000/12/01",
                                          "1999.02.28", "29-02-2000", "31/04/2000", "0099-01-01"};
  // Digits, separators, a blank, letters and the one-byte no-break space can turn a date into
  // another date or into a near miss. Eleven bytes at ten places give 110 variants of a date; with
  // the date itself and eight dates that makes 888 texts.
  const std::string replacements = "09-./ aT:,\xA0";
  std::vector<std::string> texts;
  for (const std::string& date : dates) {
    texts.push_back(date);
    for (size_t at = 0; at < date.size(); ++at) {
      for (const char c : replacements) {
        // Starts again from the whole date, so a text differs from its date in one byte at most.
        std::string text = date;
        text[at] = c;
        texts.push_back(text);
      }
    }
  }
  const tk::DateOrder orders[] = {tk::DateOrder::DayMonthYear, tk::DateOrder::MonthDayYear,
                                  tk::DateOrder::YearMonthDay};
  for (const std::string& text : texts) {
    const std::string padded = " " + text + " ";
    const DateShape shape = ShapeOfDate(text);
    const DateShape full = ShapeOfDate(padded);
    EXPECT_EQ(shape.style, full.style) << text;
    // An equal style is not enough. DateOrderEvidence is fed with shapes, so a difference in first
    // or second could change the order found for a column even where the styles agree.
    EXPECT_EQ(shape.first, full.first) << text;
    EXPECT_EQ(shape.second, full.second) << text;
    for (const tk::DateOrder order : orders) {
      EXPECT_EQ(Iso(ReadDate(text, order)), Iso(ReadDate(padded, order))) << text;
    }
  }
}

// Amounts with thousands separators ("1.250.000,00") stop the quick reading at their middle
// field; the full reading, which a blank in front leads to, tells the same.
TEST(CsvDates, NumbersWithAMiddleFieldOfThreeDigitsAreNoDates) {
  // The last three-part entries are controls: "31.12.2000" is a real date, and "2000.12.31." is
  // one with a dot too many. "12.345" stops after its second field.
  const std::vector<std::string> texts = {"1.250.000,00", "1.250.000",   "12.345",
                                          "2000.123.01",  "31.123.2000", "1-100-2000",
                                          "2000/001/01",  "31.12.2000",  "2000.12.31."};
  for (const std::string& text : texts) {
    const std::string padded = " " + text;
    EXPECT_EQ(ShapeOfDate(text).style, ShapeOfDate(padded).style) << text;
    EXPECT_EQ(Iso(ReadDate(text, tk::DateOrder::DayMonthYear)),
              Iso(ReadDate(padded, tk::DateOrder::DayMonthYear)))
        << text;
  }
  // The loop shows only that both ways agree, and they could agree on a wrong answer. These two
  // lines pin the answer itself.
  EXPECT_EQ(ShapeOfDate("1.250.000,00").style, DateStyle::None);
  EXPECT_EQ(ShapeOfDate("2000.123.01").style, DateStyle::None);
}

TEST(CsvDates, EightDigitsReadAsYearMonthDayWithinTheRangeOfDrawHistories) {
  struct Case {
    const char* text;
    const char* iso;
  };
  // 19500101 and 21001231 are the first and the last day taken, so both ends belong to the range.
  // 19000228 is a real day, which leaves the range as the one reason to turn it down.
  const std::vector<Case> cases = {
      {"20120326", "2012-03-26"}, {"19500101", "1950-01-01"}, {"21001231", "2100-12-31"},
      {"20000229", "2000-02-29"}, {"19000228", "none"},  // before 1950
      {"21010101", "none"},                              // after 2100
      {"20010229", "none"},                              // no 29 February that year
      {"20121301", "none"},                              // no 13th month
      {"20110001", "none"},                              // a draw id: year and a count, no month 0
      {"20120300", "none"},                              // no day 0
      {"2011157", "none"},                               // seven digits: year and draw number
      {"201203261", "none"},                             // nine digits
      {"2012-03-26", "none"},     {"2012032a", "none"},       {"", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Iso(ReadCompactDate(c.text)), c.iso) << c.text;
}

TEST(CsvDates, AColumnTellsItsOrderByADayOrAMonthAbove12) {
  struct Case {
    std::vector<const char*> column;
    tk::DateOrder system;
    // Empty when the user gave no order; a given one wins over what the rows show, as the case
    // with the basis Option does.
    std::optional<tk::DateOrder> option;
    DateOrderBasis basis;
    tk::DateOrder order;
  };
  const auto dmy = tk::DateOrder::DayMonthYear;
  const auto mdy = tk::DateOrder::MonthDayYear;
  const auto ymd = tk::DateOrder::YearMonthDay;
  // Thirty dates with the day first against one with the month first: the single slip is outvoted
  // and the basis stays Rows. One against one, as in a case below, is Mixed.
  std::vector<const char*> dayFirstWithOneSlip(30, "13/01/2000");
  dayFirstWithOneSlip.push_back("01/13/2000");
  // "13/13/2000" fits neither order and so counts for neither, which leaves the choice to the
  // system. A system order of year first cannot settle "01/02/2000", so the result is Undecided
  // and the order is handed back as it came. Mixed also hands back the system's order, so a caller
  // has to look at the basis before it uses the order.
  const std::vector<Case> cases = {
      {{"01/02/2000", "05/06/2000", "13/06/2000"}, mdy, {}, DateOrderBasis::Rows, dmy},
      {{"01/02/2000", "05/16/2000"}, dmy, {}, DateOrderBasis::Rows, mdy},
      {{"01/02/2000", "05/06/2000"}, dmy, {}, DateOrderBasis::SystemOrder, dmy},
      {{"01/02/2000", "05/06/2000"}, mdy, {}, DateOrderBasis::SystemOrder, mdy},
      {{"01/02/2000"}, ymd, {}, DateOrderBasis::Undecided, ymd},
      {{"13/01/2000", "01/13/2000"}, mdy, {}, DateOrderBasis::Mixed, mdy},
      {dayFirstWithOneSlip, mdy, {}, DateOrderBasis::Rows, dmy},
      {{"13/13/2000", "01/02/2000"}, dmy, {}, DateOrderBasis::SystemOrder, dmy},
      {{"2000-01-02", "31-Jan-2000"}, ymd, {}, DateOrderBasis::NotNeeded, ymd},
      {{"13/01/2000", "01/13/2000"}, mdy, dmy, DateOrderBasis::Option, dmy},
      // The option reads day-and-month dates only; year-first ones read alike in every order.
      {{"2000-01-02", "2000-01-13"}, mdy, dmy, DateOrderBasis::NotNeeded, dmy},
  };
  for (const Case& c : cases) {
    // Evidence adds up over the dates it is given, so a column needs an object of its own.
    DateOrderEvidence evidence;
    for (const char* date : c.column) evidence.add(ShapeOfDate(date));
    const DateOrderDecision decision = evidence.decide(c.option, c.system);
    EXPECT_EQ(decision.basis, c.basis) << c.column.front() << " ... " << c.column.back();
    EXPECT_EQ(decision.order, c.order) << c.column.front() << " ... " << c.column.back();
  }
}

}  // namespace
}  // namespace numira
