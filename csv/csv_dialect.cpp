/*
 * Finds the delimiter of a CSV text by trial. A first line that names one settles it; otherwise a
 * bounded sample is split with each candidate it contains, and each split is scored by its date
 * column, its agreeing rows and its fields. The best score wins, and the result keeps delimiter 0
 * when no split qualifies.
 */
#include "csv/csv_dialect.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "core/csv_dates.h"
#include "core/csv_table.h"

namespace numira {
namespace {

constexpr size_t kSampleBytes = 64 * 1024;
constexpr int kSampleRows = 30;
constexpr std::string_view kDelimiters = ",;\t|";

// Whether some column holds dates in at least half of the rows after the first.
bool HasDateColumn(const CsvTable& table) {
  const int body = table.rowCount() - 1;
  if (body <= 0) return false;
  for (int col = 0; col < table.columnCount(); ++col) {
    int dates = 0;
    for (int row = 1; row < table.rowCount(); ++row) {
      if (ShapeOfDate(table.field(row, col)).style != DateStyle::None) ++dates;
    }
    // Doubling avoids a rounded half: of 29 body rows, 15 dates are enough (30 >= 29) and 14 are
    // not (28).
    if (2 * dates >= body) return true;
  }
  return false;
}

// "sep=;" (any case) alone on the first line.
char SepLineDelimiter(std::string_view text) {
  // The byte order mark goes first, or the word would not stand at position 0.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.size() < 5) return 0;
  const std::string_view word = text.substr(0, 4);
  if (word != "sep=" && word != "SEP=" && word != "Sep=") return 0;
  const char delimiter = text[4];
  if (kDelimiters.find(delimiter) == std::string_view::npos) return 0;
  const std::string_view rest = text.substr(5);
  return rest.empty() || rest[0] == '\r' || rest[0] == '\n' ? delimiter : 0;
}

}  // namespace

CsvDialect DetectDialect(std::string_view text) {
  if (const char delimiter = SepLineDelimiter(text)) return CsvDialect{delimiter, true};
  const std::string_view sample = text.substr(0, kSampleBytes);
  CsvDialect best;
  std::tuple<bool, int, int> bestScore{false, 0, 0};
  for (const char delimiter : kDelimiters) {
    // A delimiter the sample lacks splits no row in two.
    if (sample.find(delimiter) == std::string_view::npos) continue;
    const CsvTable table = SplitCsv(sample, delimiter, kSampleRows);
    std::map<int, int> rowsWithCount;
    for (int row = 0; row < table.rowCount(); ++row) ++rowsWithCount[table.fieldCount(row)];
    int fields = 0;
    int rows = 0;
    for (const auto& [count, n] : rowsWithCount) {
      // On a tie the larger field count wins: ten rows of 1 field and ten of 7 give 7.
      if (n > rows || (n == rows && count > fields)) {
        fields = count;
        rows = n;
      }
    }
    if (fields < 2) continue;
    const std::tuple<bool, int, int> score{HasDateColumn(table), rows, fields};
    // Only a strictly better score replaces the best, so on a full tie the earlier one in
    // kDelimiters stays.
    if (best.delimiter == 0 || score > bestScore) {
      best.delimiter = delimiter;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace numira
