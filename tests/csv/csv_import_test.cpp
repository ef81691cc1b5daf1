/*
 * Runs CSV texts through ImportCsv and checks what comes out: the layout found, the draws kept,
 * the lines skipped with their reasons, or a problem that names the option to settle it.
 * ImportReport and ImportSummary turn the same result into text, and StoreImport moves it into a
 * LotteryDatabase, from which FormatCsvFile leads back to CSV. Small helpers above the tests
 * render an import as plain strings for the tables to compare. Longer inputs come from
 * test::MakeHistory and are then changed in a few places, so that one oddity at a time is under
 * test.
 */
#include "csv/csv_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/lot_file.h"
#include "csv/csv_export.h"
#include "csv/csv_report.h"
#include "support/draw_history.h"
#include "toolkit/text/text_layout.h"

namespace numira {
namespace {

// The common starting point, which a test copies before it sets an option. The system's order is
// month first, so a column such as "01/02/2000", "01/09/2000" that tells nothing itself is read as
// January.
CsvImportOptions Options() {
  CsvImportOptions o;
  o.fileTitle = "draws";
  o.systemOrder = tk::DateOrder::MonthDayYear;
  o.datePattern = "YYYY-MM-DD";
  return o;
}

// Ends each line with LF, the last one too. Cases about CR, CR LF or a missing last line end
// therefore write their bytes out instead.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* line : lines) out += std::string(line) + "\n";
  return out;
}

// "2000-01-31 1 2 3": a kept draw's date and numbers.
std::string DrawText(const CsvImport& import, size_t i) {
  // at() throws when fewer draws were kept than a test expects, so the test fails there and does
  // not read past the end.
  const CsvDraw& draw = import.draws.at(i);
  std::string text = tk::formatDate(draw.date, "YYYY-MM-DD");
  // Numbers count from 0 here, while the records of a LotteryDatabase count from 1. The loop stops
  // at picksPerDraw because just that many places belong to the draw.
  for (int p = 0; p < import.picksPerDraw; ++p) text += " " + std::to_string(draw.numbers[p]);
  return text;
}

// Follows the order of import.draws, so a comparison with a list also checks the sorting by date.
std::vector<std::string> Draws(const CsvImport& import) {
  std::vector<std::string> out;
  for (size_t i = 0; i < import.draws.size(); ++i) out.push_back(DrawText(import, i));
  return out;
}

// Joins the skipped lines in the order the import gives them. An empty string means that no line
// was skipped, which is what most tests ask for.
std::string Skipped(const CsvImport& import) {
  std::string out;
  for (const CsvSkippedLine& s : import.skipped) {
    // The parentheses around the choice are needed: + binds tighter than ?:, and without them the
    // text would become part of the last branch.
    out += (out.empty() ? "" : "; ") + ("line " + std::to_string(s.line) + ": " + s.reason);
  }
  return out;
}

// An empty string stands for success, so a test that expects it prints the import's own message
// when it fails.
std::string Problem(const CsvImport& import) {
  return import.problem ? import.problem->message : "";
}

// The report's line that names the columns.
std::string LayoutLine(const CsvImport& import) {
  // Takes the second line of the report, after the one on the delimiter. This holds for files
  // whose table starts at the top: titles left out above it get a report line of their own in
  // between.
  const std::string report = ImportReport(import);
  const size_t start = report.find('\n') + 1;
  return report.substr(start, report.find('\n', start) - start);
}

TEST(CsvImport, ReadsEveryDelimiterAndTheQuotingOfRfc4180) {
  struct Case {
    const char* name;
    std::string csv;
    char delimiter;
    bool header;
    std::vector<std::string> draws;
  };
  // Most cases are spellings of the same two draws. The first one writes 3,1,2 and still expects 1
  // 2 3, since a draw's numbers are sorted.
  const std::vector<std::string> two = {"2000-01-31 1 2 3", "2000-02-07 4 5 6"};
  // A delimiter has to split the header and the rows alike. In the semicolon file with number
  // lists, a comma would cut "31.01.2000;1,2,3" into three fields but leave "Datum;Zahlen" as one,
  // so the semicolon wins. The quoted case has a field that runs over a line end, which must not
  // start a new row.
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
    // Blank lines and lines of delimiters must be passed over in silence, not counted as bad rows.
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
  // Each of these copies sets a single option, so a case shows that option's effect and nothing
  // else.
  CsvImportOptions picks6 = Options();
  picks6.picks = 6;
  CsvImportOptions numbers3to5 = Options();
  // First and last column, counted from 1 and both included: {3, 5} takes three columns.
  numbers3to5.numbers = CsvNumberColumns{3, 5};
  CsvImportOptions dateColumn2 = Options();
  dateColumn2.dateColumn = 2;
  CsvImportOptions dayFirst = Options();
  dayFirst.dateOrder = tk::DateOrder::DayMonthYear;
  // Columns are counted from 1 in the report as in the options. The first draw is the earliest by
  // date, not the first in the file: the newest-first download ends with 11-Dec-2024, and that is
  // the draw expected. Two cases share the same rows without a header: with --picks 6 the last
  // column is left out, without it the 9 counts as a seventh number and is sorted in behind the 3.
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
       "7 (--picks 6; column 8 after them ignored)",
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
      {"--date-order leaves year-first dates as they are",
       Lines({"2020-01-04 21:00:00|32|22|30", "2020-01-11 21:00:00|30|2|6"}), dayFirst,
       "dates: column 1, year first; numbers: columns 2\xE2\x80\x93"
       "4",
       "2020-01-04 22 30 32"},
  };
  for (const Case& c : cases) {
    const CsvImport import = ImportCsv(c.csv, c.options);
    // ASSERT leaves the whole test at once. It is needed here because after a problem there may be
    // no draw 0 to render.
    ASSERT_EQ(Problem(import), "") << c.name;
    EXPECT_EQ(LayoutLine(import), c.layout) << c.name;
    EXPECT_EQ(DrawText(import, 0), c.firstDraw) << c.name;
    EXPECT_EQ(Skipped(import), "") << c.name;
  }
}

