/*
 * Checks how the text of a CSV draw history becomes sorted draws that fit the program, and how the
 * outcome is told to the user. ImportCsv takes the text and options and returns a CsvImport, which
 * carries either a problem or the detected layout, the kept draws and the skipped lines.
 * ImportReport and ImportSummary put that result into words, and StoreImport moves it into a
 * database. Small helpers flatten a CsvImport to strings, so that a test can compare a whole
 * result at once.
 */
#include "core/csv_import.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/csv_export.h"
#include "core/csv_report.h"
#include "core/lot_file.h"
#include "support/draw_history.h"
#include "toolkit/text/text_layout.h"

namespace numira {
namespace {

// The baseline leaves picks, number columns, date column and highest number unset, so the import
// has to find them itself. Tests copy it and set what they are about.
CsvImportOptions Options() {
  CsvImportOptions o;
  o.fileTitle = "draws";
  o.systemOrder = tk::DateOrder::MonthDayYear;
  o.datePattern = "YYYY-MM-DD";
  return o;
}

// Ends each line with LF, the last one too; cases about other line ends or an open last line spell
// out their text instead.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* line : lines) out += std::string(line) + "\n";
  return out;
}

// "2000-01-31 1 2 3": a kept draw's date and numbers.
std::string DrawText(const CsvImport& import, size_t i) {
  // at() throws for an index past the kept draws, so a lost draw fails the test. Numbers count
  // from 0 here, unlike those in a database record, which count from 1.
  const CsvDraw& draw = import.draws.at(i);
  std::string text = tk::formatDate(draw.date, "YYYY-MM-DD");
  for (int p = 0; p < import.picksPerDraw; ++p) text += " " + std::to_string(draw.numbers[p]);
  return text;
}

std::vector<std::string> Draws(const CsvImport& import) {
  std::vector<std::string> out;
  for (size_t i = 0; i < import.draws.size(); ++i) out.push_back(DrawText(import, i));
  return out;
}

std::string Skipped(const CsvImport& import) {
  std::string out;
  for (const CsvSkippedLine& s : import.skipped) {
    out += (out.empty() ? "" : "; ") + ("line " + std::to_string(s.line) + ": " + s.reason);
  }
  return out;
}

std::string Problem(const CsvImport& import) {
  return import.problem ? import.problem->message : "";
}

// The report's line that names the columns.
std::string LayoutLine(const CsvImport& import) {
  const std::string report = ImportReport(import);
  // The report's first line tells the delimiter and header, so the text between the first and the
  // second line end is the one wanted.
  const size_t start = report.find('\n') + 1;
  return report.substr(start, report.find('\n', start) - start);
}

// The cases write the same two draws in different ways, so a wrong split or wrong quoting shows up
// as wrong draws.
TEST(CsvImport, ReadsEveryDelimiterAndTheQuotingOfRfc4180) {
  struct Case {
    const char* name;
    std::string csv;
    char delimiter;
    bool header;
    std::vector<std::string> draws;
  };
  // Numbers are ascending here whatever their order in the row: the first case writes 3,1,2.
  const std::vector<std::string> two = {"2000-01-31 1 2 3", "2000-02-07 4 5 6"};
  // Where commas occur in a semicolon file, the steady field count decides: "Datum;Zahlen" and its
  // rows give 2 fields each by semicolon, but 1, 3 and 3 by comma. Literals are broken after a
  // byte such as \xFC because a hex escape runs on over following hex digits, and the "c" of "ck"
  // would be read as part of it.
  const std::vector<Case> cases = {
      {"comma, LF", Lines({"date,n1,n2,n3", "2000-01-31,3,1,2", "2000-02-07,4,5,6"}), ',', true,
       two},
      {"semicolon, CR LF, byte-order mark, no last line end",
       "\xEF\xBB\xBF"
       "Datum;Z1;Z2;Z3\r\n31.01.2000;1;2;3\r\n07.02.2000;4;5;6",
       ';', true, two},
      {"tab, blanks around fields, no header",
       Lines({"2000-01-31\t 1 \t2\t3", " 2000-02-07 \t4\t5\t6"}), '\t', false, two},
      {"bar, CR line ends", "2000-01-31|1|2|3\r2000-02-07|4|5|6\r", '|', false, two},
      {"quotes, doubled quotes, delimiters and line breaks inside them",
       Lines({"\"Date\",\"Note, \"\"with\"\" commas\",\"N1\",\"N2\",\"N3\"",
              "\"2000-01-31\",\"say \"\"hi\"\", then go\",\"1\",2,3", "\"2000-02-07\",\"two",
              "lines\", 4 ,5,6"}),
       ',', true, two},
      {"blank lines and lines of delimiters only",
       Lines({"", "date,n1,n2,n3", "", "2000-01-31,1,2,3", ",,,", "   ", "2000-02-07,4,5,6", ""}),
       ',', true, two},
      {"Windows-1252 bytes in a text column",
       Lines({"Datum;Bemerkung;Z1;Z2;Z3",
              "31.01.2000;Gl\xFC"
              "ck;1;2;3",
              "07.02.2000;\xE9t\xE9;4;5;6"}),
       ';', true, two},
      {"a spreadsheet's sep line",
       Lines({"sep=|", "date|n1|n2|n3", "2000-01-31|1|2|3", "2000-02-07|4|5|6"}), '|', true, two},
      {"lists with commas in a semicolon file",
       Lines({"Datum;Zahlen", "31.01.2000;1,2,3", "07.02.2000;4,5,6"}), ';', true, two},
      {"decimal commas in a semicolon file",
       Lines({"Datum;Z1;Z2;Z3;Quote", "31.01.2000;1;2;3;12,50", "07.02.2000;4;5;6;7,25"}), ';',
       true, two},
  };
  for (const Case& c : cases) {
    const CsvImport import = ImportCsv(c.csv, Options());
    EXPECT_EQ(Problem(import), "") << c.name;
    EXPECT_EQ(import.layout.delimiter, c.delimiter) << c.name;
    EXPECT_EQ(import.layout.header, c.header) << c.name;
    EXPECT_EQ(Draws(import), c.draws) << c.name;
    EXPECT_EQ(Skipped(import), "") << c.name;
  }
}

TEST(CsvImport, FindsTheColumnsOfOperatorsDownloads) {
  struct Case {
    const char* name;
    std::string csv;
    CsvImportOptions options;
    std::string layout;
    std::string firstDraw;
  };
  // Columns in the options count from 1, as in the report, so CsvNumberColumns{3, 5} takes the
  // third to the fifth column and leaves out column 2.
  CsvImportOptions picks6 = Options();
  picks6.picks = 6;
  CsvImportOptions numbers3to5 = Options();
  numbers3to5.numbers = CsvNumberColumns{3, 5};
  CsvImportOptions dateColumn2 = Options();
  dateColumn2.dateColumn = 2;
  // A heading such as "Bonus Ball" sets a column apart from the drawn numbers. Without headings
  // the values must do: seven columns hold numbers up to 49, so the first draw becomes 3 9 14 15
  // 22 35 41, while picks 6 stops at column 7 and leaves the 9 out. A constant 7 under "Game" and
  // winners up to 1520 are ignored too.
  const std::vector<Case> cases = {
      {"draw numbers, month names, a bonus and prize amounts",
       Lines({"Draw,Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Jackpot",
              "2734,21-Dec-2024,3,14,15,22,35,41,9,\"\xC2\xA3"
              "1,250,000\"",
              "2733,18-Dec-2024,1,12,28,30,44,49,17,\"\xC2\xA3"
              "2,000,000\"",
              "2732,14-Dec-2024,5,6,19,27,33,40,2,\"\xC2\xA3"
              "1,000,000\"",
              "2731,11-Dec-2024,8,10,11,36,38,47,25,\"\xC2\xA3"
              "3,100,000\""}),
       Options(),
       "dates: column 2 'Date', month names; numbers: columns 3\xE2\x80\x93"
       "8; draw numbers: "
       "column 1 'Draw'; ignored: column 9 'Bonus Ball', column 10 'Jackpot'",
       "2024-12-11 8 10 11 36 38 47"},
      {"semicolons, day-first dates, German bonus names",
       Lines({"Ziehung;Datum;Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Zahl 6;Zusatzzahl;Superzahl",
              "1;04.01.2014;3;14;15;22;35;41;9;3", "2;08.01.2014;1;12;28;30;44;49;17;0",
              "3;11.01.2014;5;6;19;27;33;40;2;7", "4;15.01.2014;8;10;11;36;38;47;25;1"}),
       Options(),
       "dates: column 2 'Datum', day first; numbers: columns 3\xE2\x80\x93"
       "8; draw numbers: "
       "column 1 'Ziehung'; ignored: column 9 'Zusatzzahl', column 10 'Superzahl'",
       "2014-01-04 3 14 15 22 35 41"},
      {"five numbers and two lucky stars",
       Lines({"Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2",
              "2024-12-20,3,14,15,22,35,9,3", "2024-12-17,1,12,28,30,44,11,2",
              "2024-12-13,5,6,19,27,33,2,7", "2024-12-10,8,10,11,36,38,5,1"}),
       Options(),
       "dates: column 1 'Date', year first; numbers: columns 2\xE2\x80\x93"
       "6; ignored: "
       "column 7 'Lucky Star 1', column 8 'Lucky Star 2'",
       "2024-12-10 8 10 11 36 38"},
      {"no header: --picks tells the bonus column",
       Lines({"2000-01-01,3,14,15,22,35,41,9", "2000-01-08,1,12,28,30,44,49,17",
              "2000-01-15,5,6,19,27,33,40,2", "2000-01-22,8,10,11,36,38,47,25"}),
       picks6,
       "dates: column 1, year first; numbers: columns 2\xE2\x80\x93"
       "7; ignored: column 8",
       "2000-01-01 3 14 15 22 35 41"},
      {"no header and no --picks: every number column counts",
       Lines({"2000-01-01,3,14,15,22,35,41,9", "2000-01-08,1,12,28,30,44,49,17",
              "2000-01-15,5,6,19,27,33,40,2", "2000-01-22,8,10,11,36,38,47,25"}),
       Options(),
       "dates: column 1, year first; numbers: columns 2\xE2\x80\x93"
       "8",
       "2000-01-01 3 9 14 15 22 35 41"},
      {"all numbers in one field, with blanks",
       Lines({"Date;Numbers;Bonus", "2000-01-01;03 14 15 22 35 41;9",
              "2000-01-08;01 12 28 30 44 49;17", "2000-01-15;05 06 19 27 33 40;2"}),
       Options(),
       "dates: column 1 'Date', year first; numbers: column 2 'Numbers', 6 in one field; "
       "ignored: column 3 'Bonus'",
       "2000-01-01 3 14 15 22 35 41"},
      {"all numbers in one field, with dashes and quoted commas",
       Lines({"01/02/2000,3-14-15-22-35-41,\"3, 14\"", "01/09/2000,1-12-28-30-44-49,\"1, 2\""}),
       Options(),
       "dates: column 1, month first (no date tells; the system's date order); numbers: column "
       "2, 6 in one field; ignored: column 3",
       "2000-01-02 3 14 15 22 35 41"},
      {"a column that never changes and one of winners",
       Lines({"Game,Date,N1,N2,N3,Winners", "7,2000-01-01,3,14,15,0", "7,2000-01-08,1,12,28,1520",
              "7,2000-01-15,5,6,19,312", "7,2000-01-22,8,10,11,7"}),
       Options(),
       "dates: column 2 'Date', year first; numbers: columns 3\xE2\x80\x93"
       "5; ignored: column "
       "1 'Game', column 6 'Winners'",
       "2000-01-01 3 14 15"},
      {"--numbers names the columns",
       Lines({"Date,A,B,C,D", "2000-01-01,30,3,14,15", "2000-01-08,35,1,12,28",
              "2000-01-15,32,5,6,19", "2000-01-22,40,8,10,11"}),
       numbers3to5,
       "dates: column 1 'Date', year first; numbers: columns 3\xE2\x80\x93"
       "5; ignored: column "
       "2 'A'",
       "2000-01-01 3 14 15"},
      {"--date-column picks the second of two date columns",
       Lines({"Claim by,Drawn,N1,N2", "2000-07-01,2000-01-01,3,14", "2000-07-08,2000-01-08,1,12"}),
       dateColumn2,
       "dates: column 2 'Drawn', year first; numbers: columns 3\xE2\x80\x93"
       "4; ignored: column "
       "1 'Claim by'",
       "2000-01-01 3 14"},
  };
  for (const Case& c : cases) {
    const CsvImport import = ImportCsv(c.csv, c.options);
    // Stops here on a problem, since the layout and first draw read below need a successful
    // import.
    ASSERT_EQ(Problem(import), "") << c.name;
    EXPECT_EQ(LayoutLine(import), c.layout) << c.name;
    // Draw 0 is the earliest by date, not the first row: the first case runs from newest to
    // oldest, so its last row is expected.
    EXPECT_EQ(DrawText(import, 0), c.firstDraw) << c.name;
    EXPECT_EQ(Skipped(import), "") << c.name;
  }
}

// Twenty good draws with one more row at line 8 (the header is line 1).
std::string WithRowAtLine8(const std::string& row) {
  const std::string all = test::HistoryCsv(test::MakeHistory(20, 6, 49));
  size_t at = 0;
  for (int line = 1; line < 8; ++line) at = all.find('\n', at) + 1;
  return all.substr(0, at) + row + "\n" + all.substr(at);
}

// One bad row among 21 stays below the limit of one in ten, so the import goes on. rowsRead counts
// the bad row but not the header, hence 21 rows and 20 draws.
TEST(CsvImport, SkipsABadRowWithItsLineAndReasonAndGoesOn) {
  struct Case {
    const char* row;
    std::optional<int> highest;
    const char* reason;
  };
  // The first case needs highest set to 49 to get this reason for 52. Without it the limit is the
  // program's 60, which 75 breaks, and a lone 52 would be judged against the draws around it.
  const std::vector<Case> cases = {
      {"2000-06-03,1,2,3,4,5,52", 49, "52 is above the highest number 49"},
      {"2000-06-03,1,2,3,4,5,75", {}, "75 is above 60, the highest number the program holds"},
      {"2000-06-03,0,2,3,4,5,6", {}, "0 is below 1"},
      {"2000-06-03,17,2,3,17,5,6", {}, "17 appears twice"},
      {"2000-06-03,1,2,3,4,5", {}, "number 6 is missing"},
      {"2000-06-03,1,2,x,4,5,6", {}, "\"x\" is not a number"},
      {"2000-06-03,1,2,3.5,4,5,6", {}, "\"3.5\" is not a number"},
      {"2000-02-30,1,2,3,4,5,6", {}, "\"2000-02-30\" is not a date"},
      {",1,2,3,4,5,6", {}, "no date"},
      {"Total,1,2,3,4,5,6", {}, "\"Total\" is not a date"},
  };
  for (const Case& c : cases) {
    CsvImportOptions options = Options();
    options.highest = c.highest;
    const CsvImport import = ImportCsv(WithRowAtLine8(c.row), options);
    ASSERT_EQ(Problem(import), "") << c.row;
    EXPECT_EQ(Skipped(import), std::string("line 8: ") + c.reason) << c.row;
    EXPECT_EQ(import.rowsRead, 21) << c.row;
    EXPECT_EQ(import.draws.size(), 20u) << c.row;
  }
}

TEST(CsvImport, LineNumbersCountTheLineBreaksInsideQuotes) {
  std::string csv = "date,note,n1,n2\n";
  for (int i = 1; i <= 20; ++i) {
    csv += "2000-01-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ",\"first\nsecond\"," +
           std::to_string(i * 7 % 19 + 1) + "," + std::to_string(i * 11 % 23 + 20) + "\n";
  }
  csv += "2000-02-01,,5,5\n";
  csv += "2000-02-02,\"\",6\n";
  const CsvImport import = ImportCsv(csv, Options());
  ASSERT_EQ(Problem(import), "");
  EXPECT_EQ(Skipped(import), "line 42: 5 appears twice; line 43: number 2 is missing");
}

TEST(CsvImport, ADateOrANumberListOutOfTheColumnsShapeIsNamed) {
  std::string dayFirst = "Datum;Zahlen\n";
  for (int day = 10; day <= 28; ++day) {
    dayFirst += std::to_string(day) + ".01.2000;" + std::to_string(day - 9) + " 20 30\n";
  }
  // A valid date if read month first, but the column's order is already settled, so the row is
  // skipped rather than read the other way.
  dayFirst += "01.13.2000;1 2 3\n";
  dayFirst += "29.01.2000;1 2\n";
  const CsvImport import = ImportCsv(dayFirst, Options());
  ASSERT_EQ(Problem(import), "");
  EXPECT_EQ(Skipped(import),
            "line 21: \"01.13.2000\" is not a day-first date; line 22: 2 numbers, 3 expected");
}

// A refusal carries a message and, where a setting could settle the matter, the option to name to
// the user; an empty option means that none is suggested.
TEST(CsvImport, RefusesWhatItCannotTellOrHoldAndNamesTheOptionThatSettlesIt) {
  struct Case {
    const char* name;
    std::string csv;
    CsvImportOptions options;
    std::string message;
    std::string option;
  };
  // A year-first system order says nothing about whether 01/02/2000 starts with the day or the
  // month, so the fallback used for other systems cannot help.
  CsvImportOptions yearFirstSystem = Options();
  yearFirstSystem.systemOrder = tk::DateOrder::YearMonthDay;
  CsvImportOptions dateColumn9 = Options();
  dateColumn9.dateColumn = 9;
  CsvImportOptions numbers2to9 = Options();
  numbers2to9.numbers = CsvNumberColumns{2, 9};
  CsvImportOptions picksAndNumbers = Options();
  picksAndNumbers.picks = 4;
  picksAndNumbers.numbers = CsvNumberColumns{2, 3};
  CsvImportOptions picks5 = Options();
  picks5.picks = 5;
  // Twelve number columns after the date fill columns 2 to 13, two more than the ten numbers a
  // draw can have.
  std::string twelve = "date";
  for (int i = 1; i <= 12; ++i) twelve += ",n" + std::to_string(i);
  twelve += "\n2000-01-01,1,2,3,4,5,6,7,8,9,10,11,12\n2000-01-08,2,3,4,5,6,7,8,9,10,11,12,13\n";
  std::string threeBad = test::HistoryCsv(test::MakeHistory(17, 3, 30));
  threeBad += "2001-01-01,1,1,2\n2001-01-08,5,6\n2001-01-15,x,1,2\n";
  const std::vector<Case> cases = {
      {"empty", "", Options(),
       "no comma, semicolon, tab or \"|\" splits the first rows into the "
       "same number of fields",
       ""},
      {"one column", Lines({"2000-01-01", "2000-01-08"}), Options(),
       "no comma, semicolon, tab or \"|\" splits the first rows into the same number of fields",
       ""},
      {"a header alone", Lines({"date,n1,n2"}), Options(),
       "the file holds a header row and no draws", ""},
      {"no dates", Lines({"name,n1,n2", "bob,1,2", "ann,3,4"}), Options(),
       "no column holds dates in a style the program reads (such as 2024-01-31, 31.01.2024 or "
       "31-Jan-2024)",
       ""},
      {"no numbers", Lines({"date,name", "2000-01-01,bob", "2000-01-08,ann"}), Options(),
       "no column holds the drawn numbers (whole numbers from 1 to 60)", "--numbers FIRST-LAST"},
      {"dates both ways", Lines({"date,n1,n2", "13/01/2000,1,2", "01/14/2000,3,4"}), Options(),
       "the dates of column 1 'date' put the day first on some lines and the month first on "
       "others",
       "--date-order dmy|mdy"},
      {"no date tells, the system's order is year first",
       Lines({"date,n1,n2", "01/02/2000,1,2", "03/04/2000,3,4"}), yearFirstSystem,
       "no date of column 1 'date' tells whether the day or the month comes first",
       "--date-order dmy|mdy"},
      {"twelve numbers a draw", twelve, Options(),
       "the draws have 12 numbers in columns 2\xE2\x80\x93"
       "13; the program holds at most 10 "
       "numbers per draw",
       "--picks K"},
      {"numbers above 60", test::HistoryCsv(test::MakeHistory(40, 5, 69)), Options(),
       "the numbers go up to 69; the program holds numbers from 1 to 60 only", ""},
      {"more than one row in ten bad", threeBad, Options(),
       "3 of 20 rows are bad, more than one in ten; line 19: 1 appears twice", ""},
      {"no good row", Lines({"date,n1,n2", "2000-01-01,1,1", "2000-01-08,2,2"}), Options(),
       "no row holds a draw the program can keep; line 2: 1 appears twice", ""},
      {"a quote never closed", Lines({"date,n1,n2", "2000-01-01,1,2", "\"2000-01-08,3,4"}),
       Options(), "line 3: a quoted field opens here and is never closed", ""},
      {"--date-column past the last column", Lines({"date,n1,n2", "2000-01-01,1,2"}), dateColumn9,
       "--date-column 9: the file has 3 columns", "--date-column C"},
      {"--numbers past the last column", Lines({"date,n1,n2", "2000-01-01,1,2"}), numbers2to9,
       "--numbers 2-9: the file has 3 columns", "--numbers FIRST-LAST"},
      {"--picks and --numbers disagree", Lines({"date,n1,n2", "2000-01-01,1,2"}), picksAndNumbers,
       "--picks 4 and --numbers 2-3 (2 columns) disagree", ""},
      {"--picks past the last column", Lines({"date,n1,n2", "2000-01-01,1,2"}), picks5,
       "--picks 5: the numbers from column 2 'n1' on fill only 2 columns", "--numbers FIRST-LAST"},
  };
  for (const Case& c : cases) {
    const CsvImport import = ImportCsv(c.csv, c.options);
    // Stops before the lines below look into an absent problem.
    ASSERT_TRUE(import.problem) << c.name;
    EXPECT_EQ(import.problem->message, c.message) << c.name;
    EXPECT_EQ(import.problem->option, c.option) << c.name;
  }
}

// A repeat has the same date and the same numbers in any order: 4,5,6 repeats 6,5,4 and 1,2,3 on
// 15 January repeats 3,1,2, so 6 draws read leave 4. The 1 2 3 of 1 January stays because its date
// differs. On 8 January, 4 5 6 comes before 7 8 9 because its row stands first in the file.
TEST(CsvImport, SortsByDateKeepsTheFileOrderOfEqualDatesAndDropsRepeats) {
  const CsvImport import =
      ImportCsv(Lines({"date,n1,n2,n3", "2000-01-15,3,1,2", "2000-01-08,6,5,4", "2000-01-08,7,8,9",
                       "2000-01-01,1,2,3", "2000-01-08,4,5,6", "2000-01-15,1,2,3"}),
                Options());
  ASSERT_EQ(Problem(import), "");
  EXPECT_EQ(Draws(import), (std::vector<std::string>{"2000-01-01 1 2 3", "2000-01-08 4 5 6",
                                                     "2000-01-08 7 8 9", "2000-01-15 1 2 3"}));
  EXPECT_EQ(import.repeatsDropped, 2);
  EXPECT_EQ(import.drawsRead, 6);
}

TEST(CsvImport, KeepsTheLatest1000DrawsOfALongerHistory) {
  const std::vector<test::HistoryDraw> history = test::MakeHistory(1200, 6, 49);
  const CsvImport import = ImportCsv(test::HistoryCsv(history), Options());
  ASSERT_EQ(Problem(import), "");
  // Has to hold before front() and back() are used, which are undefined on an empty list. Of 1200
  // draws the oldest 200 go, so the first one kept is history[200].
  ASSERT_EQ(import.draws.size(), 1000u);
  EXPECT_EQ(import.draws.front().date, history[200].date);
  EXPECT_EQ(import.draws.back().date, history.back().date);
  EXPECT_EQ(import.drawsBeforeCap, 1200);
  EXPECT_NE(ImportReport(import).find("kept the latest 1000 of 1,200 draws, from 2003-11-01\n"),
            std::string::npos)
      << ImportReport(import);
}

TEST(CsvImport, KeepsOnlyTheDrawsSinceTheGameChangedItsRules) {
  const std::vector<test::HistoryDraw> history = test::MakeHistory(450, 6, 49, 300, 59);
  // Draws from index 300 on may use numbers up to 59, yet one can still lie wholly within 1 to 49.
  // The change becomes visible at the first draw with a number above 49, so the loop walks there;
  // it needs such a draw to exist.
  size_t change = 300;
  while (*std::max_element(history[change].numbers.begin(), history[change].numbers.end()) <= 49) {
    ++change;
  }
  const std::string since = std::to_string(450 - change);
  const std::string date = tk::formatDate(history[change].date, "YYYY-MM-DD");

  const CsvImport changed = ImportCsv(test::HistoryCsv(history), Options());
  ASSERT_EQ(Problem(changed), "");
  EXPECT_EQ(changed.draws.size(), 450 - change);
  EXPECT_EQ(changed.highestNumber, 59);
  EXPECT_NE(ImportReport(changed).find("the game changed on " + date +
                                       " from 1\xE2\x80\x93"
                                       "49 to 1\xE2\x80\x93"
                                       "59; kept the " +
                                       since + " draws since (--all keeps every draw)\n"),
            std::string::npos)
      << ImportReport(changed);

  CsvImportOptions all = Options();
  // With keepAll the change is still reported, but the draws before it stay.
  all.keepAll = true;
  const CsvImport every = ImportCsv(test::HistoryCsv(history), all);
  EXPECT_EQ(every.draws.size(), 450u);
  EXPECT_NE(ImportReport(every).find("; kept every draw (--all)\n"), std::string::npos);

  // With fewer than 200 draws before it, a rise is no change of rules.
  const CsvImport early =
      ImportCsv(test::HistoryCsv(test::MakeHistory(300, 6, 49, 150, 59)), Options());
  EXPECT_EQ(early.draws.size(), 300u);
  EXPECT_FALSE(early.gameChange);
  EXPECT_EQ(early.highestNumber, 59);
}

TEST(CsvImport, ANumberAboveAllOthersOnceIsSkippedUnlessTheHighestIsGiven) {
  std::vector<test::HistoryDraw> history = test::MakeHistory(400, 6, 49);
  history[250].numbers = {58, 1, 2, 3, 4, 5};
  const CsvImport import = ImportCsv(test::HistoryCsv(history), Options());
  ASSERT_EQ(Problem(import), "");
  EXPECT_EQ(Skipped(import),
            "line 252: 58 is above every number of the draws around it (--highest 58 keeps it)");
  EXPECT_EQ(import.highestNumber, 49);
  EXPECT_EQ(import.draws.size(), 399u);
  EXPECT_FALSE(import.gameChange);

  CsvImportOptions given = Options();
  // A given highest number overrides that judgement: 58 is now within range and all 400 draws
  // stay.
  given.highest = 58;
  const CsvImport kept = ImportCsv(test::HistoryCsv(history), given);
  EXPECT_EQ(Skipped(kept), "");
  EXPECT_EQ(kept.draws.size(), 400u);
  EXPECT_EQ(kept.highestNumber, 58);
}

TEST(CsvImport, NamesTheMissingAndRepeatedDrawNumbers) {
  // 3075, 3076 and 3078 are absent: neighbours are joined to a range and the single one stands
  // alone. 3072 comes twice with different dates and numbers, so both draws are kept and the
  // number is reported instead of a repeat being dropped.
  const CsvImport import =
      ImportCsv(Lines({"Draw,Date,N1,N2,N3", "3070,2000-01-01,1,2,3", "3071,2000-01-08,4,5,6",
                       "3072,2000-01-15,7,8,9", "3072,2000-01-22,1,5,9", "3073,2000-01-29,2,5,8",
                       "3074,2000-02-05,3,5,7", "3077,2000-02-26,4,5,9", "3079,2000-03-11,1,4,7"}),
                Options());
  ASSERT_EQ(Problem(import), "");
  // Counts from 0 in the layout, while the report calls the same column 1; -1 means that there is
  // none.
  EXPECT_EQ(import.layout.drawNumberColumn, 0);
  const std::string report = ImportReport(import);
  EXPECT_NE(report.find("\ndraws 3075\xE2\x80\x93"
                        "3076 and 3078 missing\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\ndraw number 3072 is held by two draws\n"), std::string::npos) << report;
}

TEST(CsvImport, StoresDatesInTheProgramsPatternAndNumbersAscending) {
  CsvImportOptions options = Options();
  options.datePattern = "DD-MM-YYYY";
  const CsvImport import =
      ImportCsv(Lines({"date,n1,n2,n3", "2000-01-31,30,1,2", "2000-02-07,4,6,5"}), options);
  auto db = std::make_unique<LotteryDatabase>();
  // Lies beyond the two draws to be stored, so it shows that StoreImport clears old records as
  // well as writing new ones.
  db->records[5].drawDate = "left over";
  StoreImport(import, *db);
  // The first line holds the draw count, the numbers per draw, the highest number and the title.
  // The 30 is the largest number drawn, as no highest was given, and unused places up to ten are
  // written as 0.
  EXPECT_EQ(FormatLotFile(*db),
            "2,3,30,\"draws\"\r\n"
            "\"\",\"31-01-2000\",1,2,30,0,0,0,0,0,0,0\r\n"
            "\"\",\"07-02-2000\",4,5,6,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(db->records[5].drawDate, "");

  // A title given in the options takes the place of fileTitle, and its quotes are kept as they
  // are.
  options.title = "Lotto \"6 aus 49\"";
  EXPECT_EQ(ImportCsv(Lines({"date,n1", "2000-01-31,3"}), options).title, "Lotto \"6 aus 49\"");
}

TEST(CsvImport, AnExportImportsBackToTheSameRecordsAndPicks) {
  // One and ten are the fewest and the most numbers a draw can have here.
  for (const int picks : {1, 6, 10}) {
    CsvImportOptions options = Options();
    // Agrees with the MonthDayYear order handed to FormatCsvFile below, so stored dates that fit
    // both orders are read back as they were meant.
    options.datePattern = "MM-DD-YYYY";
    const CsvImport first = ImportCsv(test::HistoryCsv(test::MakeHistory(300, picks, 49)), options);
    auto db = std::make_unique<LotteryDatabase>();
    StoreImport(first, *db);
    const CsvExport csv = FormatCsvFile(*db, tk::DateOrder::MonthDayYear);
    ASSERT_EQ(csv.problem, "");
    auto again = std::make_unique<LotteryDatabase>();
    StoreImport(ImportCsv(csv.text, options), *again);
    // Comparing the .LOT text covers the header line, dates, numbers and record order in one
    // check.
    EXPECT_EQ(FormatLotFile(*again), FormatLotFile(*db)) << picks << " picks";
  }
}

TEST(CsvImport, TheExportsColumnNamesAreTakenAtTheirWord) {
  // Without the names, n1 never changes and n2 rises by one like draw numbers.
  std::string csv = "date,n1,n2\n";
  // Row k holds 1 and k + 1, so row 10 reads 1 11. By its values alone, n1 would look like a
  // column to ignore and n2 like a counter.
  for (int k = 1; k <= 10; ++k) {
    csv += "2000-01-" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ",1," +
           std::to_string(k + 1) + "\n";
  }
  const CsvImport import = ImportCsv(csv, Options());
  ASSERT_EQ(Problem(import), "");
  EXPECT_EQ(import.picksPerDraw, 2);
  EXPECT_EQ(import.layout.drawNumberColumn, -1);
  EXPECT_EQ(DrawText(import, 9), "2000-01-10 1 11");
}

TEST(CsvImport, TheReportSaysWhatWasFoundReadKeptAndSkipped) {
  CsvImportOptions options = Options();
  options.highest = 49;
  const CsvImport import = ImportCsv(
      Lines({"Draw;Datum;Z1;Z2;Z3;Bonus", "1;01.01.2000;1;2;3;4", "2;08.01.2000;4;5;6;7",
             "3;15.01.2000;7;8;50;1", "5;29.01.2000;1;5;9;2", "6;05.02.2000;2;6;10;3",
             "7;12.02.2000;3;7;11;4", "8;19.02.2000;4;8;12;5", "9;26.02.2000;5;9;13;6",
             "10;04.03.2000;6;10;14;7", "11;11.03.2000;7;11;15;8", "11;11.03.2000;7;11;15;8"}),
      options);
  ASSERT_EQ(Problem(import), "");
  EXPECT_EQ(ImportReport(import),
            "read as semicolon-separated, with a header row\n"
            "dates: column 2 'Datum', day first; numbers: columns 3\xE2\x80\x93"
            "5; draw "
            "numbers: column 1 'Draw'; ignored: column 6 'Bonus'\n"
            "11 rows read: 10 draws, 1 repeat dropped, 1 line skipped\n"
            "draws 3\xE2\x80\x93"
            "4 missing\n"
            "kept 9 draws of 3 numbers from 1 to 49, 2000-01-01 to 2000-03-11, title \"draws\"\n"
            "line 4: 50 is above the highest number 49\n");
}

TEST(CsvImport, TheShortReportFitsAMessageBox) {
  // A long history with every kind of note and many skipped lines.
  std::vector<test::HistoryDraw> history = test::MakeHistory(1500, 6, 49, 300, 59);
  std::string csv = "Draw number of the game,Date of the draw,";
  for (int i = 1; i <= 6; ++i) csv += "Main number " + std::to_string(i) + ",";
  csv += "Bonus ball number,Additional number,Jackpot in pounds sterling,Winners of the jackpot\n";
  // Leaving out one index in 100 makes 15 gaps in the draw numbers. The rows with i % 50 == 3 are
  // the 30 bad ones, about 2 percent of the 1485 written, so the import is still accepted and has
  // many lines to list.
  for (size_t i = 0; i < history.size(); ++i) {
    if (i % 100 == 7) continue;
    csv += std::to_string(i + 1) + "," + tk::formatDate(history[i].date, "YYYY-MM-DD");
    // Every 50th draw holds a number the program cannot: its line wraps in the box.
    for (const int n : history[i].numbers) csv += "," + std::to_string(i % 50 == 3 ? 75 : n);
    // Values for the four columns after the drawn numbers; their long headings lengthen the layout
    // line of the summary.
    csv += ",1,2,1000000,0\n";
  }
  const CsvImport import = ImportCsv(csv, Options());
  ASSERT_EQ(Problem(import), "");
  // Makes sure there are more skipped lines than the box has room for, or the checks on shortening
  // below would prove nothing.
  ASSERT_GT(import.skipped.size(), 20u);
  const std::string summary = ImportSummary(import);
  // Measured after wrapping at width 64, because one long line of the summary can take several
  // lines of the box. At most 18 may result, so the summary lists some skipped lines and gives the
  // rest as a count.
  EXPECT_LE(tk::layoutText(summary, 64, true).size(), 18u) << summary;
  EXPECT_NE(summary.find("more lines skipped (numira import lists them)"), std::string::npos)
      << summary;
  // The bad rows hold 75 six times, yet the reason names the range and not a repeated number, so
  // the range is checked first.
  EXPECT_NE(summary.find("75 is above 60, the highest number the program holds"), std::string::npos)
      << summary;
}

}  // namespace
}  // namespace numira
