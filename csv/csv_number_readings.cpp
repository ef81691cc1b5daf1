#include "csv/csv_number_readings.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace numira {
namespace {

// Below this many rows, the order of the values tells nothing.
constexpr int kRowsToTellOrder = 10;
// The most rows a reading's order and repeats are counted on.
constexpr int kProfiledRows = 1000;

// What the whole file says about one reading.
struct ReadingEvidence {
  int first = 0;
  int last = 0;
  int runStart = 0;
  int runEnd = 0;
  bool firstRun = false;
  bool picksGiven = false;  // the caller's count: the numbers start the run, the rest is cut
  bool leftEdge = false;    // one column more to the left would be no draw (or there is none)
  bool rightEdge = false;   // ... to the right
  int rows = 0;             // rows with a whole number in every column of the reading
  int rowsWithRepeats = 0;  // ... of which hold a number twice
  int sortedRows = 0;       // ... in ascending or descending order
  int sortedOneMore = 0;    // still in order with the next column of the run
  int rowsOneMore = 0;      // rows with a whole number there as well
  bool codeFirst = false;   // the first column holds codes, not drawn numbers
  bool codeLast = false;
  int headerSets = 0;        // how many header sets its columns touch
  bool exactSet = false;     // it is one header set, whole
  bool bonusSet = false;     // ... whose stem names bonus numbers
  bool outsideSets = false;  // a column of it is in no set while another is in one
};

// Each rule scores one kind of evidence; a reading's score is their sum.
struct ScoredRule {
  const char* name;
  double (*score)(const ReadingEvidence&);
};

// The main numbers of a draw are distinct: a column set whose rows repeat numbers (on more than
// one in twenty, more than typing errors make) is no draw.
double DistinctNumbers(const ReadingEvidence& e) {
  if (e.rowsWithRepeats >= 2 && 20 * e.rowsWithRepeats > e.rows) return -100;
  return e.rowsWithRepeats > 0 ? -0.5 : 0;
}

// A header that numbers a set of columns ("#1".."#6", "Ball 1"..) names the main numbers; a
// second set after them ("S1", "Star 1") is a bonus set.
// The header's word outweighs the order of the values.
double HeaderSet(const ReadingEvidence& e) {
  if (e.exactSet) return e.bonusSet ? -8 : 8;
  // Part of a set, or across sets.
  return e.headerSets > 0 ? -4 : 0;
}

// Sorted draws stay sorted through the main numbers and no further: the order ending where the
// reading ends tells where a bonus starts (three columns of unsorted draws are seldom in order on
// every row by chance).
double SortedOrder(const ReadingEvidence& e) {
  const int count = e.last - e.first + 1;
  if (count < 3 || e.rows < kRowsToTellOrder || 50 * e.sortedRows < 49 * e.rows) return 0;
  const bool orderGoesOn =
      e.last < e.runEnd && e.rowsOneMore > 0 && 10 * e.sortedOneMore >= 9 * e.rowsOneMore;
  return orderGoesOn ? 0 : 5;
}

// Without other evidence, every number column of the run is a main number, up to columns that
// would repeat a number of the draw or hold codes.
double WholeRun(const ReadingEvidence& e) {
  return (e.leftEdge ? 2 : 0) + (e.rightEdge && !e.picksGiven ? 2 : 0);
}

// A code at either end (a ball set, a machine: numbers far below the others', out of the draw's
// order) is no drawn number.
double Codes(const ReadingEvidence& e) {
  return (e.codeFirst ? -4 : 0) + (e.codeLast ? -4 : 0);
}

// The first numbers of a row are the draw's; prize tiers and the like come later.
double FirstRun(const ReadingEvidence& e) {
  return e.firstRun ? 2 : 0;
}

// A game of one number is rare; a lone number column beside wider ones is more often a code.
double OneNumber(const ReadingEvidence& e) {
  return e.first == e.last ? -2 : 0;
}

constexpr std::array<ScoredRule, 7> kRules = {{
    {"distinct numbers", DistinctNumbers},
    {"header set", HeaderSet},
    {"sorted order", SortedOrder},
    {"whole run", WholeRun},
    {"codes", Codes},
    {"first run", FirstRun},
    {"one number", OneNumber},
}};

// Whether the column at the edge of a reading holds codes: its values stay far below the
// others' (at most half their highest), and it is out of the order a history of sorted draws
// keeps with the next two columns.
bool IsCodeColumn(const CsvTable& table, const NumberColumnFacts& facts, int col, int step,
                  int othersHighest) {
  if (2 * facts.highest[static_cast<size_t>(col)] > othersHighest) return false;
  for (int row = facts.firstRow; row < table.rowCount(); ++row) {
    std::optional<int64_t> last;
    for (int k = 0; k < 3; ++k) {
      const std::optional<int64_t> value = table.wholeNumber(row, col + k * step);
      if (!value) break;
      if (last && (step > 0 ? *last >= *value : *last <= *value)) return true;
      last = value;
    }
  }
  return false;
}

int HighestIn(const NumberColumnFacts& facts, int first, int last) {
  int highest = 0;
  for (int c = first; c <= last; ++c) {
    highest = std::max(highest, facts.highest[static_cast<size_t>(c)]);
  }
  return highest;
}

// How far each row stays distinct, ascending and descending from a first column: counts of the
// rows by the last column reached, so that a reading's counts are sums.
struct RunProfile {
  // [first - runStart][last - first]: rows whose numbers from first reach last.
  std::vector<std::vector<int>> filled, distinct, ascending, descending;
};

RunProfile ProfileRun(const CsvTable& table, int firstRow, int start, int end) {
  const auto width = static_cast<size_t>(end - start + 1);
  RunProfile p;
  for (auto* counts : {&p.filled, &p.distinct, &p.ascending, &p.descending}) {
    counts->assign(width, std::vector<int>(width + 1, 0));
  }
  std::vector<int64_t> values(width);
  std::vector<uint8_t> present(width);  // bytes, not bits: read in the innermost loop
  // The extents from each column, found from the right in one pass: a column reaches as far as
  // the next one does, when it continues the property with it.
  std::vector<size_t> filled(width), distinct(width), up(width), down(width);
  // Where each value (0 to 127) was last seen in the row, right to left; rows number the marks.
  std::array<size_t, 128> seenAt{};
  std::array<int, 128> seenRow{};
  // The four counts of each first column and extent, side by side while the rows are read.
  std::vector<int> tallies(4 * width * (width + 1), 0);
  // Of a long history, rows spread evenly over it: the shares of rows in order or with
  // repeats are told as well from a thousand, and the import checks every row in any case.
  const int rows = table.rowCount() - firstRow;
  const int stride = std::max(1, (rows + kProfiledRows - 1) / kProfiledRows);
  for (int row = firstRow; row < table.rowCount(); row += stride) {
    const CsvTable::Row fields = table.row(row);
    for (size_t i = 0; i < width; ++i) {
      const int col = start + static_cast<int>(i);
      const std::optional<int64_t> v = col < fields.size() ? fields.wholeNumber(col) : std::nullopt;
      present[i] = v.has_value() ? 1 : 0;
      values[i] = v.value_or(0);
    }
    const int mark = row + 1;
    for (size_t a = width; a-- > 0;) {
      if (!present[a]) continue;
      const bool next = a + 1 < width && present[a + 1];
      filled[a] = next ? filled[a + 1] : a;
      up[a] = next && values[a + 1] > values[a] ? up[a + 1] : a;
      down[a] = next && values[a + 1] < values[a] ? down[a + 1] : a;
      const auto v = static_cast<size_t>(std::clamp<int64_t>(values[a], 0, 127));
      // Distinct up to the column before the next one with the same value.
      size_t reach = next ? distinct[a + 1] : a;
      if (seenRow[v] == mark && seenAt[v] <= reach) reach = seenAt[v] - 1;
      distinct[a] = reach;
      seenRow[v] = mark;
      seenAt[v] = a;
      int* const counts = tallies.data() + 4 * (a * (width + 1));
      ++counts[4 * (filled[a] - a)];
      ++counts[4 * (distinct[a] - a) + 1];
      ++counts[4 * (up[a] - a) + 2];
      ++counts[4 * (down[a] - a) + 3];
    }
  }
  for (size_t a = 0; a < width; ++a) {
    for (size_t k = 0; k <= width; ++k) {
      const int* const counts = tallies.data() + 4 * (a * (width + 1) + k);
      p.filled[a][k] = counts[0];
      p.distinct[a][k] = counts[1];
      p.ascending[a][k] = counts[2];
      p.descending[a][k] = counts[3];
    }
  }
  return p;
}

// Rows whose counts reach at least offset.
int Reaching(const std::vector<int>& counts, size_t offset) {
  int rows = 0;
  for (size_t i = offset; i < counts.size(); ++i) rows += counts[i];
  return rows;
}

}  // namespace