TEST(CsvImport, OfSeveralDateColumnsTheHeaderNamesTheDrawsOrTheImportAsks) {
  struct Case {
    const char* header;  // nullptr: none
    const char* dates;   // the date column found, "" when the import asks
    const char* problem;
  };
  // A header decides if it makes one of the date columns the draw's: "Draw Date" beats "Claim By",
  // and a plain "Date" beats "Claim Date". If both names fit, or neither does, the import asks and
  // does not guess.
  const std::vector<Case> cases = {
      {"Claim By,Draw Date,N1,N2", "column 2 'Draw Date'", ""},
      {"Date,Claim Date,N1,N2", "column 1 'Date'", ""},
      {"Claim By,Expires,N1,N2", "", "columns 1 'Claim By' and 2 'Expires' both hold dates"},
      {"Date,Draw Date,N1,N2", "", "columns 1 'Date' and 2 'Draw Date' both hold dates"},
      {nullptr, "", "columns 1 and 2 both hold dates"},
  };
  // Both columns hold good year-first dates on all three rows, so the values alone cannot tell a
  // draw date from a claim date half a year later.
  const std::string rows = Lines(
      {"2023-07-06,2023-01-07,3,14", "2023-07-13,2023-01-14,1,12", "2023-07-20,2023-01-21,5,6"});
  for (const Case& c : cases) {
    const CsvImport import =
        ImportCsv((c.header ? c.header + std::string("\n") : "") + rows, Options());
    // An empty problem text marks the cases that must succeed; this tests for its first character.
    if (*c.problem != 0) {
      ASSERT_TRUE(import.problem) << c.problem;
      EXPECT_EQ(import.problem->message, c.problem);
      EXPECT_EQ(import.problem->option, "--date-column C");
      continue;
    }
    ASSERT_EQ(Problem(import), "") << c.header;
    // Compares up to the first comma, which cuts off the style: "dates: column 2 'Draw Date', year
    // first" becomes "dates: column 2 'Draw Date'".
    EXPECT_EQ(LayoutLine(import).substr(0, LayoutLine(import).find(',')),
              std::string("dates: ") + c.dates);
  }
}

TEST(CsvImport, AColumnOfEightDigitDatesIsTheDateOnlyWhenEveryValueIsOne) {
  struct Case {
    const char* name;
    std::vector<const char*> firstColumn;  // beside the numbers of three draws
    const char* dates;                     // "" when the import must stop for want of a date
  };
  // Eight digits might as well be an id, so the column has to pass as a whole. 20110001 fails for
  // its month 0. 20110101 to 20110103 are all real days and yet no dates here, because steps of
  // one look like a count; the real draw dates step by two and three days.
  const std::vector<Case> cases = {
      {"draw dates", {"20120319", "20120321", "20120324"}, "2012-03-19"},
      {"newest first", {"20120324", "20120321", "20120319"}, "2012-03-19"},
      // One value that is no date: the column is not read as dates, and the import stops.
      {"one month 13", {"20120319", "20121321", "20120324"}, ""},
      {"one before 1950", {"20120319", "19491231", "20120324"}, ""},
      // Draw ids: a year and a count, which is no month and day, or a number rising by one.
      {"year and count", {"20110001", "20110002", "20110003"}, ""},
      {"year and number", {"2011157", "2011158", "2011159"}, ""},
      {"rising by one", {"20110101", "20110102", "20110103"}, ""},
  };
  for (const Case& c : cases) {
    std::string text = "Date,N1,N2,N3\n";
    // The numbers are the same in all cases and make good draws, so the first column alone decides
    // the outcome.
    const std::vector<const char*> numbers = {"3,14,27", "1,12,40", "5,6,33"};
    for (size_t i = 0; i < c.firstColumn.size(); ++i) {
      text += std::string(c.firstColumn[i]) + "," + numbers[i] + "\n";
    }
    const CsvImport import = ImportCsv(text, Options());
    if (*c.dates == 0) {
      ASSERT_TRUE(import.problem) << c.name;
      // Looks for the start of the message only, since it goes on with examples of styles.
      EXPECT_NE(import.problem->message.find("no column holds dates"), std::string::npos)
          << c.name << ": " << import.problem->message;
      continue;
    }
    ASSERT_EQ(Problem(import), "") << c.name;
    ASSERT_EQ(import.draws.size(), 3u) << c.name;
    // The first ten characters of a rendered draw are its date. For the newest-first case it is
    // the file's last row, as the draws are sorted.
    EXPECT_EQ(DrawText(import, 0).substr(0, 10), c.dates) << c.name;
  }
  // Beside a claim deadline of the same style, the header names the draw date.
  const CsvImport both =
      ImportCsv(Lines({"date_de_tirage;date_de_forclusion;b1;b2;b3", "20120319;20120519;3;14;27",
                       "20120321;20120521;1;12;40", "20120324;20120524;5;6;33"}),
                Options());
  // Both columns pass as eight-digit dates here, so this also shows that the choice by header
  // works for that style.
  ASSERT_EQ(Problem(both), "");
  EXPECT_EQ(Draws(both), (std::vector<std::string>{"2012-03-19 3 14 27", "2012-03-21 1 12 40",
                                                   "2012-03-24 5 6 33"}));
}

