/*
 * Checks how text typed on the import's controls becomes import options and back, and what is
 * displayed about an import's columns, draws and counts. The conversion tests fill an
 * ImportChoices, call OptionsFromChoices and, where many cases are compared, flatten the result to
 * one string with Described. The display tests send a small CSV text through Imported, which runs
 * ImportCsv, and hand the result to ColumnLines, StoredDrawLines or CountsLine. No form is opened
 * and the CSV text is held in memory.
 */
#include "csv/import_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numira {
namespace {

// An unset option prints as "-", and a bar follows only when there is a problem, so an expected
// text without a bar also requires that none was reported. Title, date order and keepAll are left
// out of the text; the round trip below checks those.
std::string Described(const ChosenOptions& c) {
  const CsvImportOptions& o = c.options;
  const auto number = [](const std::optional<int>& v) { return v ? std::to_string(*v) : "-"; };
  std::string text =
      "picks " + number(o.picks) + " highest " + number(o.highest) + " numbers " +
      (o.numbers ? std::to_string(o.numbers->first) + "-" + std::to_string(o.numbers->last) : "-") +
      " date column " + number(o.dateColumn);
  if (c.problem) text += " | " + c.problem->message + " | " + c.problem->option;
  return text;
}

TEST(ImportChoices, TheBoxesReadAsTheCommandLineOptionsAndABoxThatDoesNotIsNamed) {
  struct Case {
    ImportChoices choices;
    std::string expected;
    // Cases whose boxes all read leave this at None, which also requires that no control is named
    // for them.
    ImportOption option = ImportOption::None;
  };
  const std::vector<Case> cases = {
      {{}, "picks - highest - numbers - date column -"},
      {{.picks = " 6 ", .highest = "49", .numbers = "3-8", .dateColumn = "2"},
       "picks 6 highest 49 numbers 3-8 date column 2"},
      {{.numbers = "4"}, "picks - highest - numbers 4-4 date column -"},
      // Out of range is the import's to refuse, as it refuses the command line's.
      {{.picks = "0"}, "picks 0 highest - numbers - date column -"},
      {{.picks = "6x"},
       "picks - highest - numbers - date column - | --picks: 6x is not a whole number | --picks K",
       ImportOption::Picks},
      {{.highest = "9999999"},
       "picks - highest - numbers - date column - | --highest: 9999999 is not a whole number | "
       "--highest N",
       ImportOption::Highest},
      {{.numbers = "3-"},
       "picks - highest - numbers - date column - | --numbers: 3- is not FIRST-LAST (such as 3-8) "
       "or one column | --numbers FIRST-LAST",
       ImportOption::Numbers},
      {{.numbers = "8-3"},
       "picks - highest - numbers - date column - | --numbers: 8-3 needs 1 <= FIRST <= LAST | "
       "--numbers FIRST-LAST",
       ImportOption::Numbers},
      // The first box that does not read is the one named; the others still count.
      {{.picks = "5", .numbers = "-", .dateColumn = "x"},
       "picks 5 highest - numbers - date column - | --numbers: - is not FIRST-LAST (such as 3-8) "
       "or one column | --numbers FIRST-LAST",
       ImportOption::Numbers},
  };
  for (const Case& c : cases) {
    // The first case shows that default options with empty boxes leave all four settings unset, so
    // a number in any other case's text comes from its boxes.
    const ChosenOptions chosen = OptionsFromChoices(c.choices, CsvImportOptions{});
    EXPECT_EQ(Described(chosen), c.expected) << c.expected;
    EXPECT_EQ(chosen.option, c.option) << c.expected;
  }
}

TEST(ImportChoices, TheControlsStartFromTheOptionsAndGiveThemBack) {
  CsvImportOptions given;
  // Only fileTitle is set, not title. The title control still starts as "draws", and on the way
  // back that text lands in options.title, so the round trip fills the title in.
  given.fileTitle = "draws";
  given.picks = 6;
  given.numbers = CsvNumberColumns{3, 8};
  given.dateOrder = tk::DateOrder::DayMonthYear;
  given.keepAll = true;
  const ImportChoices choices = ChoicesFor(given);
  EXPECT_EQ(choices.picks, "6");
  EXPECT_EQ(choices.numbers, "3-8");
  EXPECT_EQ(choices.title, "draws") << "the file's name until the player types another";
  const ChosenOptions back = OptionsFromChoices(choices, given);
  EXPECT_FALSE(back.problem);
  EXPECT_EQ(back.options.picks, 6);
  EXPECT_EQ(back.options.numbers->last, 8);
  EXPECT_EQ(back.options.dateOrder, tk::DateOrder::DayMonthYear);
  EXPECT_EQ(back.options.title, "draws");
  EXPECT_TRUE(back.options.keepAll);
  EXPECT_EQ(back.options.fileTitle, "draws");
}

TEST(ImportChoices, AProblemOpensOnTheControlOfTheSettingThatSettlesIt) {
  const std::vector<std::pair<CsvSetting, ImportOption>> cases = {
      {CsvSetting::Picks, ImportOption::Picks},
      {CsvSetting::Highest, ImportOption::Highest},
      {CsvSetting::Numbers, ImportOption::Numbers},
      {CsvSetting::DateColumn, ImportOption::DateColumn},
      {CsvSetting::DateOrder, ImportOption::DateOrder},
      {CsvSetting::KeepAll, ImportOption::KeepAll},
      {CsvSetting::None, ImportOption::None},
  };
  for (const auto& [setting, expected] : cases) {
    EXPECT_EQ(SettlingOption(CsvProblem{"why", "", setting}), expected)
        << static_cast<int>(setting);
  }
  // As the import names it: two columns of dates, settled by the date column.
  const CsvImport two = ImportCsv("d1,d2,N1\n2026-01-07,2026-04-07,1\n", {});
  // Fatal on purpose: the next line dereferences the problem.
  ASSERT_TRUE(two.problem);
  EXPECT_EQ(SettlingOption(*two.problem), ImportOption::DateColumn) << two.problem->message;
}

// The second and third draws hold their numbers in falling order, 6,5,4 and 9,8,7, so lines that
// show them rising prove the sort. The draw numbers 5 to 7 also differ from the positions 1 to 3
// that the stored draws are listed under.
constexpr const char* kDraws =
    "Draw,Date,N1,N2,N3,Bonus\n"
    "5,2026-01-07,1,2,3,4\n"
    "6,2026-01-14,6,5,4,2\n"
    "7,2026-01-21,9,8,7,1\n";

// The options are a copy, so the caller's stay as they were; a fileTitle already set in them is
// overwritten.
CsvImport Imported(const char* bytes, CsvImportOptions options = {}) {
  options.fileTitle = "draws";
  return ImportCsv(bytes, options);
}

TEST(ImportChoices, EachColumnIsListedWithItsRole) {
  // 31 is the width of a line: 4 characters for the column's number, 13 for its name and 14 for
  // its role, padded with spaces. The longest role tested, "cut by --picks", fills its 14 exactly.
  EXPECT_EQ(ColumnLines(Imported(kDraws), 31), (std::vector<std::string>{
                                                   "  1 Draw         draw number   ",
                                                   "  2 Date         date          ",
                                                   "  3 N1           number 1      ",
                                                   "  4 N2           number 2      ",
                                                   "  5 N3           number 3      ",
                                                   "  6 Bonus        ignored       ",
                                               }));
  CsvImportOptions two;
  // Two picks keep N1 and N2, so N3, the fifth column and index 4 in the list, is the first one
  // cut.
  two.picks = 2;
  const std::vector<std::string> cut = ColumnLines(Imported(kDraws, two), 31);
  ASSERT_EQ(cut.size(), 6u);
  EXPECT_EQ(cut[4], "  5 N3           cut by --picks");
}

TEST(ImportChoices, TheColumnsOfADateInPartsAreListedAsItsParts) {
  std::string text = "Draw,Month,Day,Year,N1,N2,N3\n";
  // Twelve distinct dates: i / 4 + 1 gives months 1 to 3 and 7 * (i % 4) + 3 gives days 3, 10, 17
  // and 24. The last row, i = 11, is draw 12 on month 3, day 24, with numbers 3, 13 and 23. The
  // steps of ten keep the three numbers of a row different.
  for (int i = 0; i < 12; ++i) {
    text += std::to_string(i + 1) + "," + std::to_string(i / 4 + 1) + "," +
            std::to_string(7 * (i % 4) + 3) + ",2024," + std::to_string(i % 9 + 1) + "," +
            std::to_string(i % 9 + 11) + "," + std::to_string(i % 9 + 21) + "\n";
  }
  const CsvImport import = Imported(text.c_str());
  // The message is read only when the assertion fails, which is when a problem exists to take it
  // from.
  ASSERT_FALSE(import.problem) << import.problem->message;
  EXPECT_EQ(ColumnLines(import, 31), (std::vector<std::string>{
                                         "  1 Draw         draw number   ",
                                         "  2 Month        date: month   ",
                                         "  3 Day          date: day     ",
                                         "  4 Year         date: year    ",
                                         "  5 N1           number 1      ",
                                         "  6 N2           number 2      ",
                                         "  7 N3           number 3      ",
                                     }));
}

TEST(ImportChoices, TheStoredDrawsShowTheFirstAndTheLastAroundTheRest) {
  CsvImportOptions options;
  // The pattern governs how dates are stored, not how they are read: 2026-01-07 in the text
  // becomes 07-01-2026.
  options.datePattern = "DD-MM-YYYY";
  const CsvImport stored = Imported(kDraws, options);
  EXPECT_EQ(StoredDrawLines(stored, 7),
            (std::vector<std::string>{"    1  07-01-2026   1  2  3", "    2  14-01-2026   4  5  6",
                                      "    3  21-01-2026   7  8  9"}));
  // With room for two lines, one goes to the "..." and the other to the last draw, so the first
  // draw gives way.
  EXPECT_EQ(StoredDrawLines(stored, 2),
            (std::vector<std::string>{"  ...", "    3  21-01-2026   7  8  9"}));
}

TEST(ImportChoices, TheCountsSayWhatWasReadKeptAndSkipped) {
  // Eight rows join the three of kDraws, making 11 read. Draw 8 has the number 1 twice and is
  // skipped, and the second copy of draw 9 is dropped as a repeat, which leaves 11 - 1 - 1 = 9
  // kept.
  const std::string withBad = std::string(kDraws) + "8,2026-01-28,1,1,2,3\n" +
                              "9,2026-02-04,1,2,3,4\n9,2026-02-04,1,2,3,4\n" +
                              "10,2026-02-11,3,4,5,1\n11,2026-02-18,6,7,8,1\n" +
                              "12,2026-02-25,2,4,6,1\n13,2026-03-04,1,3,5,1\n" +
                              "14,2026-03-11,5,7,9,1\n";
  EXPECT_EQ(CountsLine(Imported(withBad.c_str())),
            " Read: 11 rows   Kept: 9 draws   Skipped: 1 line   Repeats dropped: 1");
  // A header with no rows under it gives nothing to settle the layout by, so a sentence takes the
  // place of the counts.
  EXPECT_EQ(CountsLine(Imported("date,n1\n")), " Rows not read yet: the layout is not settled");
}

}  // namespace
}  // namespace numira
