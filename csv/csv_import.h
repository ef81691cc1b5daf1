#pragma once
// Reading a draw history from CSV bytes, as lottery operators' downloads and spreadsheets write
// it: the layout is worked out from the file, each row is checked as the editor checks a typed
// draw, and the report says what was read, kept and skipped. No files, no terminal, no locale.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lottery_database.h"
#include "csv/csv_import_options.h"
#include "csv/csv_layout.h"

namespace numira {

struct CsvDraw {
  int32_t date = 0;                          // day number
  std::array<int16_t, kMaxPicks> numbers{};  // ascending; the first picksPerDraw are used
  int line = 0;
  std::optional<int64_t> drawNumber;
};

struct CsvSkippedLine {
  int line = 0;
  std::string reason;
};

struct CsvGameChange {
  int32_t date = 0;  // the first draw of the new rules
  int oldHighest = 0;
  int newHighest = 0;
  int drawsBefore = 0;
  bool keptAll = false;  // the draws before were kept as well
};

struct CsvImport {
  std::optional<CsvProblem> problem;  // set when nothing may be written
  CsvLayout layout;
  std::vector<CsvDraw> draws;  // kept, oldest first
  int picksPerDraw = 0;
  int highestNumber = 0;
  std::string title;
  std::string datePattern;  // how dates are stored and reported

  int rowsRead = 0;                     // rows after the header, blank lines not counted
  int drawsRead = 0;                    // rows that hold a valid draw
  int repeatsDropped = 0;               // the same date and numbers again
  std::vector<CsvSkippedLine> skipped;  // in line order
  std::optional<CsvGameChange> gameChange;
  int drawsBeforeCap = 0;  // more than the database holds: only the latest are kept
  // With keepEveryDraw: the index in draws of each game era's first draw, the first era's (0)
  // included; an era's highest number is the highest of its draws.
  std::vector<size_t> eraStarts;
  struct DrawNumberRange {
    int64_t first = 0;
    int64_t last = 0;
    int year = 0;  // the year of a count that restarts each year; 0 when the numbers run on
  };
  std::vector<DrawNumberRange> missingDrawNumbers;  // between the oldest and newest kept
  std::vector<int64_t> repeatedDrawNumbers;         // held by more than one kept draw
};

// The most draws an import keeps: the latest ones, as the editor's limit on adding.
inline constexpr int kMaxImportedDraws = kMaxRecords;
// A change of the game's rules shows only after this many draws under the old ones.
inline constexpr int kDrawsBeforeGameChange = 200;

CsvImport ImportCsv(std::string_view bytes, const CsvImportOptions& options);

// The title as the .LOT file holds it: a double quote as ', a line end or byte 26 as a blank.
std::string StoredTitle(std::string_view title);

// Fills a fresh database with the import's draws, dates in the pattern the options named.
void StoreImport(const CsvImport& import, LotteryDatabase& out);
// The kept draw at index (oldest first) as StoreImport stores it.
DrawRecord StoredRecord(const CsvImport& import, size_t index);

}  // namespace numira