TEST(CsvImport, AHeaderThatNumbersItsColumnsNamesTheMainNumbers) {
  struct Case {
    std::string csv;
    std::string layout;
  };
  // Numbered names mark the main numbers: N1 to N6, Ball 1 to Ball 6, Zahl 1 to Zahl 3. A column
  // beside them stays out even if its values would fit, such as "Ball Set" with 8, 7 and 2. "Spiel
  // 77" has a number in its name too, but is not part of the run that starts at Zahl 1.
  const std::vector<Case> cases = {
      // Set holds 1 to 8 beside the numbers, and a number of the draw on line 5.
      {Lines({"Date,Machine,Set,N1,N2,N3,N4,N5,N6", "2024-01-06,Merlin,1,40,17,23,45,42,34",
              "2024-01-13,Merlin,3,30,16,42,4,11,8", "2024-01-20,Merlin,2,31,16,25,35,7,37",
              "2024-01-27,Merlin,1,7,20,3,34,1,47"}),
       "dates: column 1 'Date', year first; numbers: columns 4\xE2\x80\x93"
       "9; ignored: column 2 'Machine', column 3 'Set'"},
      {Lines({"DrawNumber,DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set",
              "3000,16-May-2026,9,37,5,17,8,32,29,8", "2999,09-May-2026,42,25,14,7,32,2,48,7",
              "2998,02-May-2026,39,1,45,29,18,15,38,2"}),
       "dates: column 2 'DrawDate', month names; numbers: columns 3\xE2\x80\x93"
       "8; draw numbers: column 1 'DrawNumber'; ignored: column 9 'Bonus Ball', column 10 'Ball "
       "Set'"},
      {Lines({"Ziehung;Datum;Spiel 77;Zahl 1;Zahl 2;Zahl 3", "12;14.01.2014;7;3;14;15",
              "13;18.01.2014;2;1;12;28", "14;21.01.2014;5;5;6;19"}),
       "dates: column 2 'Datum', day first; numbers: columns 4\xE2\x80\x93"
       "6; draw numbers: column 1 'Ziehung'; ignored: column 3 'Spiel 77'"},
  };
  for (const Case& c : cases) {
    const CsvImport import = ImportCsv(c.csv, Options());
    ASSERT_EQ(Problem(import), "") << c.layout;
    EXPECT_EQ(LayoutLine(import), c.layout);
    EXPECT_EQ(Skipped(import), "");
  }
}

// count rows "2000-01-01,C,N1,...": a code column of 1 to 8 before the numbers of draws.
std::string CodeBeforeNumbers(int count, int picks, bool sorted) {
  std::string csv;
  const auto history = test::MakeHistory(count, picks, 49);
  for (int i = 0; i < count; ++i) {
    std::vector<int> numbers = history[static_cast<size_t>(i)].numbers;
    if (sorted) std::sort(numbers.begin(), numbers.end());
    // The code is i * 5 % 8 + 1, which gives 1, 6, 3, 8, 5, 2, 7, 4 and then starts again. Five
    // rows are enough to reach 8, so the shorter test below can expect "up to 8 only" in the
    // message.
    csv += tk::formatDate(history[static_cast<size_t>(i)].date, "YYYY-MM-DD") + "," +
           std::to_string(i * 5 % 8 + 1);
    for (const int n : numbers) csv += "," + std::to_string(n);
    csv += "\n";
  }
  return csv;
}

TEST(CsvImport, WithoutAHeaderTheValuesTellACodeColumnOrTheImportAsks) {
  // In twelve unsorted draws a column that stays at or below 8, beside others that range up to 49,
  // is told as a code and left out.
  const CsvImport codes = ImportCsv(CodeBeforeNumbers(12, 6, false), Options());
  ASSERT_EQ(Problem(codes), "");
  EXPECT_EQ(LayoutLine(codes),
            "dates: column 1, year first; numbers: columns 3\xE2\x80\x93"
            "8; ignored: column 2");

  // Five rows raise the same suspicion but are too few to act on. The import stops and asks for
  // the columns, where a silent choice could drop a drawn number.
  const CsvImport few = ImportCsv(CodeBeforeNumbers(5, 6, false), Options());
  ASSERT_TRUE(few.problem);
  EXPECT_EQ(few.problem->option, "--numbers FIRST-LAST");
  // The first 40 characters end after "far", so the comparison leaves out the figures that depend
  // on the history.
  EXPECT_EQ(few.problem->message.substr(0, 40), "column 2 holds numbers up to 8 only, far");

  // Sorted draws keep their order: a small first number is still a drawn one.
  std::string sorted;
  for (int i = 0; i < 12; ++i) {
    // The three numbers come from ranges that do not meet: 1 to 4, 10 to 29 and 30 to 48. Each row
    // is therefore ascending without a sort, and the first column is small for that reason alone.
    // Days 1 to 9 get a leading zero.
    sorted += "2000-01-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + "," +
              std::to_string(i % 4 + 1) + "," + std::to_string(i * 7 % 20 + 10) + "," +
              std::to_string(i * 3 % 19 + 30) + "\n";
  }
  const CsvImport kept = ImportCsv(sorted, Options());
  ASSERT_EQ(Problem(kept), "");
  EXPECT_EQ(kept.picksPerDraw, 3);

  // Five numbers from 1 to 50 and two stars from 1 to 12 after them.
  std::string stars;
  // Seven numbers are made for a draw but the loop below writes five of them; the two stars are
  // computed instead, so that they stay within 12.
  const auto history = test::MakeHistory(12, 7, 50);
  for (size_t i = 0; i < history.size(); ++i) {
    stars += tk::formatDate(history[i].date, "YYYY-MM-DD");
    for (size_t p = 0; p < 5; ++p) stars += "," + std::to_string(history[i].numbers[p]);
    // The first star runs from 1 to 11, the second from 8 to 12. On the fifth row, i = 4, both are
    // 10, which two main numbers of one draw could not be.
    stars += "," + std::to_string(i * 5 % 11 + 1) + "," + std::to_string(i * 3 % 5 + 8) + "\n";
  }
  const CsvImport euro = ImportCsv(stars, Options());
  ASSERT_EQ(Problem(euro), "");
  EXPECT_EQ(LayoutLine(euro),
            "dates: column 1, year first; numbers: columns 2\xE2\x80\x93"
            "6; ignored: column 7, column 8");
}

