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

#include "core/csv_import.h"
#include "core/csv_report.h"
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
  const char* stopOption = nullptr;
  // The options a player needs for this file.
  std::optional<int> picksOption{};
  std::optional<int> highestOption{};
  std::optional<CsvNumberColumns> numbersOption{};
  std::optional<int> dateColumnOption{};
  // Set while the reader still gets the file wrong: why, in a line.
  const char* knownFailure = nullptr;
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
  return text;
}

std::string Expected(const KnownReading& known) {
  if (known.stopOption) return std::string("stops (") + known.stopOption + ")";
  return std::to_string(known.picks) + " of " + std::to_string(known.highest) + ", " +
         std::to_string(known.kept) + " draws, first " + known.first + ", last " + known.last +
         ", skipped [" + SkippedText(known.skipped) + "]";
}

// The problem's message is the reader's own wording; only the option is part of the reading.
std::string Comparable(const CsvImport& import) {
  if (import.problem) return "stops (" + import.problem->option + ")";
  return Outcome(import);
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
       .last = "2021-03-31 4 6 13 49 56 58"},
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
      // inside; the oldest rows have no date and one line is blank.
      {.file = "hu_otoslotto.csv",
       .picks = 5,
       .highest = 90,
       .kept = 16,
       .first = "2020-12-26 11 14 22 48 85",
       .last = "2023-08-05 1 4 33 43 65",
       .skipped = {17, 18, 19, 20, 22, 23, 24, 25},
       .knownFailure = "yyyy.mm.dd. dates are not read"},
      // The operator's own file: draw date beside the claim deadline, drawn order in boule_1..5,
      // the chance number after them, a second draw's balls further right, the first row led
      // by 568 blanks.
      {.file = "fr_loto_fdj.csv",
       .picks = 5,
       .highest = 49,
       .kept = 14,
       .first = "2019-11-04 1 9 16 39 42",
       .last = "2024-07-24 8 11 18 40 47",
       .knownFailure = "the claim deadline is taken for a second draw date"},
      {.file = "fr_loto_fdj.csv",
       .picks = 5,
       .highest = 49,
       .kept = 14,
       .first = "2019-11-04 1 9 16 39 42",
       .last = "2024-07-24 8 11 18 40 47",
       .dateColumnOption = 3},
  };
  return corpus;
}

class CsvRealCorpus : public testing::TestWithParam<KnownReading> {};

TEST_P(CsvRealCorpus, ImportEqualsTheKnownLayout) {
  const KnownReading& known = GetParam();
  const CsvImport import = Import(known);
  const std::string got = Comparable(import);
  const bool right =
      got == Expected(known) && (!known.stopOption || import.problem->option == known.stopOption);
  if (known.knownFailure) {
    std::cout << "[ known    ] " << known.file << ": " << known.knownFailure << "\n"
              << "             today: " << Outcome(import) << "\n"
              << "             wanted: " << Expected(known) << "\n";
    // A reader that now gets the file right leaves the flag stale.
    EXPECT_FALSE(right) << known.file << " now imports right: remove its known-failure flag";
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
