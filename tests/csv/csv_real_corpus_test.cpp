// Real draw-history downloads (tests/data/csv_real, sources in its README) imported as a player
// would, and compared with each file's known layout. The expected readings were written from the
// files themselves, not from the reader's output.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "csv/csv_import.h"
#include "csv/csv_report.h"
#include "toolkit/text/dates.h"

namespace numira {
namespace {

struct KnownReading {
  const char* file;
  // What the import must give; stopOption set: it must stop instead and name that option.
  int picks = 0;
  int highest = 0;
  int kept = 0;
  const char* first = "";      // the oldest draw kept: "YYYY-MM-DD n n n", numbers ascending
  const char* last = "";       // the newest
  std::vector<int> skipped{};  // lines the import must report as skipped
  // The file's draw numbers run without a gap: the import must report none missing.
  bool noMissingDraws = false;
  const char* stopOption = nullptr;
  // Words the stop's message must hold: a game beyond the program is named by its numbers.
  const char* stopNames = nullptr;
  // The options a player needs for this file.
  std::optional<int> picksOption{};
  std::optional<int> highestOption{};
  std::optional<CsvNumberColumns> numbersOption{};
  std::optional<int> dateColumnOption{};
  // Set while the reader still gets the file wrong: why, in a line. Such a file must still
  // stop rather than give a wrong reading, unless wrongToday says it already does.
  const char* knownFailure = nullptr;
  bool wrongToday = false;
};

// Names the file, not the bytes, when a case fails.
void PrintTo(const KnownReading& known, std::ostream* os) {
  *os << known.file;
}

std::string DrawText(const CsvImport& import, const CsvDraw& draw) {
  std::string text = tk::formatDate(draw.date, "YYYY-MM-DD");
  for (int p = 0; p < import.picksPerDraw; ++p) text += " " + std::to_string(draw.numbers[p]);
  return text;
}

std::string SkippedText(const std::vector<int>& lines) {
  std::string out;
  for (int line : lines) out += (out.empty() ? "" : ",") + std::to_string(line);
  return out;
}

std::vector<int> SkippedLines(const CsvImport& import) {
  std::vector<int> lines;
  for (const CsvSkippedLine& s : import.skipped) lines.push_back(s.line);
  return lines;
}

// What the import did, in one line, for the comparison and for the known failures' log.
std::string Outcome(const CsvImport& import) {
  if (import.problem) {
    return "stops (" + import.problem->option + "): " + import.problem->message;
  }
  std::string text = std::to_string(import.picksPerDraw) + " of " +
                     std::to_string(import.highestNumber) + ", " +
                     std::to_string(import.draws.size()) + " draws";
  if (!import.draws.empty()) {
    text += ", first " + DrawText(import, import.draws.front()) + ", last " +
            DrawText(import, import.draws.back());
  }
  text += ", skipped [" + SkippedText(SkippedLines(import)) + "]";
  for (const CsvImport::DrawNumberRange& range : import.missingDrawNumbers) {
    text += ", missing " + std::to_string(range.first) + "-" + std::to_string(range.last);
  }
  return text;
}

std::string Expected(const KnownReading& known) {
  if (known.stopOption) {
    std::string text = std::string("stops (") + known.stopOption + ")";
    if (known.stopNames) text += std::string(" naming '") + known.stopNames + "'";
    return text;
  }
  return std::to_string(known.picks) + " of " + std::to_string(known.highest) + ", " +
         std::to_string(known.kept) + " draws, first " + known.first + ", last " + known.last +
         ", skipped [" + SkippedText(known.skipped) + "]";
}

// The problem's message is the reader's own wording; only the option, and the words the
// reading needs it to name, are part of the reading. Missing draw numbers count only for files
// whose numbers run without a gap (an excerpt has gaps of its own).
std::string Comparable(const CsvImport& import, const KnownReading& known) {
  if (import.problem) {
    std::string text = "stops (" + import.problem->option + ")";
    if (known.stopNames && import.problem->message.find(known.stopNames) != std::string::npos) {
      text += std::string(" naming '") + known.stopNames + "'";
    }
    return text;
  }
  const std::string text = Outcome(import);
  return known.noMissingDraws ? text : text.substr(0, text.find(", missing "));
}

std::string ReadFile(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(NUMIRA_SOURCE_DIR) / "tests/data/csv_real" / name;
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CsvImport Import(const KnownReading& known) {
  CsvImportOptions options;
  options.fileTitle = "real";
  options.systemOrder = tk::DateOrder::MonthDayYear;
  options.datePattern = "YYYY-MM-DD";
  options.picks = known.picksOption;
  options.highest = known.highestOption;
  options.numbers = known.numbersOption;
  options.dateColumn = known.dateColumnOption;
  return ImportCsv(ReadFile(known.file), options);
}

const std::vector<KnownReading>& Corpus() {
  static const std::vector<KnownReading> corpus = {
      // Camelot's own download: drawn order, 59 balls since 2015, "Bonus Ball" after the six.
      {.file = "uk_lotto_camelot.csv",
       .picks = 6,
       .highest = 59,
       .kept = 51,
       .first = "2020-10-07 12 18 37 52 56 58",
       .last = "2021-03-31 4 6 13 49 56 58",
       .noMissingDraws = true},
      // ISO date, weekday and the same date again split over DD, MMM, YYYY; "BN" is the bonus.
      // The 1988 rows (6 of 36, no bonus) are fewer than a game change needs, so all stay.
      {.file = "ie_lotto_split_date.csv",
       .picks = 6,
       .highest = 47,
       .kept = 28,
       .first = "1988-04-16 3 6 8 10 13 26",
       .last = "2026-09-30 3 11 15 18 36 44"},
      // A weekday column between the date and the six; "b1" is the bonus.
      {.file = "at_lotto_6aus45.csv",
       .picks = 6,
       .highest = 45,
       .kept = 32,
       .first = "1986-09-07 1 20 22 24 27 40",
       .last = "2026-10-16 3 9 10 16 21 44"},
      // No header, year and week of the year in front, yyyy.mm.dd. dates, prizes with spaces
      // inside; the oldest rows have no date and one line is blank. Five numbers from 1 to 90:
      // beyond the program, which must say so before anything about dates or columns.
      {.file = "hu_otoslotto.csv", .picks = 5, .highest = 90, .stopOption = "", .stopNames = "90"},
      // The operator's own file: draw date beside the claim deadline, drawn order in boule_1..5,
      // the chance number after them, a second draw's balls further right, the first row led
      // by 568 blanks.
      {.file = "fr_loto_fdj.csv",
       .picks = 5,
       .highest = 49,
       .kept = 14,
       .first = "2019-11-04 1 9 16 39 42",
       .last = "2024-07-24 8 11 18 40 47"},
      {.file = "fr_loto_fdj.csv",
       .picks = 5,
       .highest = 49,
       .kept = 14,
       .first = "2019-11-04 1 9 16 39 42",
       .last = "2024-07-24 8 11 18 40 47",
       .dateColumnOption = 3},
      // No header; the game's name, then the date as month, day, year in three columns.
      {.file = "us_lotto_texas_split_date.csv",
       .picks = 6,
       .highest = 54,
       .kept = 23,
       .first = "1992-11-14 13 16 22 29 32 36",
       .last = "2024-06-03 17 20 32 38 39 45"},
      // M/D/YYYY dates and one ISO date in the last row; CR LF line ends.
      {.file = "ca_lotto649_olg.csv",
       .picks = 6,
       .highest = 49,
       .kept = 106,
       .first = "2024-02-17 3 17 25 29 36 46",
       .last = "2025-02-21 9 10 11 24 31 37"},
      // The Superzahl after the six runs from 0 to 9.
      {.file = "de_lotto6aus49.csv",
       .picks = 6,
       .highest = 49,
       .kept = 40,
       .first = "2026-05-16 7 11 20 23 27 30",
       .last = "2026-09-30 5 6 10 20 38 44"},
      // Six numbers from 1 to 90: beyond the program. The draw count restarts each year; jolly
      // and superstar follow the six; the file ends with seven copies of a row of twelve fields.
      {.file = "it_superenalotto.csv",
       .picks = 6,
       .highest = 90,
       .stopOption = "",
       .stopNames = "90"},
      // No header; year, week and a Hungarian weekday before the yyyy.mm.dd. date; the week
      // runs 1-53 like a number column. The oldest rows have no date (and a seventh number).
      {.file = "hu_hatoslotto.csv",
       .picks = 6,
       .highest = 45,
       .kept = 16,
       .first = "2025-08-24 9 13 24 26 30 42",
       .last = "2026-04-30 10 27 28 32 34 35",
       .skipped = {17, 18, 19, 20, 21, 22},
       .knownFailure = "the excerpt's six undated rows are more than one in ten: the import "
                       "refuses it"},
      // Keno, twenty numbers from 1 to 80 after year, ISO week and weekday 1-7: beyond the
      // program, never a sub-game of other columns.
      {.file = "hu_keno.csv", .picks = 20, .highest = 80, .stopOption = "", .stopNames = "80"},
      // A player's running copy with its typing slips: the row dated 23/13/2024 is bad; the May
      // draw typed as 21/2/2026 is a valid date the reader cannot doubt; rows short of a
      // reintegro or a complementario still hold their six numbers.
      {.file = "es_primitiva.csv",
       .picks = 6,
       .highest = 49,
       .kept = 44,
       .first = "1985-10-17 3 11 13 15 34 35",
       .last = "2026-06-08 2 11 13 21 33 48",
       .skipped = {34}},
      // No header; D/MM/YYYY with leading zeros on the numbers.
      {.file = "es_bonoloto.csv",
       .picks = 6,
       .highest = 49,
       .kept = 25,
       .first = "2013-01-01 10 16 19 23 24 36",
       .last = "2023-12-11 7 16 17 26 35 41"},
      {.file = "es_bonoloto.csv",
       .picks = 6,
       .highest = 49,
       .kept = 25,
       .first = "2013-01-01 10 16 19 23 24 36",
       .last = "2023-12-11 7 16 17 26 35 41",
       .picksOption = 6},
      // The six numbers in one field of a semicolon file; two draws on one date.
      {.file = "pl_lotto.csv",
       .picks = 6,
       .highest = 49,
       .kept = 25,
       .first = "1957-01-27 8 12 31 39 43 45",
       .last = "2026-11-14 20 32 33 36 40 42"},
      // Every field quoted; "#1".."#7" are the main numbers, "S1" and "S2" the supplementaries,
      // which may sort above them.
      {.file = "au_ozlotto_quoted.csv",
       .picks = 7,
       .highest = 45,
       .kept = 27,
       .first = "2005-10-18 5 9 12 30 33 39 45",
       .last = "2018-06-05 11 18 23 30 33 37 45"},
      {.file = "au_ozlotto_quoted.csv",
       .picks = 7,
       .highest = 45,
       .kept = 27,
       .first = "2005-10-18 5 9 12 30 33 39 45",
       .last = "2018-06-05 11 18 23 30 33 37 45",
       .numbersOption = CsvNumberColumns{2, 8}},
      // A weekday column before the date; S1 and S2 after the six.
      {.file = "au_lotto_weekday.csv",
       .picks = 6,
       .highest = 45,
       .kept = 21,
       .first = "2010-05-19 3 22 31 40 43 44",
       .last = "2018-06-16 2 8 12 22 26 45"},
      // Five numbers from 1 to 69 and the Powerball in one field: beyond the program.
      {.file = "us_powerball_ny.csv",
       .picks = 5,
       .highest = 69,
       .stopOption = "",
       .stopNames = "69"},
      // The date only in pieces: DD, MMM, YYYY; Lucky Stars S1 and S2 after the five.
      {.file = "eu_euromillions_split_date.csv",
       .picks = 5,
       .highest = 50,
       .kept = 10,
       .first = "2026-02-20 13 24 28 33 35",
       .last = "2026-08-14 5 29 39 48 49"},
      // Draw ids as year and number (2017049); the claim deadline beside the draw date.
      {.file = "fr_loto_fdj_2017.csv",
       .picks = 5,
       .highest = 49,
       .kept = 22,
       .first = "2017-03-06 3 6 10 26 41",
       .last = "2017-04-24 7 28 41 42 45"},
      {.file = "fr_loto_fdj_2017.csv",
       .picks = 5,
       .highest = 49,
       .kept = 22,
       .first = "2017-03-06 3 6 10 26 41",
       .last = "2017-04-24 7 28 41 42 45",
       .noMissingDraws = true,
       .dateColumnOption = 3},
      // Draw number and six numbers separated by blanks, and no date at all: nothing to store a
      // draw under, so the import stops.
      {.file = "br_megasena_no_dates.csv", .picks = 6, .highest = 60, .stopOption = ""},
      // The game went from 49 to 52 numbers in 2017; the excerpt has too few draws before the
      // change for it to count, so every draw is kept.
      {.file = "za_lotto.csv",
       .picks = 6,
       .highest = 52,
       .kept = 23,
       .first = "2015-01-03 8 13 22 25 27 39",
       .last = "2026-10-14 11 12 30 42 47 48"},
      // The six numbers in one field separated by blanks, the bonus in its own column; blocks
      // of rows in both orders.
      {.file = "us_nylotto_one_field.csv",
       .picks = 6,
       .highest = 59,
       .kept = 20,
       .first = "2020-09-16 21 43 44 45 53 55",
       .last = "2025-10-11 3 10 28 32 37 53"},
      // Seven numbers and a bonus; 49 numbers at first, 50 since 2019, too few old draws in the
      // excerpt for a change of rules to count.
      {.file = "ca_lottomax.csv",
       .picks = 7,
       .highest = 50,
       .kept = 23,
       .first = "2009-09-25 5 17 19 25 31 38 46",
       .last = "2026-01-30 30 34 38 43 44 46 49"},
      // "#1".."#7" unquoted, then the Powerball under "PB".
      {.file = "au_powerball_hash_columns.csv",
       .picks = 7,
       .highest = 35,
       .kept = 9,
       .first = "2018-04-19 4 5 9 13 25 32 33",
       .last = "2018-06-14 2 6 7 14 16 19 31"},
      {.file = "au_powerball_hash_columns.csv",
       .picks = 7,
       .highest = 35,
       .kept = 9,
       .first = "2018-04-19 4 5 9 13 25 32 33",
       .last = "2018-06-14 2 6 7 14 16 19 31",
       .numbersOption = CsvNumberColumns{2, 8}},
      // A header in Japanese; YYYY/M/D dates and a weekday in kanji; the bonus after the six.
      {.file = "jp_loto6_japanese_header.csv",
       .picks = 6,
       .highest = 43,
       .kept = 21,
       .first = "2000-10-05 2 8 10 13 27 30",
       .last = "2017-08-03 3 24 28 36 37 39"},
      {.file = "jp_loto6_japanese_header.csv",
       .picks = 6,
       .highest = 43,
       .kept = 21,
       .first = "2000-10-05 2 8 10 13 27 30",
       .last = "2017-08-03 3 24 28 36 37 39",
       .picksOption = 6},
      // YYYYMMDD dates without separators, draw date beside claim deadline, and draw numbers
      // that start again each year: an unbroken run across a new year has none missing.
      {.file = "fr_loto_fdj_2008_compact_dates.csv",
       .picks = 5,
       .highest = 49,
       .kept = 45,
       .first = "2011-12-14 14 21 33 42 48",
       .last = "2012-03-26 13 14 29 36 49",
       .noMissingDraws = true},
      // Six numbers from 1 to 60, the program's limit; the table ends in rows of empty fields,
      // which are blank lines, not draws.
      {.file = "br_megasena_empty_rows.csv",
       .picks = 6,
       .highest = 60,
       .kept = 17,
       .first = "1996-03-11 4 5 30 33 41 52",
       .last = "2022-07-27 14 33 41 42 44 55"},
  };
  return corpus;
}

class CsvRealCorpus : public testing::TestWithParam<KnownReading> {};

TEST_P(CsvRealCorpus, ImportEqualsTheKnownLayout) {
  const KnownReading& known = GetParam();
  const CsvImport import = Import(known);
  const std::string got = Comparable(import, known);
  const bool right = got == Expected(known);
  if (known.knownFailure) {
    std::cout << "[ known    ] " << known.file << ": " << known.knownFailure << "\n"
              << "             today: " << Outcome(import) << "\n"
              << "             wanted: " << Expected(known) << "\n";
    // A reader that now gets the file right leaves the flag stale.
    EXPECT_FALSE(right) << known.file << " now imports right: remove its known-failure flag";
    if (!known.wrongToday) {
      EXPECT_TRUE(import.problem) << known.file
                                  << " now imports a wrong reading instead of stopping: "
                                  << Outcome(import);
    }
    return;
  }
  EXPECT_EQ(got, Expected(known)) << known.file << "\n" << ImportReport(import);
}

INSTANTIATE_TEST_SUITE_P(Files, CsvRealCorpus, testing::ValuesIn(Corpus()),
                         [](const testing::TestParamInfo<KnownReading>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.rfind('.'));
                           const KnownReading& k = info.param;
                           if (k.picksOption) name += "_picks";
                           if (k.highestOption) name += "_numbers";
                           if (k.numbersOption) name += "_number_columns";
                           if (k.dateColumnOption) name += "_date_column";
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Every file in the folder has its reading in the table, and every reading its file.
TEST(CsvRealCorpusFolder, EveryFileHasAKnownReading) {
  const std::filesystem::path folder =
      std::filesystem::path(NUMIRA_SOURCE_DIR) / "tests/data/csv_real";
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".md") files.push_back(entry.path().filename().string());
  }
  for (const std::string& file : files) {
    bool listed = false;
    for (const KnownReading& known : Corpus()) listed = listed || file == known.file;
    EXPECT_TRUE(listed) << file << " has no known reading";
  }
  for (const KnownReading& known : Corpus()) {
    EXPECT_FALSE(ReadFile(known.file).empty()) << known.file << " is missing or empty";
  }
}

}  // namespace
}  // namespace numira