TEST(CsvImport, AColumnThatRepeatsADrawsNumberIsNoMainNumber) {
  // A code of 1 to 40 before the numbers, the same as a drawn number on three lines of twenty.
  std::string csv = "Date,Code,A,B,C,D,E,F\n";
  const auto history = test::MakeHistory(20, 6, 49);
  for (size_t i = 0; i < history.size(); ++i) {
    // i % 7 == 3 holds for i = 3, 10 and 17, where the code copies the draw's first number.
    // Elsewhere it is spread between 1 and 40, which is close enough to the range of the numbers
    // that its size does not give it away. What tells is the repeat, since a draw holds no number
    // twice.
    const int code = i % 7 == 3 ? history[i].numbers[0] : static_cast<int>(i * 13 % 40 + 1);
    csv += tk::formatDate(history[i].date, "YYYY-MM-DD") + "," + std::to_string(code);
    for (const int n : history[i].numbers) csv += "," + std::to_string(n);
    csv += "\n";
  }
  const CsvImport import = ImportCsv(csv, Options());
  ASSERT_EQ(Problem(import), "");
  EXPECT_EQ(LayoutLine(import),
            "dates: column 1 'Date', year first; numbers: columns 3\xE2\x80\x93"
            "8; ignored: column 2 'Code'");
}

TEST(CsvImport, LinesAboveTheTableAreLeftOutAndNamed) {
  struct Case {
    std::string csv;
    const char* preamble;  // the report's line
  };
  // 17/01/2024 and 24/01/2024 can only have the day first. That settles the column against the
  // system's month-first order.
  const std::string table = Lines({"date,n1,n2,n3", "03/01/2024,49,47,23", "10/01/2024,2,3,16",
                                   "17/01/2024,5,9,30", "24/01/2024,8,11,12"});
  const std::vector<Case> cases = {
      {"Lotto 6aus49 Gewinnzahlen 2024\n" + table,
       "left out above the table: line 1 'Lotto 6aus49 Gewinnzahlen 2024'"},
      // A spreadsheet pads the title to the sheet's width.
      {"Lotto 6aus49;;;\n\nStand: Januar;;;\n" +
           [&] {
             std::string semi = table;
             std::replace(semi.begin(), semi.end(), ',', ';');
             return semi;
           }(),
       "left out above the table: line 1 'Lotto 6aus49', line 3 'Stand: Januar'"},
  };
  for (const Case& c : cases) {
    const CsvImport import = ImportCsv(c.csv, Options());
    ASSERT_EQ(Problem(import), "") << c.preamble;
    EXPECT_TRUE(import.layout.header);
    EXPECT_EQ(import.draws.size(), 4u);
    EXPECT_EQ(Skipped(import), "");
    const std::string report = ImportReport(import);
    // The line end in front and the start of the next line behind pin the whole line and its
    // place: directly above the line on the columns.
    EXPECT_NE(report.find("\n" + std::string(c.preamble) + "\ndates: column 1 'date', day first"),
              std::string::npos)
        << report;
  }
  // A header that lacks the name of a last column is the table's first line, no title.
  const CsvImport unnamed = ImportCsv(
      Lines({"date,n1,n2", "2000-01-01,1,2,9", "2000-01-08,3,4,9", "2000-01-15,5,6,9"}), Options());
  // The header has three fields and the rows have four, which alone would make it look like a
  // title above the table.
  ASSERT_EQ(Problem(unnamed), "");
  EXPECT_TRUE(unnamed.layout.header);
  EXPECT_TRUE(unnamed.layout.preamble.empty());
  // A short first row with a date is a draw of the table, and a bad one.
  const CsvImport shortRow = ImportCsv(
      Lines({"2000-01-01,1,2", "2000-01-08,1,2,3", "2000-01-15,4,5,6", "2000-01-22,7,8,9",
             "2000-01-29,1,5,9", "2000-02-05,2,6,7", "2000-02-12,3,4,8", "2000-02-19,1,6,8",
             "2000-02-26,2,4,9", "2000-03-04,3,5,7", "2000-03-11,1,7,9"}),
      Options());
  // One bad row of eleven is less than one in ten. With ten rows or fewer after this pattern the
  // share would reach the limit, so the rows below it are not mere filling.
  ASSERT_EQ(Problem(shortRow), "");
  EXPECT_EQ(Skipped(shortRow), "line 1: number 3 is missing");
  EXPECT_TRUE(shortRow.layout.preamble.empty());
}

// Twenty good draws with one more row at line 8 (the header is line 1).
std::string WithRowAtLine8(const std::string& row) {
  const std::string all = test::HistoryCsv(test::MakeHistory(20, 6, 49));
  size_t at = 0;
  for (int line = 1; line < 8; ++line) at = all.find('\n', at) + 1;
  return all.substr(0, at) + row + "\n" + all.substr(at);
}

