/*
 * Checks the way from a LotteryDatabase to CSV text and what an import would make of that text.
 * FormatCsvFile reads the stored dates, settles their order over the whole column and gives either
 * the text or a problem. ExportNotes then takes that result together with the same database and
 * lists the records an import would change, drop or refuse. The last test covers file names and
 * the date pattern an import is set up with.
 */
#include "csv/csv_export.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/shared_routines.h"
#include "csv/csv_files.h"
#include "support/harness.h"

namespace numira {
namespace {

// Records and their numbers count from 1, the dates vector from 0, hence dates[r - 1]. Number p of
// record r is r * 10 + p, so record 2 holds 21, 22, 23 and a value in the output tells where it
// came from.
std::unique_ptr<LotteryDatabase> Database(int picks, const std::vector<std::string>& dates) {
  auto db = std::make_unique<LotteryDatabase>();
  db->picksPerDraw = static_cast<int16_t>(picks);
  db->highestNumber = 49;
  db->recordCount = static_cast<int16_t>(dates.size());
  for (size_t r = 1; r <= dates.size(); ++r) {
    db->records[r].drawDate = dates[r - 1];
    // Fills ten places whatever picks is, so an export that wrote more columns than picksPerDraw
    // would show the surplus numbers.
    for (int p = 1; p <= 10; ++p) db->records[r].numbers[p] = static_cast<int16_t>(r * 10 + p);
  }
  return db;
}

TEST(CsvExport, WritesAHeaderAndOneDrawPerRowWithIsoDates) {
  const auto db = Database(3, {"12-20-1996", "01-05-1997"});
  db->records[2].numbers[1] = 0;  // written as held, as a loaded file may hold it
  const CsvExport csv = FormatCsvFile(*db, tk::DateOrder::MonthDayYear);
  EXPECT_EQ(csv.problem, "");
  EXPECT_EQ(csv.text, "date,n1,n2,n3\n1996-12-20,11,12,13\n1997-01-05,0,22,23\n");
  // An empty database still gives its header, here with the ten columns that are the most a draw
  // can have.
  EXPECT_EQ(FormatCsvFile(*Database(10, {}), tk::DateOrder::MonthDayYear).text,
            "date,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10\n");
}

TEST(CsvExport, ReadsTheStoredDatesInTheOrderTheWholeColumnShows) {
  struct Case {
    std::vector<std::string> dates;
    tk::DateOrder system;
    std::string firstDate;  // "" when nothing is written
    std::string problem;
    // Stands last so that a case may leave it out, which makes it empty.
    std::optional<tk::DateOrder> option;
  };
  const auto mdy = tk::DateOrder::MonthDayYear;
  const auto dmy = tk::DateOrder::DayMonthYear;
  // The whole column decides before a date is written: the 20 in "20-02-1997" can be no month, so
  // "01-02-1997" above it becomes 1 February although the system puts the month first. One date
  // that cannot be read stops the export.
  const std::vector<Case> cases = {
      // The option reads what no date tells, and what the stored dates say against it fails.
      {{"01-02-1997", "01-03-1997"}, mdy, "1997-02-01", "", dmy},
      {{"31-01-2020", "01-15-2020"},
       mdy,
       "",
       "record 2: \"01-15-2020\" is not a day-first date (--date-order)",
       dmy},
      {{"01-02-1997", "01-03-1997"}, mdy, "1997-01-02", ""},
      {{"01-02-1997", "01-03-1997"}, dmy, "1997-02-01", ""},
      // A database saved where the day comes first, loaded where the month does.
      {{"01-02-1997", "20-02-1997"}, mdy, "1997-02-01", ""},
      {{"1997-02-01", "1997-02-20"}, dmy, "1997-02-01", ""},
      {{"01-02-1997", "not a date"}, mdy, "", "record 2: \"not a date\" is not a date"},
      {{"13-01-1997", "01-13-1997"},
       mdy,
       "",
       "record 1 (\"13-01-1997\") has the day first, record 2 (\"01-13-1997\") the month first"},
  };
  for (const Case& c : cases) {
    const CsvExport csv = FormatCsvFile(*Database(1, c.dates), c.system, c.option);
    EXPECT_EQ(csv.problem, c.problem) << c.dates[0];
    // With one pick the header "date,n1" and its line end take 8 characters, so the first date is
    // the 10 from there. The check for a problem comes first because the text is then empty and
    // substr(8) would throw.
    const std::string first = csv.problem.empty() ? csv.text.substr(8, 10) : "";
    EXPECT_EQ(first, c.firstDate) << c.dates[0];
    // A failed export leaves no partial text behind.
    if (!c.problem.empty()) EXPECT_EQ(csv.text, "") << c.dates[0];
  }
}

TEST(CsvExport, NamesTheRecordsAnImportDoesNotGiveBackAsTheyAre) {
  // As the editor takes them: a number twice, numbers and dates in any order.
  auto typed = Database(
      6, {"01-13-2024", "01-06-2024", "01-20-2024", "01-27-2024", "01-27-2024", "02-03-2024"});
  // Record 1 is unsorted, record 3 has 8 twice, record 5 repeats record 4 with its date, and
  // record 6 holds a 0. The 49 stands in record 6 alone.
  const std::vector<std::vector<int16_t>> numbers = {{7, 3, 45, 12, 9, 1},   {1, 2, 3, 4, 5, 6},
                                                     {8, 8, 10, 11, 12, 13}, {1, 2, 3, 4, 5, 6},
                                                     {1, 2, 3, 4, 5, 6},     {0, 2, 3, 4, 5, 49}};
  for (size_t r = 0; r < numbers.size(); ++r) {
    for (size_t p = 0; p < 6; ++p) typed->records[r + 1].numbers[p + 1] = numbers[r][p];
  }
  const CsvExport csv = FormatCsvFile(*typed, tk::DateOrder::MonthDayYear);
  ASSERT_EQ(csv.problem, "");
  // The rows keep the order and the numbers of the records, the repeated 8 and the 0 included; the
  // notes tell of them, the text does not change them.
  EXPECT_EQ(csv.text.substr(csv.text.find("2024-01-20")),
            "2024-01-20,8,8,10,11,12,13\n"
            "2024-01-27,1,2,3,4,5,6\n2024-01-27,1,2,3,4,5,6\n2024-02-03,0,2,3,4,5,49\n");
  // Records 3 and 6 are skipped, which is two of six and so more than one in ten. With record 6
  // goes the only 49, and the highest number left is the 45 of record 1.
  EXPECT_EQ(ExportNotes(csv, *typed),
            "an import of the file does not give back the database as it is:\n"
            "1 record with a number twice, skipped: record 3\n"
            "1 record with a number outside 1\xE2\x80\x93"
            "60, skipped: record 6\n"
            "1 record with numbers not ascending, sorted: record 1\n"
            "1 record dated before a record above, moved into date order: record 2\n"
            "1 record the same as a record above, dropped: record 5\n"
            "more than one record in ten is skipped: an import refuses the file\n"
            "no record holds 49, the highest number: an import takes 45 (--highest 49 keeps it)\n");

  // Typed newest first, each draw's numbers as drawn: the first few records are named.
  std::vector<std::string> dates;
  for (int day = 28; day > 16; --day) dates.push_back("01-" + std::to_string(day) + "-2024");
  auto newestFirst = Database(3, dates);
  for (int r = 1; r <= 12; ++r) {
    // r + 30 before r puts the numbers of all twelve records out of order, for example 31, 1, 49
    // in record 1, without a number twice. That 49 keeps the note on the highest number away.
    newestFirst->records[r].numbers[1] = static_cast<int16_t>(r + 30);
    newestFirst->records[r].numbers[2] = static_cast<int16_t>(r);
    newestFirst->records[r].numbers[3] = static_cast<int16_t>(r == 1 ? 49 : 20);
  }
  // Five records are named and the rest counted: 12 give "and 7 more". Record 1 has nothing above
  // it, so 11 are out of date order.
  EXPECT_EQ(ExportNotes(FormatCsvFile(*newestFirst, tk::DateOrder::MonthDayYear), *newestFirst),
            "an import of the file does not give back the database as it is:\n"
            "12 records with numbers not ascending, sorted: records 1, 2, 3, 4, 5 and 7 more\n"
            "11 records dated before a record above, moved into date order: records 2, 3, 4, 5, 6 "
            "and 6 more\n");

  // What the import gives back as it is.
  auto clean = Database(2, {"01-06-2024", "01-13-2024"});
  // Without this the greatest number would be 22, below the database's highest number of 49, and a
  // note would follow.
  clean->records[2].numbers[2] = 49;
  EXPECT_EQ(ExportNotes(FormatCsvFile(*clean, tk::DateOrder::MonthDayYear), *clean), "");
}

TEST(CsvFiles, NamesAndTheDatePatternOfTheSystemsOrder) {
  EXPECT_TRUE(IsCsvName("DRAWS.CSV"));
  EXPECT_TRUE(IsCsvName("dir/draws.csv"));
  EXPECT_FALSE(IsCsvName("DRAWS.LOT"));
  // The name must have an extension: the bare word is none.
  EXPECT_FALSE(IsCsvName("CSV"));
  EXPECT_EQ(LotNameFor("DRAWS.CSV"), "DRAWS.LOT");
  // Only the last extension is replaced, so a dot within the name stays.
  EXPECT_EQ(LotNameFor("my.draws.csv"), "my.draws.LOT");
  EXPECT_EQ(ImportOptionsFor("/home/me/Lotto 6 aus 49.csv", tk::DateOrder::DayMonthYear).fileTitle,
            "Lotto 6 aus 49");
  // The import stores dates in the pattern the editor takes from the same order.
  for (const auto order :
       {tk::DateOrder::MonthDayYear, tk::DateOrder::DayMonthYear, tk::DateOrder::YearMonthDay}) {
    test::Harness h;
    // The order has to be set before DetectDateSetup, which derives the date format from the
    // platform. The expected pattern is taken from there and not written out, so the import and
    // the editor cannot drift apart unnoticed.
    h.platform.order = order;
    DetectDateSetup(h.state(), h.app);
    EXPECT_EQ(DatePatternFor(order), h.state().dateFormat);
    EXPECT_EQ(ImportOptionsFor("x.csv", order).datePattern, h.state().dateFormat);
  }
}

}  // namespace
}  // namespace numira