std::vector<NumberReading> ScoreNumberReadings(const CsvTable& table,
                                               const NumberColumnFacts& facts) {
  std::vector<NumberReading> readings;
  const auto columns = static_cast<int>(facts.candidate.size());
  bool firstRun = true;
  for (int start = 0; start < columns;) {
    if (!facts.candidate[static_cast<size_t>(start)]) {
      ++start;
      continue;
    }
    int end = start;
    while (end + 1 < columns && facts.candidate[static_cast<size_t>(end) + 1]) ++end;
    const RunProfile profile = ProfileRun(table, facts.firstRow, start, end);
    for (int first = start; first <= end; ++first) {
      const auto a = static_cast<size_t>(first - start);
      for (int last = first; last <= end; ++last) {
        const int count = last - first + 1;
        if (facts.picks && count != *facts.picks) continue;
        const auto offset = static_cast<size_t>(last - first);
        ReadingEvidence e;
        e.first = first;
        e.last = last;
        e.runStart = start;
        e.runEnd = end;
        e.firstRun = firstRun;
        e.rows = Reaching(profile.filled[a], offset);
        e.rowsWithRepeats = e.rows - Reaching(profile.distinct[a], offset);
        e.sortedRows = count == 1 ? e.rows
                                  : Reaching(profile.ascending[a], offset) +
                                        Reaching(profile.descending[a], offset);
        if (last < end) {
          e.rowsOneMore = Reaching(profile.filled[a], offset + 1);
          e.sortedOneMore = Reaching(profile.ascending[a], offset + 1) +
                            Reaching(profile.descending[a], offset + 1);
        }
        // A neighbouring column that makes the rows repeat numbers belongs to no draw of these.
        const auto repeats = [&](size_t from, size_t length) {
          const int filled = Reaching(profile.filled[from], length);
          const int withRepeats = filled - Reaching(profile.distinct[from], length);
          return withRepeats >= 2 && 20 * withRepeats > filled;
        };
        e.picksGiven = facts.picks.has_value();
        e.leftEdge =
            first == start || repeats(a - 1, offset + 1) ||
            (count >= 2 && IsCodeColumn(table, facts, first - 1, 1, HighestIn(facts, first, last)));
        e.rightEdge =
            last == end || repeats(a, offset + 1) ||
            (count >= 2 && IsCodeColumn(table, facts, last + 1, -1, HighestIn(facts, first, last)));
        if (count >= 3) {
          e.codeFirst = IsCodeColumn(table, facts, first, 1, HighestIn(facts, first + 1, last));
          e.codeLast = IsCodeColumn(table, facts, last, -1, HighestIn(facts, first, last - 1));
        }
        int set = -2;
        bool inSet = false;
        bool outSet = false;
        for (int c = first; c <= last; ++c) {
          const int s = facts.headerSet[static_cast<size_t>(c)];
          if (s < 0) {
            outSet = true;
            continue;
          }
          inSet = true;
          if (s != set) ++e.headerSets;
          set = s;
        }
        e.outsideSets = inSet && outSet;
        if (e.headerSets == 1 && !outSet) {
          const int s = facts.headerSet[static_cast<size_t>(first)];
          const bool startsSet = first == 0 || facts.headerSet[static_cast<size_t>(first) - 1] != s;
          const bool endsSet =
              last + 1 == columns || facts.headerSet[static_cast<size_t>(last) + 1] != s;
          e.exactSet = startsSet && endsSet;
          e.bonusSet = facts.bonusSet[static_cast<size_t>(first)];
        }
        NumberReading reading{
            first, count, end, 0, false, e.exactSet && !e.bonusSet, e.rowsWithRepeats};
        for (const ScoredRule& rule : kRules) reading.score += rule.score(e);
        reading.sorted = SortedOrder(e) > 0;
        readings.push_back(reading);
      }
    }
    firstRun = false;
    start = end + 1;
  }
  std::stable_sort(
      readings.begin(), readings.end(),
      [](const NumberReading& x, const NumberReading& y) { return x.score > y.score; });
  return readings;
}

}  // namespace numira
