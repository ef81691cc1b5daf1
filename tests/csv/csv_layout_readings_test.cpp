// The layouts of operators' downloads that an import must read right or stop on: each case is a
// small file of the layout and what the import makes of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "csv/csv_header_words.h"
#include "csv/csv_import.h"
#include "csv/csv_report.h"
#include "support/draw_history.h"

namespace numira {
namespace {

CsvImportOptions Options() {
  CsvImportOptions o;
  o.fileTitle = "draws";
  o.systemOrder = tk::DateOrder::MonthDayYear;
  o.datePattern = "YYYY-MM-DD";
  return o;
}

// count weekly draws of picks numbers from 1 to highest, the first `sorted` of them sorted, each
// as the row that format gives (the date, the numbers, the draw's index).
std::string Rows(int count, int picks, int highest, int sorted,
                 const std::function<std::string(int32_t, const std::vector<int>&, int)>& format) {
  std::string csv;
  const auto history = test::MakeHistory(count, picks, highest);
  for (int i = 0; i < count; ++i) {
    std::vector<int> numbers = history[static_cast<size_t>(i)].numbers;
    std::sort(numbers.begin(), numbers.begin() + sorted);
    csv += format(history[static_cast<size_t>(i)].date, numbers, i) + "\n";
  }
  return csv;
}

std::string Joined(const std::vector<int>& numbers, const char* delimiter, size_t from = 0,
                   size_t to = 99) {
  std::string text;
  for (size_t i = from; i < std::min(to, numbers.size()); ++i) {
    text += (i > from ? delimiter : "") + std::to_string(numbers[i]);
  }
  return text;
}

std::string Iso(int32_t date) {
  return tk::formatDate(date, "YYYY-MM-DD");
}

std::string TwoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

// "31/01/2000"
std::string DayFirst(int32_t date) {
  const tk::CivilDate c = tk::civilFromSerial(date);
  return TwoDigits(c.day) + "/" + TwoDigits(c.month) + "/" + std::to_string(c.year);
}

// "2000.01.31."
std::string HungarianDate(int32_t date) {
  const tk::CivilDate c = tk::civilFromSerial(date);
  return std::to_string(c.year) + "." + TwoDigits(c.month) + "." + TwoDigits(c.day) + ".";
}

// The report's line that names the columns, or the problem.
std::string Reading(const CsvImport& import) {
  const std::string report = ImportReport(import);
  if (import.problem) return report.substr(0, report.size() - 1);
  const size_t start = report.find('\n') + 1;
  return report.substr(start, report.find('\n', start) - start);
}

std::string FirstDraw(const CsvImport& import) {
  if (import.draws.empty()) return "";
  std::string text = Iso(import.draws[0].date);
  for (int p = 0; p < import.picksPerDraw; ++p) {
    text += " " + std::to_string(import.draws[0].numbers[static_cast<size_t>(p)]);
  }
  return text;
}

constexpr const char* kDash = "\xE2\x80\x93";

TEST(CsvLayoutReadings, OperatorsLayoutsReadRightOrStop) {
  struct Case {
    const char* name;
    std::string csv;
    std::string reading;  // the layout line, or the problem
    std::string firstDraw = "";
  };
  // Australian: six main numbers and two supplementaries from the same barrel, all distinct.
  const auto australian = [](bool sortedMains) {
    return "\"Date\",\"#1\",\"#2\",\"#3\",\"#4\",\"#5\",\"#6\",\"S1\",\"S2\"\n" +
           Rows(30, 8, 45, sortedMains ? 6 : 0, [](int32_t date, const std::vector<int>& n, int) {
             return "\"" + DayFirst(date) + "\"," + Joined(n, ",");
           });
  };
  const std::string sixPlusTwo =
      Rows(30, 8, 45, 6, [](int32_t date, const std::vector<int>& n, int) {
        return Iso(date) + "," + Joined(n, ",");
      });
  // Draw ids of a year and a number, across a new year.
  std::string french =
      "annee_numero_de_tirage;date_de_tirage;date_de_forclusion;boule_1;boule_2;boule_3;boule_4;"
      "boule_5;etoile_1;etoile_2\n";
  {
    int32_t date = tk::daySerial(2017, 11, 3);
    int id = 2017088;
    for (int i = 0; i < 24; ++i, date += 7) {
      if (tk::civilFromSerial(date).year == 2018 && id < 2018000) id = 2018001;
      const auto draw = test::MakeHistory(i + 1, 5, 50).back().numbers;
      french += std::to_string(id++) + ";" + DayFirst(date) + ";" + DayFirst(date + 60) + ";" +
                Joined(draw, ";") + ";" + std::to_string(i * 5 % 12 + 1) + ";" +
                std::to_string(i * 7 % 11 + 1) + "\n";
    }
  }
  const std::string keno = "year;week;weekday;date;" + [] {
    std::string names;
    for (int i = 1; i <= 20; ++i) names += (i > 1 ? ";" : "") + std::to_string(i);
    return names;
  }() + "\n" + Rows(40, 20, 80, 20, [](int32_t date, const std::vector<int>& n, int i) {
                             const int32_t day = date - 6 * i;  // daily draws
                             const tk::CivilDate civil = tk::civilFromSerial(day);
                             return std::to_string(civil.year) + ";" + std::to_string(i / 7 + 1) +
                                    ";" + std::to_string(i % 7 + 1) + ";" + HungarianDate(day) +
                                    ";" + Joined(n, ";");
                           });
  const std::vector<Case> cases = {
      {"Australian, sorted main numbers", australian(true),
       std::string("dates: column 1 'Date', day first; numbers: columns 2") + kDash +
           "7; ignored: column 8 'S1', column 9 'S2'"},
      {"Australian, main numbers in drawn order", australian(false),
       std::string("dates: column 1 'Date', day first; numbers: columns 2") + kDash +
           "7; ignored: column 8 'S1', column 9 'S2'"},
      {"no header: the order of sorted draws ends where the bonus starts", sixPlusTwo,
       std::string("dates: column 1, year first; numbers: columns 2") + kDash +
           "7; ignored: column 8, column 9"},
      {"a date in three columns, month, day and year",
       "Month,Day,Year,N1,N2,N3,N4,N5\n" + Rows(12, 5, 39, 5,
                                                [](int32_t date, const std::vector<int>& n, int) {
                                                  const tk::CivilDate c = tk::civilFromSerial(date);
                                                  return std::to_string(c.month) + "," +
                                                         std::to_string(c.day) + "," +
                                                         std::to_string(c.year) + "," +
                                                         Joined(n, ",");
                                                }),
       std::string("dates: column 1 'Month', column 2 'Day' and column 3 'Year' (month, day and "
                   "year); numbers: columns 4") +
           kDash + "8",
       [] {
         std::vector<int> n = test::MakeHistory(1, 5, 39)[0].numbers;
         std::sort(n.begin(), n.end());
         return "2000-01-01 " + Joined(n, " ");
       }()},
      {"a date in three columns, DD, MMM, YYYY, no header",
       Rows(12, 6, 49, 6,
            [](int32_t date, const std::vector<int>& n, int) {
              return TwoDigits(tk::civilFromSerial(date).day) + "," +
                     std::string("JanFebMarAprMayJunJulAugSepOctNovDec")
                         .substr(static_cast<size_t>(tk::civilFromSerial(date).month - 1) * 3, 3) +
                     "," + std::to_string(tk::civilFromSerial(date).year) + "," + Joined(n, ",");
            }),
       std::string("dates: column 1, column 2 and column 3 (day, month and year); numbers: "
                   "columns 4") +
           kDash + "9"},
      {"French: the draw date beside the claim deadline, ids of a year and a number", french,
       std::string("dates: column 2 'date_de_tirage', day first; numbers: columns 4") + kDash +
           "8; draw numbers: column 1 'annee_numero_de_tirage'; ignored: column 3 "
           "'date_de_forclusion', column 9 'etoile_1', column 10 'etoile_2'"},
      {"Keno: 20 numbers from 1 to 80 after year, week and weekday", keno,
       "this game draws 20 numbers from 1 to 80; Numira holds at most 10 numbers from 1 to 60"},
      {"Hungarian: year and week columns, dates ending in a dot",
       "\xC3\x89v;H\xC3\xA9t;H\xC3\xBAz\xC3\xA1sd\xC3\xA1tum;1;2;3;4;5;6\n" +
           Rows(12, 6, 45, 6,
                [](int32_t date, const std::vector<int>& n, int i) {
                  return std::to_string(tk::civilFromSerial(date).year) + ";" +
                         std::to_string(i + 1) + ";" + HungarianDate(date) + ";" + Joined(n, ";");
                }),
       std::string("dates: column 3 'H\xC3\xBAz\xC3\xA1sd\xC3\xA1tum', year first; numbers: "
                   "columns 4") +
           kDash + "9; ignored: column 1 '\xC3\x89v', column 2 'H\xC3\xA9t'"},
      {"five numbers from 1 to 90",
       "Ev;Het;Datum;1;2;3;4;5\n" + Rows(30, 5, 90, 5,
                                         [](int32_t date, const std::vector<int>& n, int i) {
                                           return std::to_string(tk::civilFromSerial(date).year) +
                                                  ";" + std::to_string(i + 1) + ";" +
                                                  HungarianDate(date) + ";" + Joined(n, ";");
                                         }),
       "this game draws 5 numbers from 1 to 90; Numira holds at most 10 numbers from 1 to 60"},
      {"two numbered sets and no word for either",
       "Date,N1,N2,N3,M1,M2,M3\n" + Rows(12, 6, 40, 3,
                                         [](int32_t date, const std::vector<int>& n, int) {
                                           std::vector<int> second(n.begin() + 3, n.end());
                                           std::sort(second.begin(), second.end());
                                           return Iso(date) + "," + Joined(n, ",", 0, 3) + "," +
                                                  Joined(second, ",");
                                         }),
       std::string("columns 2") + kDash + "4 and columns 5" + kDash +
           "7 could both be the main numbers; say which with --numbers FIRST-LAST"},
  };
  for (const Case& c : cases) {
    const CsvImport import = ImportCsv(c.csv, Options());
    EXPECT_EQ(Reading(import), c.reading) << c.name;
    if (!c.firstDraw.empty()) EXPECT_EQ(FirstDraw(import), c.firstDraw) << c.name;
    if (!import.problem) EXPECT_TRUE(import.missingDrawNumbers.empty()) << c.name;
  }
}

TEST(CsvLayoutReadings, WhatOnlyTheRunsWidthDecidedIsNamedAsAssumed) {
  // No header and draws in drawn order: nothing tells a bonus among the seven columns.
  const std::string csv = Rows(12, 7, 49, 0, [](int32_t date, const std::vector<int>& n, int) {
    return Iso(date) + "," + Joined(n, ",");
  });
  const CsvImport import = ImportCsv(csv, Options());
  ASSERT_FALSE(import.problem) << import.problem->message;
  EXPECT_EQ(import.picksPerDraw, 7);
  EXPECT_NE(ImportReport(import).find(std::string("assumed: columns 2") + kDash +
                                      "8 taken for the main numbers: no header names them"),
            std::string::npos)
      << ImportReport(import);
  // Sorted draws tell it: no assumption.
  const std::string sorted = Rows(12, 7, 49, 7, [](int32_t date, const std::vector<int>& n, int) {
    return Iso(date) + "," + Joined(n, ",");
  });
  EXPECT_TRUE(ImportCsv(sorted, Options()).layout.assumptions.empty());
}

TEST(CsvLayoutReadings, AGameBeyondTheProgramIsNamedWhateverPicksSays) {
  std::string keno = "Date";
  for (int i = 1; i <= 20; ++i) keno += ",N" + std::to_string(i);
  keno += "\n" + Rows(12, 20, 80, 20, [](int32_t date, const std::vector<int>& n, int) {
            return Iso(date) + "," + Joined(n, ",");
          });
  CsvImportOptions picks10 = Options();
  picks10.picks = 10;
  const CsvImport import = ImportCsv(keno, picks10);
  ASSERT_TRUE(import.problem);
  EXPECT_EQ(
      import.problem->message,
      "this game draws 20 numbers from 1 to 80; Numira holds at most 10 numbers from 1 to 60");
  EXPECT_EQ(import.problem->settles, CsvSetting::None);
}

TEST(CsvLayoutReadings, ARowOfTwoDrawsJoinedIsABadRow) {
  std::string csv = "Date,N1,N2,N3,N4,N5,N6\n" +
                    Rows(12, 6, 49, 6, [](int32_t date, const std::vector<int>& n, int i) {
                      std::string row = Iso(date) + "," + Joined(n, ",");
                      // The line break between the 5th and 6th draws is lost.
                      return i == 4 ? row + "," : row;
                    });
  const size_t joined = csv.find(",\n");
  csv.erase(joined + 1, 1);
  const CsvImport import = ImportCsv(csv, Options());
  ASSERT_FALSE(import.problem) << import.problem->message;
  ASSERT_EQ(import.skipped.size(), 1u);
  EXPECT_EQ(import.skipped[0].line, 6);
  EXPECT_EQ(import.skipped[0].reason, "14 fields where the table has 7 (two draws on one line?)");
  EXPECT_EQ(import.draws.size(), 10u);
}

// A row one field wider than the table (an older layout's extra number) is a bad row, but not
// two draws joined: the message must not send the player looking for a lost line break.
TEST(CsvLayoutReadings, ARowOneFieldTooWideIsABadRowNotTwoDraws) {
  std::string csv = "Date,N1,N2,N3,N4,N5,N6\n" +
                    Rows(12, 6, 49, 6, [](int32_t date, const std::vector<int>& n, int i) {
                      std::string row = Iso(date) + "," + Joined(n, ",");
                      return i == 3 ? row + ",17" : row;
                    });
  const CsvImport import = ImportCsv(csv, Options());
  ASSERT_FALSE(import.problem) << import.problem->message;
  ASSERT_EQ(import.skipped.size(), 1u);
  EXPECT_EQ(import.skipped[0].line, 5);
  EXPECT_EQ(import.skipped[0].reason, "8 fields where the table has 7");
}

TEST(CsvLayoutReadings, DrawNumbersThatRestartEachYearHaveGapsOnlyWithinAYear) {
  std::string csv = "Year,Draw,Date,N1,N2,N3,N4,N5,N6\n";
  int32_t date = tk::daySerial(2018, 10, 6);
  int number = 40;
  for (int i = 0; i < 30; ++i, date += 7) {
    const int year = tk::civilFromSerial(date).year;
    if (year == 2019 && number > 30) number = 1;
    if (year == 2019 && number == 5) ++number;  // draw 5 of 2019 is not in the file
    const auto draw = test::MakeHistory(i + 1, 6, 49).back().numbers;
    csv += std::to_string(year) + "," + std::to_string(number++) + "," + Iso(date) + "," +
           Joined(draw, ",") + "\n";
  }
  const CsvImport import = ImportCsv(csv, Options());
  ASSERT_FALSE(import.problem) << import.problem->message;
  ASSERT_EQ(import.layout.drawNumberColumn, 1);
  ASSERT_EQ(import.missingDrawNumbers.size(), 1u);
  EXPECT_EQ(import.missingDrawNumbers[0].first, 5);
  EXPECT_EQ(import.missingDrawNumbers[0].year, 2019);
  EXPECT_NE(ImportReport(import).find("draw 5 of 2019 missing"), std::string::npos);
}

TEST(CsvLayoutReadings, HeaderWordsTellWhatAColumnHolds) {
  const std::vector<std::pair<const char*, ColumnWord>> cases = {
      {"date_de_tirage", ColumnWord::DrawDate},
      {"date_de_forclusion", ColumnWord::OtherDate},
      {"Closing Date", ColumnWord::OtherDate},
      {"Verfallsdatum", ColumnWord::OtherDate},
      {"Draw Date", ColumnWord::DrawDate},
      {"Datum", ColumnWord::DrawDate},
      {"S1", ColumnWord::Bonus},
      {"S", ColumnWord::None},
      {"Supp 2", ColumnWord::Bonus},
      {"\xC3\x89toile 1", ColumnWord::Bonus},
      {"Zusatzzahl", ColumnWord::Bonus},
      {"Reintegro", ColumnWord::Bonus},
      {"Complementario", ColumnWord::Bonus},
      {"Mega Ball", ColumnWord::Bonus},
      {"Jolly", ColumnWord::Bonus},
      {"\xC3\x89v", ColumnWord::Year},
      {"ISO week", ColumnWord::Week},
      {"Weekday", ColumnWord::Weekday},
      {"Day", ColumnWord::Day},
      {"Ball 1", ColumnWord::None},
  };
  for (const auto& [name, word] : cases) EXPECT_EQ(WordOf(name), word) << name;
  EXPECT_EQ(SplitIndexedName("#3").stem, "#");
  EXPECT_EQ(SplitIndexedName("boule_2").stem, "boule");
  EXPECT_EQ(SplitIndexedName("boule_2").index, 2);
}

}  // namespace
}  // namespace numira