TEST(CsvImport, SkipsABadRowWithItsLineAndReasonAndGoesOn) {
  struct Case {
    const char* row;
    std::optional<int> highest;
    const char* reason;
  };
  // The first two rows differ in the limit that applies: with --highest 49 a 52 is too high,
  // without it the program's own limit of 60 turns down a 75. The other reasons need no option.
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
    // Rows read include the bad one but not the header, hence 21 beside 20 draws. One in 21 is far
    // from the share at which an import is refused.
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

TEST(CsvImport, LinesCountFromTheFilesFirstLineAfterASepLine) {
  for (const bool crlf : {false, true}) {
    std::string csv = "sep=,\n" + WithRowAtLine8("2000-06-03,1,2,x,4,5,6");
    std::string quote = Lines({"sep=,", "date,n1,n2", "2000-01-01,1,2", "\"2000-01-08,3,4"});
    if (crlf) {
      for (std::string* text : {&csv, &quote}) {
        std::string withCr;
        // Turns each LF into CR LF. The pair has to count as one line end, or the expected line
        // numbers would double.
        for (const char c : *text) withCr += c == '\n' ? std::string("\r\n") : std::string(1, c);
        *text = withCr;
      }
    }
    EXPECT_EQ(Skipped(ImportCsv(csv, Options())), "line 9: \"x\" is not a number") << crlf;
    // A quote left open swallows the rest of the file, so the line where it opens is the useful
    // one to name.
    EXPECT_EQ(Problem(ImportCsv(quote, Options())),
              "line 4: a quoted field opens here and is never closed")
        << crlf;
  }
}

TEST(CsvImport, ADateOrANumberListOutOfTheColumnsShapeIsNamed) {
  std::string dayFirst = "Datum;Zahlen\n";
  for (int day = 10; day <= 28; ++day) {
    dayFirst += std::to_string(day) + ".01.2000;" + std::to_string(day - 9) + " 20 30\n";
  }
  // This date speaks for the month first, but one against sixteen does not make the column mixed.
  // It is read by the column's order, where 13 is no month, and the line is skipped.
  dayFirst += "01.13.2000;1 2 3\n";
  dayFirst += "29.01.2000;1 2\n";
  const CsvImport import = ImportCsv(dayFirst, Options());
  ASSERT_EQ(Problem(import), "");
  // The columns' shape sets what is expected: three numbers in the one field, taken from the many
  // rows that have them. Two bad rows of 21 stay just below one in ten.
  EXPECT_EQ(Skipped(import),
            "line 21: \"01.13.2000\" is not a day-first date; line 22: 2 numbers, 3 expected");
}

TEST(CsvImport, RefusesWhatItCannotTellOrHoldAndNamesTheOptionThatSettlesIt) {
  struct Case {
    const char* name;
    std::string csv;
    CsvImportOptions options;
    std::string message;
    std::string option;
  };
  CsvImportOptions yearFirstSystem = Options();
  // Year first says nothing about day and month, so with this system order a column that tells
  // nothing itself leaves the import without an answer.
  yearFirstSystem.systemOrder = tk::DateOrder::YearMonthDay;
  CsvImportOptions dateColumn9 = Options();
  dateColumn9.dateColumn = 9;
  CsvImportOptions numbers2to9 = Options();
  numbers2to9.numbers = CsvNumberColumns{2, 9};
  CsvImportOptions picksAndNumbers = Options();
  picksAndNumbers.picks = 4;
  // Four picks against columns 2 to 3, which are two: neither option is preferred, the import
  // reports the conflict.
  picksAndNumbers.numbers = CsvNumberColumns{2, 3};
  CsvImportOptions picks5 = Options();
  picks5.picks = 5;
  std::string twelve = "date";
  for (int i = 1; i <= 12; ++i) twelve += ",n" + std::to_string(i);
  twelve += "\n2000-01-01,1,2,3,4,5,6,7,8,9,10,11,12\n2000-01-08,2,3,4,5,6,7,8,9,10,11,12,13\n";
  std::string threeBad = test::HistoryCsv(test::MakeHistory(17, 3, 30));
  threeBad += "2001-01-01,1,1,2\n2001-01-08,5,6\n2001-01-15,x,1,2\n";
  // The UTF-16 texts are built with their lengths, 10 and 14 bytes, because a plain literal would
  // end at its first zero byte. The "1" stands in a literal of its own, as "\01" would be read as
  // one octal escape. An empty option marks problems that no setting can settle, such as a game
  // with more than 10 numbers.
  const std::vector<Case> cases = {
      {"empty", "", Options(), "the file is empty", ""},
      {"UTF-16 with a byte-order mark",
       std::string("\xFF\xFE"
                   "d\0a\0t\0e\0",
                   10),
       Options(), "saved as UTF-16; save it as UTF-8 (or Windows-1252) CSV", ""},
      {"UTF-16 without one",
       std::string("\0d\0a\0t\0e\0,\0n\0"
                   "1",
                   14),
       Options(), "saved as UTF-16; save it as UTF-8 (or Windows-1252) CSV", ""},
      {"blank lines only", "\xEF\xBB\xBF\r\n  \n,,,\n", Options(),
       "the file holds only blank lines", ""},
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
       "this game draws 12 numbers from 1 to 13; Numira holds at most 10 numbers from 1 to 60", ""},
      {"numbers above 60", test::HistoryCsv(test::MakeHistory(40, 5, 69)), Options(),
       "this game draws 5 numbers from 1 to 69; Numira holds at most 10 numbers from 1 to 60", ""},
      {"more than one row in ten bad", threeBad, Options(),
       "3 of 20 rows are bad, more than one in ten; line 19: 1 appears twice; line 20: number 3 "
       "is missing; line 21: \"x\" is not a number",
       ""},
      {"no good row", Lines({"date,n1,n2", "2000-01-01,1,1", "2000-01-08,2,2"}), Options(),
       "column 2 and column 3 could both be the main numbers", "--numbers FIRST-LAST"},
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
    // The lines below reach into the problem, so the test has to stop here if there is none.
    ASSERT_TRUE(import.problem) << c.name;
    EXPECT_EQ(import.problem->message, c.message) << c.name;
    EXPECT_EQ(import.problem->option, c.option) << c.name;
    // The setting a form asks for is the one the option names.
    EXPECT_EQ(import.problem->settles, CsvSettingOf(c.option)) << c.name;
  }
}

