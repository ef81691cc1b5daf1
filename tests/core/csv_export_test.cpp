/*
 * Checks the CSV export of a draw database and the helpers that derive names, titles and date
 * patterns for CSV files. Database builds a small database in memory, FormatCsvFile turns it into
 * either text or a problem, and the tests compare both. The last test ties the import's date
 * pattern to the one DetectDateSetup puts into the program's state.
 */
#include "core/csv_export.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/csv_files.h"
#include "core/shared_routines.h"
#include "support/harness.h"

namespace numira {
namespace {

// Records and their numbers count from 1, while dates counts from 0. Ten numbers r * 10 + p are
// filled in whatever picks is: with picks 3, record 2 holds 21 to 30, of which 21, 22 and 23
// belong in the output.
std::unique_ptr<LotteryDatabase> Database(int picks, const std::vector<std::string>& dates) {
  auto db = std::make_unique<LotteryDatabase>();
  db->picksPerDraw = static_cast<int16_t>(picks);
  db->highestNumber = 49;
  db->recordCount = static_cast<int16_t>(dates.size());
  for (size_t r = 1; r <= dates.size(); ++r) {
    db->records[r].drawDate = dates[r - 1];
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
  EXPECT_EQ(FormatCsvFile(*Database(10, {}), tk::DateOrder::MonthDayYear).text,
            "date,n1,n2,n3,n4,n5,n6,n7,n8,n9,n10\n");
}

TEST(CsvExport, ReadsTheStoredDatesInTheOrderTheWholeColumnShows) {
  struct Case {
    std::vector<std::string> dates;
    tk::DateOrder system;
    std::string firstDate;  // "" when nothing is written
    std::string problem;
  };
  const auto mdy = tk::DateOrder::MonthDayYear;
  const auto dmy = tk::DateOrder::DayMonthYear;
  // "20-02-1997" can only be day first, so it turns the "01-02-1997" beside it into 1 February
  // even under a month-first system. The system's order counts when no date of the column decides.
  const std::vector<Case> cases = {
      {{"01-02-1997", "01-03-1997"}, mdy, "1997-01-02", ""},
      {{"01-02-1997", "01-03-1997"}, dmy, "1997-02-01", ""},
      // A database saved where the day comes first, loaded where the month does.
      {{"01-02-1997", "20-02-1997"}, mdy, "1997-02-01", ""},
      {{"1997-02-01", "1997-02-20"}, dmy, "1997-02-01", ""},
      {{"01-02-1997", "not a date"}, mdy, "", "record 2: \"not a date\" is not a date"},
      {{"13-01-1997", "01-13-1997"},
       mdy,
       "",
       "the dates do not tell whether the day or the month comes first"},
  };
  for (const Case& c : cases) {
    const CsvExport csv = FormatCsvFile(*Database(1, c.dates), c.system);
    EXPECT_EQ(csv.problem, c.problem) << c.dates[0];
    // With one pick the header "date,n1\n" is 8 characters long, so the first row's date is the 10
    // characters from offset 8.
    const std::string first = csv.problem.empty() ? csv.text.substr(8, 10) : "";
    EXPECT_EQ(first, c.firstDate) << c.dates[0];
    if (!c.problem.empty()) EXPECT_EQ(csv.text, "") << c.dates[0];
  }
}

TEST(CsvFiles, NamesAndTheDatePatternOfTheSystemsOrder) {
  EXPECT_TRUE(IsCsvName("DRAWS.CSV"));
  EXPECT_TRUE(IsCsvName("dir/draws.csv"));
  EXPECT_FALSE(IsCsvName("DRAWS.LOT"));
  EXPECT_FALSE(IsCsvName("CSV"));
  EXPECT_EQ(LotNameFor("DRAWS.CSV"), "DRAWS.LOT");
  // Just the last extension is replaced; an earlier dot belongs to the name.
  EXPECT_EQ(LotNameFor("my.draws.csv"), "my.draws.LOT");
  EXPECT_EQ(ImportOptionsFor("/home/me/Lotto 6 aus 49.csv", tk::DateOrder::DayMonthYear).fileTitle,
            "Lotto 6 aus 49");
  // The import stores dates in the pattern the editor takes from the same order.
  for (const auto order :
       {tk::DateOrder::MonthDayYear, tk::DateOrder::DayMonthYear, tk::DateOrder::YearMonthDay}) {
    test::Harness h;
    // Must come before DetectDateSetup, which derives dateFormat from this order.
    h.platform.order = order;
    DetectDateSetup(h.state(), h.app);
    EXPECT_EQ(DatePatternFor(order), h.state().dateFormat);
    EXPECT_EQ(ImportOptionsFor("x.csv", order).datePattern, h.state().dateFormat);
  }
}

}  // namespace
}  // namespace numira