TEST(CsvImport, EachOptionNamesItsSetting) {
  // The option is told by its whole first word: what follows, such as K or FIRST-LAST, does not
  // matter, but "--picksy" must not pass for "--picks". No option means no setting.
  const std::vector<std::pair<std::string, CsvSetting>> cases = {
      {"--picks K", CsvSetting::Picks},
      {"--highest N", CsvSetting::Highest},
      {"--numbers FIRST-LAST", CsvSetting::Numbers},
      {"--date-column C", CsvSetting::DateColumn},
      {"--date-order dmy|mdy", CsvSetting::DateOrder},
      {"--all", CsvSetting::KeepAll},
      {"", CsvSetting::None},
      {"--picksy", CsvSetting::None},
  };
  for (const auto& [option, setting] : cases) EXPECT_EQ(CsvSettingOf(option), setting) << option;
}

TEST(CsvImport, SortsByDateKeepsTheFileOrderOfEqualDatesAndDropsRepeats) {
  const CsvImport import =
      ImportCsv(Lines({"date,n1,n2,n3", "2000-01-15,3,1,2", "2000-01-08,6,5,4", "2000-01-08,7,8,9",
                       "2000-01-01,1,2,3", "2000-01-08,4,5,6", "2000-01-15,1,2,3"}),
                Options());
  ASSERT_EQ(Problem(import), "");
  EXPECT_EQ(Draws(import), (std::vector<std::string>{"2000-01-01 1 2 3", "2000-01-08 4 5 6",
                                                     "2000-01-08 7 8 9", "2000-01-15 1 2 3"}));
  // Repeats are found after the numbers are sorted: 3,1,2 equals 1,2,3 on 15 January, and 6,5,4
  // equals 4,5,6 on 8 January. Six draws were read and four are left, the count of draws read
  // being taken before the repeats go.
  EXPECT_EQ(import.repeatsDropped, 2);
  EXPECT_EQ(import.drawsRead, 6);
}

TEST(CsvImport, KeepsTheLatest1000DrawsOfALongerHistory) {
  const std::vector<test::HistoryDraw> history = test::MakeHistory(1200, 6, 49);
  const CsvImport import = ImportCsv(test::HistoryCsv(history), Options());
  ASSERT_EQ(Problem(import), "");
  ASSERT_EQ(import.draws.size(), 1000u);
  // The cap removes from the old end: of 1200 draws the first 200 go, so history[200] is now the
  // earliest.
  EXPECT_EQ(import.draws.front().date, history[200].date);
  EXPECT_EQ(import.draws.back().date, history.back().date);
  // Keeps the count before the cap, which the report needs for its "1,000 of 1,200".
  EXPECT_EQ(import.drawsBeforeCap, 1200);
  EXPECT_NE(ImportReport(import).find("kept the latest 1,000 of 1,200 draws, from 2003-11-01\n"),
            std::string::npos)
      << ImportReport(import);
}

// A history as an operator's download heads it: no export of the program's own.
std::string Download(const std::vector<test::HistoryDraw>& draws) {
  const std::string csv = test::HistoryCsv(draws);
  // Cuts off the leading "date" and puts "Draw date" in its place, while the number columns keep
  // their names. The changed heading matters because an export of the program's own keeps its
  // draws across a change of rules, and the tests below need them cut.
  return "Draw date" + csv.substr(4);
}

TEST(CsvImport, KeepsOnlyTheDrawsSinceTheGameChangedItsRules) {
  const std::vector<test::HistoryDraw> history = test::MakeHistory(450, 6, 49, 300, 59);
  size_t change = 300;
  // From draw 300 on the numbers may go up to 59, but the first such draws can still lie within
  // 49. The import can see the change no earlier than the first number above 49, so the test looks
  // for that draw and not for 300.
  while (*std::max_element(history[change].numbers.begin(), history[change].numbers.end()) <= 49) {
    ++change;
  }
  const std::string since = std::to_string(450 - change);
  const std::string date = tk::formatDate(history[change].date, "YYYY-MM-DD");

  const CsvImport changed = ImportCsv(Download(history), Options());
  ASSERT_EQ(Problem(changed), "");
  // The draw that shows the change is itself kept, hence 450 - change and not one fewer.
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
  all.keepAll = true;
  const CsvImport every = ImportCsv(Download(history), all);
  // With --all the change is still reported; only its effect on the draws is gone.
  EXPECT_EQ(every.draws.size(), 450u);
  EXPECT_NE(ImportReport(every).find("; kept every draw (--all)\n"), std::string::npos);

  // With fewer than 200 draws before it, a rise is no change of rules.
  const CsvImport early = ImportCsv(Download(test::MakeHistory(300, 6, 49, 150, 59)), Options());
  EXPECT_EQ(early.draws.size(), 300u);
  EXPECT_FALSE(early.gameChange);
  EXPECT_EQ(early.highestNumber, 59);
}

TEST(CsvImport, ALoneNumberAboveAllOthersIsATypingErrorWhereverItStands) {
  // Builds the message an import should give. The 49 is fixed, since the histories here have 49 as
  // their highest number apart from the odd one out.
  const auto lone = [](int line, int number) {
    const std::string n = std::to_string(number);
    return "line " + std::to_string(line) + ": " + n +
           " is above every other number (49) and does not recur; --highest " + n + " keeps it";
  };
  // The first, the last and some places between: a lone number in the last draw could be taken for
  // the start of new rules, and one in the first draw for the end of old ones.
  for (const size_t at : {0u, 20u, 150u, 250u, 299u}) {
    std::vector<test::HistoryDraw> history = test::MakeHistory(300, 6, 49);
    // The history stops at 49, so 55 cannot make a number appear twice and the draw is odd in one
    // way only.
    history[at].numbers[2] = 55;
    const CsvImport import = ImportCsv(Download(history), Options());
    ASSERT_EQ(Problem(import), "") << at;
    EXPECT_EQ(Skipped(import), lone(static_cast<int>(at) + 2, 55)) << at;
    EXPECT_EQ(import.highestNumber, 49) << at;
    EXPECT_EQ(import.draws.size(), 299u) << at;
  }

  // Two close together: each stands alone once the other is out.
  std::vector<test::HistoryDraw> two = test::MakeHistory(300, 6, 49);
  two[100].numbers[0] = 57;
  two[103].numbers[0] = 55;
  // Both messages name 49 as the highest other number. While 57 was still counted, 55 was not
  // above all others, so the search has to go on after the first find.
  EXPECT_EQ(Skipped(ImportCsv(Download(two), Options())), lone(102, 57) + "; " + lone(105, 55));

  // The game change is found in the history without it (6/49 became 6/59 at draw 300).
  std::vector<test::HistoryDraw> changed = test::MakeHistory(450, 6, 49, 300, 59);
  changed[100].numbers[0] = 52;
  size_t change = 300;
  while (*std::max_element(changed[change].numbers.begin(), changed[change].numbers.end()) <= 49) {
    ++change;
  }
  const CsvImport import = ImportCsv(Download(changed), Options());
  ASSERT_EQ(Problem(import), "");
  EXPECT_EQ(Skipped(import), lone(102, 52));
  ASSERT_TRUE(import.gameChange);
  EXPECT_EQ(import.gameChange->date, changed[change].date);
  // If the 52 had stayed in, the old highest number would be 52 here and the change would be
  // looked for above that.
  EXPECT_EQ(import.gameChange->oldHighest, 49);

  // Too short a history to expect the numbers between 49 and 55: kept.
  std::vector<test::HistoryDraw> few = test::MakeHistory(60, 6, 49);
  few[10].numbers[0] = 55;
  EXPECT_EQ(Skipped(ImportCsv(Download(few), Options())), "");

  CsvImportOptions given = Options();
  // A given highest number replaces the search for lone ones: 57 and 55 both lie within it, so the
  // history that lost two draws above now keeps all 300.
  given.highest = 57;
  const CsvImport kept = ImportCsv(Download(two), given);
  EXPECT_EQ(Skipped(kept), "");
  EXPECT_EQ(kept.draws.size(), 300u);
  EXPECT_EQ(kept.highestNumber, 57);
}

TEST(CsvImport, TheProgramsOwnExportComesBackWhole) {
  // A database whose game changed from 49 to 59 numbers, and a lone high number in it.
  std::vector<test::HistoryDraw> history = test::MakeHistory(400, 6, 49, 250, 59);
  // In a download this draw would be skipped as a typing error. In an export it has already been
  // accepted once, so it must return.
  history[100].numbers[0] = 55;
  LotteryDatabase db;
  db.picksPerDraw = 6;
  db.highestNumber = 59;
  db.recordCount = static_cast<int16_t>(history.size());
  for (size_t i = 0; i < history.size(); ++i) {
    // The dates are stored with the month first, which matches the order given to FormatCsvFile
    // below; records and numbers shift from 0 to 1 on the way.
    db.records[i + 1].drawDate = tk::formatDate(history[i].date, "MM-DD-YYYY");
    for (size_t p = 0; p < 6; ++p) {
      db.records[i + 1].numbers[p + 1] = static_cast<int16_t>(history[i].numbers[p]);
    }
  }
  const CsvExport csv = FormatCsvFile(db, tk::DateOrder::MonthDayYear);
  ASSERT_EQ(csv.problem, "");
  const CsvImport import = ImportCsv(csv.text, Options());
  ASSERT_EQ(Problem(import), "");
  EXPECT_EQ(import.draws.size(), history.size());
  EXPECT_EQ(Skipped(import), "");
  EXPECT_EQ(import.highestNumber, 59);
  // The change is found here too, but it does not cut the draws, because the header is the one the
  // export writes.
  ASSERT_TRUE(import.gameChange);
  EXPECT_NE(ImportReport(import).find("kept every draw (the program's own export)"),
            std::string::npos);
  // The same rows under an operator's header: only the draws since the change.
  const CsvImport download = ImportCsv("Draw date" + csv.text.substr(4), Options());
  // The new rules start at draw 250 of 400, so about 150 draws are left. The bound leaves a
  // margin, as the exact draw that shows the change is not computed here.
  EXPECT_LT(download.draws.size(), 160u);
}

TEST(CsvImport, NamesTheMissingAndRepeatedDrawNumbers) {
  const CsvImport import =
      ImportCsv(Lines({"Draw,Date,N1,N2,N3", "3070,2000-01-01,1,2,3", "3071,2000-01-08,4,5,6",
                       "3072,2000-01-15,7,8,9", "3072,2000-01-22,1,5,9", "3073,2000-01-29,2,5,8",
                       "3074,2000-02-05,3,5,7", "3077,2000-02-26,4,5,9", "3079,2000-03-11,1,4,7"}),
                Options());
  ASSERT_EQ(Problem(import), "");
  // The layout counts columns from 0 and uses -1 for none, unlike the report and the options,
  // which count from 1.
  EXPECT_EQ(import.layout.drawNumberColumn, 0);
  const std::string report = ImportReport(import);
  // The numbers jump from 3074 to 3077 and from 3077 to 3079. A gap of two is written as a range
  // and a gap of one as a single number.
  EXPECT_NE(report.find("\ndraws 3075\xE2\x80\x93"
                        "3076 and 3078 missing\n"),
            std::string::npos)
      << report;
  // The two draws numbered 3072 differ in date and numbers, so neither is a repeat to drop; the
  // shared number is just reported.
  EXPECT_NE(report.find("\ndraw number 3072 is held by two draws\n"), std::string::npos) << report;
}

TEST(CsvImport, StoresDatesInTheProgramsPatternAndNumbersAscending) {
  CsvImportOptions options = Options();
  options.datePattern = "DD-MM-YYYY";
  const CsvImport import =
      ImportCsv(Lines({"date,n1,n2,n3", "2000-01-31,30,1,2", "2000-02-07,4,6,5"}), options);
  auto db = std::make_unique<LotteryDatabase>();
  // Stands for a record of a longer database loaded before. StoreImport writes two records here
  // and has to clear the ones behind them, or old draws would linger.
  db->records[5].drawDate = "left over";
  StoreImport(import, *db);
  // The first line holds the count of draws, the picks, the highest number and the title. With no
  // --highest the greatest number read, 30, is taken. The seven unused places of a record are
  // written as 0.
  EXPECT_EQ(FormatLotFile(*db),
            "2,3,30,\"draws\"\r\n"
            "\"\",\"31-01-2000\",1,2,30,0,0,0,0,0,0,0\r\n"
            "\"\",\"07-02-2000\",4,5,6,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(db->records[5].drawDate, "");

  // The title as the .LOT file holds it, and as the report shows it.
  options.title = "Lotto \"6 aus 49\"\n\x81";
  const CsvImport titled = ImportCsv(Lines({"date,n1", "2000-01-31,3"}), options);
  // A double quote would end the title's field in the file, so it becomes an apostrophe, and the
  // line end becomes a blank. The byte 0x81 stays as it is in the title and appears in the report
  // as the UTF-8 letter ü.
  EXPECT_EQ(titled.title, "Lotto '6 aus 49' \x81");
  EXPECT_NE(ImportReport(titled).find(", title \"Lotto '6 aus 49' \xC3\xBC\"\n"), std::string::npos)
      << ImportReport(titled);
}

TEST(CsvImport, AnExportImportsBackToTheSameRecordsAndPicks) {
  // One pick, a usual six, and the ten that are the most a record holds.
  for (const int picks : {1, 6, 10}) {
    CsvImportOptions options = Options();
    options.datePattern = "MM-DD-YYYY";
    const CsvImport first = ImportCsv(test::HistoryCsv(test::MakeHistory(300, picks, 49)), options);
    auto db = std::make_unique<LotteryDatabase>();
    StoreImport(first, *db);
    // The order given here has to match the pattern set above, MM-DD-YYYY, in which StoreImport
    // wrote the dates.
    const CsvExport csv = FormatCsvFile(*db, tk::DateOrder::MonthDayYear);
    ASSERT_EQ(csv.problem, "");
    auto again = std::make_unique<LotteryDatabase>();
    StoreImport(ImportCsv(csv.text, options), *again);
    // Comparing the two .LOT texts covers count, picks, highest number, title, dates and numbers
    // in one step.
    EXPECT_EQ(FormatLotFile(*again), FormatLotFile(*db)) << picks << " picks";
  }
}

TEST(CsvImport, TheExportsColumnNamesAreTakenAtTheirWord) {
  // Without the names, n1 never changes and n2 rises by one like draw numbers.
  std::string csv = "date,n1,n2\n";
  // n1 is 1 on all ten rows and n2 runs from 2 to 11, so the values look like a fixed code and a
  // draw number. The names n1 and n2 from the export have to outweigh that.
  for (int k = 1; k <= 10; ++k) {
    csv += "2000-01-" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ",1," +
           std::to_string(k + 1) + "\n";
  }
  const CsvImport import = ImportCsv(csv, Options());
  ASSERT_EQ(Problem(import), "");
  EXPECT_EQ(import.picksPerDraw, 2);
  // No column was taken for draw numbers, so n2 has not been lost to that role.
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
            "draw 4 missing\n"
            "kept 9 draws of 3 numbers from 1 to 49, 2000-01-01 to 2000-03-11, title \"draws\"\n"
            "line 4: 50 is above the highest number 49\n");
}

TEST(CsvImport, TheShortReportFitsAMessageBox) {
  // A long history with every kind of note and many skipped lines.
  std::vector<test::HistoryDraw> history = test::MakeHistory(1500, 6, 49, 300, 59);
  // The names are long on purpose, so that the line on the columns wraps several times and the
  // limit on lines is put to the test.
  std::string csv = "Draw number of the game,Date of the draw,";
  for (int i = 1; i <= 6; ++i) csv += "Main number " + std::to_string(i) + ",";
  csv += "Bonus ball number,Additional number,Jackpot in pounds sterling,Winners of the jackpot\n";
  for (size_t i = 0; i < history.size(); ++i) {
    // Leaves out 15 draws, the numbers 8, 108 and so on up to 1408, which gives the report gaps to
    // list.
    if (i % 100 == 7) continue;
    csv += std::to_string(i + 1) + "," + tk::formatDate(history[i].date, "YYYY-MM-DD");
    // Every 50th draw holds a number the program cannot: its line wraps in the box.
    for (const int n : history[i].numbers) csv += "," + std::to_string(i % 50 == 3 ? 75 : n);
    csv += ",1,2,1000000,0\n";
  }
  const CsvImport import = ImportCsv(csv, Options());
  ASSERT_EQ(Problem(import), "");
  // Makes sure the input is as bad as intended: i % 50 == 3 gives 30 such rows. With only a few
  // skipped lines the summary could list them all, and the checks below would prove nothing.
  ASSERT_GT(import.skipped.size(), 20u);
  const std::string summary = ImportSummary(import);
  // Measured after wrapping at 64, since a long sentence takes several lines in the box.
  EXPECT_LE(tk::layoutText(summary, 64, true).size(), 18u) << summary;
  EXPECT_NE(summary.find("more lines skipped (numira import lists them)"), std::string::npos)
      << summary;
  // Shortening must not remove the reasons altogether: at least one skipped line still says what
  // was wrong with it.
  EXPECT_NE(summary.find("75 is above 60, the highest number the program holds"), std::string::npos)
      << summary;
}

}  // namespace
}  // namespace numira
