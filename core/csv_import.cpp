/*
 * Turns the bytes of a CSV download into checked draws, oldest first, and copies them into a
 * database. ImportCsv settles the delimiter and layout, has RowReader judge each row, and refuses
 * the file when too many rows are bad. The draws left are then put in date order, which dropping
 * repeats and finding rule changes both rely on, before the cap is applied and the draw numbers
 * are compared. StoreImport is a separate step that takes the finished result.
 */
#include "core/csv_import.h"

#include <algorithm>

#include "core/csv_dialect.h"
#include "core/csv_numbers.h"
#include "core/csv_report_text.h"
#include "core/csv_table.h"

namespace numira {
namespace {

// Counted in bytes; a longer title is cut to this length, not refused.
constexpr size_t kMaxTitleLength = 32767;
// A rise of the highest number is a change of rules when it recurs in the draws that follow.
constexpr int kGameChangeWindow = 100;
constexpr int kGameChangeRecurrences = 3;

std::string Quoted(std::string_view field) {
  return "\"" + ReportableText(field) + "\"";
}

// Why the options cannot be used; the command line refuses them before they get here.
std::optional<CsvProblem> CheckOptions(const CsvImportOptions& o) {
  if (o.picks && (*o.picks < 1 || *o.picks > kMaxPicks)) {
    return CsvProblem{"--picks must be from 1 to 10", "--picks K"};
  }
  if (o.highest && (*o.highest < 1 || *o.highest > kMaxNumber)) {
    return CsvProblem{"--highest must be from 1 to 60", "--highest N"};
  }
  // Only the lower bounds can be checked here: the text is not split yet, so the number of columns
  // is still unknown.
  if (o.numbers && (o.numbers->first < 1 || o.numbers->last < o.numbers->first)) {
    return CsvProblem{"--numbers needs FIRST-LAST with 1 <= FIRST <= LAST", "--numbers FIRST-LAST"};
  }
  if (o.dateColumn && *o.dateColumn < 1) {
    return CsvProblem{"--date-column counts from 1", "--date-column C"};
  }
  return std::nullopt;
}

// Reads and checks one row; returns the reason when it holds no valid draw.
class RowReader {
 public:
  // Keeps references only, so the table, layout and options must outlive the reader.
  RowReader(const CsvTable& table, const CsvLayout& layout, const CsvImportOptions& options)
      : table_(table), layout_(layout), options_(options) {}

  // A returned reason means the row is refused, and draw may then be half filled; nullopt means
  // draw is complete, its numbers ascending and distinct.
  std::optional<std::string> read(int row, CsvDraw& draw) {
    draw.line = table_.line(row);
    const std::string_view dateField = table_.field(row, layout_.dateColumn);
    if (dateField.empty()) return "no date";
    const std::optional<int32_t> date = ReadDate(dateField, layout_.dateOrder.order);
    if (!date) {
      const DateShape shape = ShapeOfDate(dateField);
      // A date that fails in the column's order but reads in the other one gets the more telling
      // message: "01/31/2000" in a day-first column is "not a day-first date", while "31/02/2000"
      // fails both ways and is just "not a date".
      if (shape.style == DateStyle::DayMonth && layout_.dateOrder.basis != DateOrderBasis::Option &&
          ReadDate(dateField, OtherOrder())) {
        return Quoted(dateField) + " is not a " + OrderName() + " date";
      }
      return Quoted(dateField) + " is not a date";
    }
    draw.date = *date;

    values_.clear();
    if (layout_.numberList) {
      const std::string_view field = table_.field(row, layout_.numbersColumn);
      if (field.empty()) return "no numbers";
      if (!ReadNumberList(field, values_)) {
        // A lone number is no list, but it is taken as a list of one, so that the count check
        // below judges it: with six picks the reason reads "1 number, 6 expected".
        const std::optional<int64_t> one = ReadWholeNumber(field);
        if (!one) return Quoted(field) + " is not a list of numbers";
        values_.assign(1, *one);
      }
      const auto count = static_cast<int>(values_.size());
      // Too few numbers always refuse the row; too many do so unless the caller named the picks.
      if (count < layout_.picks || (count > layout_.picks && !options_.picks)) {
        return std::to_string(count) + (count == 1 ? " number, " : " numbers, ") +
               std::to_string(layout_.picks) + " expected";
      }
      // The cut comes before the sorting, so the numbers written first are the ones kept: 5 picks
      // from a list of 7 drop the last two as written, not the two highest.
      values_.resize(static_cast<size_t>(layout_.picks));
    } else {
      for (int i = 0; i < layout_.picks; ++i) {
        const std::string_view field = table_.field(row, layout_.numbersColumn + i);
        if (field.empty()) return "number " + std::to_string(i + 1) + " is missing";
        const std::optional<int64_t> value = ReadWholeNumber(field);
        if (!value) return Quoted(field) + " is not a number";
        values_.push_back(*value);
      }
    }
    // The range is checked while the values are still 64 bits wide; the narrowing to int16_t
    // further down relies on it.
    for (const int64_t value : values_) {
      if (value < 1) return std::to_string(value) + " is below 1";
      if (value > kMaxNumber) {
        // The return follows at once, so a row counts once here however many of its numbers are
        // too high. ImportCsv compares this count with the rows read.
        ++aboveLimit_;
        highestAboveLimit_ = std::max(highestAboveLimit_, value);
        return std::to_string(value) + " is above 60, the highest number the program holds";
      }
      if (options_.highest && value > *options_.highest) {
        return std::to_string(value) + " is above the highest number " +
               std::to_string(*options_.highest);
      }
    }
    // Insertion sort: a draw has at most ten numbers.
    for (size_t i = 1; i < values_.size(); ++i) {
      for (size_t k = i; k > 0 && values_[k] < values_[k - 1]; --k)
        std::swap(values_[k], values_[k - 1]);
    }
    // Sorting has put equal numbers side by side, so comparing neighbours finds any repeat.
    for (size_t i = 1; i < values_.size(); ++i) {
      if (values_[i] == values_[i - 1]) return std::to_string(values_[i]) + " appears twice";
    }
    for (size_t i = 0; i < values_.size(); ++i) {
      draw.numbers[i] = static_cast<int16_t>(values_[i]);
    }
    // A negative column means the file has no draw numbers. One that cannot be read leaves
    // drawNumber empty and does not refuse the row.
    if (layout_.drawNumberColumn >= 0) {
      draw.drawNumber = ReadWholeNumber(table_.field(row, layout_.drawNumberColumn));
    }
    return std::nullopt;
  }

  int aboveLimit() const { return aboveLimit_; }
  int64_t highestAboveLimit() const { return highestAboveLimit_; }

 private:
  tk::DateOrder OtherOrder() const {
    return layout_.dateOrder.order == tk::DateOrder::DayMonthYear ? tk::DateOrder::MonthDayYear
                                                                  : tk::DateOrder::DayMonthYear;
  }
  const char* OrderName() const {
    return layout_.dateOrder.order == tk::DateOrder::DayMonthYear ? "day-first" : "month-first";
  }

  const CsvTable& table_;
  const CsvLayout& layout_;
  const CsvImportOptions& options_;
  std::vector<int64_t> values_;
  int aboveLimit_ = 0;
  int64_t highestAboveLimit_ = 0;
};

int HighestOf(const CsvDraw& draw, int picks) {
  return *std::max_element(draw.numbers.begin(), draw.numbers.begin() + picks);
}

// The line and the draw number are left out, so two rows that differ only in these count as the
// same draw.
bool SameDraw(const CsvDraw& a, const CsvDraw& b) {
  return a.date == b.date && a.numbers == b.numbers;
}

// Drops the exact repeats of draws sorted by date, in place; returns how many.
int DropRepeats(std::vector<CsvDraw>& draws) {
  size_t kept = 0;
  size_t sameDate = 0;  // the first kept draw of the current date
  for (size_t i = 0; i < draws.size(); ++i) {
    // Only kept draws of the same date can be repeats, so the search starts where that date
    // begins. It compares with all of them, not just the last, since a day may hold several
    // different draws.
    if (kept > 0 && draws[kept - 1].date != draws[i].date) sameDate = kept;
    const auto first = draws.begin() + static_cast<std::ptrdiff_t>(sameDate);
    const auto last = draws.begin() + static_cast<std::ptrdiff_t>(kept);
    if (std::none_of(first, last, [&](const CsvDraw& k) { return SameDraw(k, draws[i]); })) {
      // kept never passes i, so this never overwrites a draw still to be looked at.
      draws[kept++] = draws[i];
    }
  }
  const int dropped = static_cast<int>(draws.size() - kept);
  draws.resize(kept);
  return dropped;
}

// Finds where the game's numbers rose above every number of the 200 or more draws before; a
// rise that does not recur in the draws that follow is a single draw out of line, an outlier.
struct RuleChanges {
  // Stays 0 when no change was found; the change found last wins.
  size_t start = 0;  // the first draw under the latest rules
  int oldHighest = 0;
  std::vector<bool> outlier;
};

RuleChanges FindRuleChanges(const std::vector<CsvDraw>& draws, int picks) {
  RuleChanges found;
  found.outlier.assign(draws.size(), false);
  int highest = 0;
  const size_t n = draws.size();
  for (size_t i = 0; i < n; ++i) {
    const int top = HighestOf(draws[i], picks);
    // The count of draws starts again at each change. Until enough have passed, a higher number
    // simply raises highest, as the first draws of a game do.
    if (top > highest && i - found.start >= kDrawsBeforeGameChange) {
      int recurrences = 0;
      // The window starts at the rise itself, so two more draws above the old highest are needed.
      // With 45 as the highest, a 49 followed by a 46 and a 47 within the next 99 draws is a
      // change. A rise in the last two draws can never reach three and is marked an outlier.
      for (size_t j = i; j < std::min(n, i + kGameChangeWindow); ++j) {
        if (HighestOf(draws[j], picks) > highest) ++recurrences;
      }
      if (recurrences >= kGameChangeRecurrences) {
        found.start = i;
        found.oldHighest = highest;
        highest = top;
      } else {
        // highest is left as it was, so one stray number does not hide a real rise that comes
        // later.
        found.outlier[i] = true;
      }
      continue;
    }
    highest = std::max(highest, top);
  }
  return found;
}

void FindDrawNumberGaps(CsvImport& import) {
  std::vector<int64_t> numbers;
  for (const CsvDraw& draw : import.draws) {
    if (draw.drawNumber) numbers.push_back(*draw.drawNumber);
  }
  if (numbers.empty()) return;
  std::sort(numbers.begin(), numbers.end());
  // Sorted numbers 5, 6, 6, 6, 9 give one repeat, 6, and one missing range, 7 to 8.
  for (size_t i = 1; i < numbers.size(); ++i) {
    if (numbers[i] == numbers[i - 1]) {
      // Equal numbers are adjacent, so looking at the last repeat stored is enough to list each
      // only once.
      if (import.repeatedDrawNumbers.empty() || import.repeatedDrawNumbers.back() != numbers[i]) {
        import.repeatedDrawNumbers.push_back(numbers[i]);
      }
    } else if (numbers[i] > numbers[i - 1] + 1) {
      import.missingDrawNumbers.push_back({numbers[i - 1] + 1, numbers[i] - 1});
    }
  }
}

// Gives the earliest line only if the list is in line order: it is while rows are being read, and
// is sorted again once outliers have been added.
std::string FirstReason(const std::vector<CsvSkippedLine>& skipped) {
  if (skipped.empty()) return "";
  return "line " + std::to_string(skipped.front().line) + ": " + skipped.front().reason;
}

}  // namespace

// When problem is set on return, draws is empty, though the layout, the counts and the skipped
// lines may already be filled in.
CsvImport ImportCsv(std::string_view bytes, const CsvImportOptions& options) {
  CsvImport import;
  import.datePattern = options.datePattern;
  // The assignment is also the test: an empty optional means no problem, and the import goes on.
  if ((import.problem = CheckOptions(options))) return import;

  if (bytes.size() > kMaxCsvText) {
    import.problem = CsvProblem{"the file is larger than 1 GiB", ""};
    return import;
  }
  const CsvDialect dialect = DetectDialect(bytes);
  if (dialect.delimiter == 0) {
    import.problem = CsvProblem{
        "no comma, semicolon, tab or \"|\" splits the first rows into the same number of fields",
        ""};
    return import;
  }
  if (dialect.sepLine) {
    const size_t lineEnd = bytes.find_first_of("\r\n");
    bytes.remove_prefix(lineEnd == std::string_view::npos ? bytes.size() : lineEnd);
  }
  const CsvTable table = SplitCsv(bytes, dialect.delimiter);
  import.layout.delimiter = dialect.delimiter;
  if ((import.problem = FindLayout(table, options, import.layout))) return import;
  const CsvLayout& layout = import.layout;
  import.picksPerDraw = layout.picks;

  RowReader reader(table, layout, options);
  std::vector<CsvDraw> draws;
  draws.reserve(static_cast<size_t>(table.rowCount()));
  for (int row = layout.firstRow(); row < table.rowCount(); ++row) {
    // Counts good and bad rows alike; it is the whole against which the one-in-ten limits below
    // are measured.
    ++import.rowsRead;
    CsvDraw draw;
    if (const std::optional<std::string> reason = reader.read(row, draw)) {
      import.skipped.push_back({draw.line, *reason});
    } else {
      draws.push_back(draw);
    }
  }
  import.drawsRead = static_cast<int>(draws.size());
  // The sep line, when there was one, is line 1 of the file.
  if (dialect.sepLine) {
    for (CsvSkippedLine& s : import.skipped) ++s.line;
    for (CsvDraw& d : draws) ++d.line;
  }

  // Comes before the other refusals, because an open quote can swallow the rows after it and the
  // damage would be reported as something else.
  if (table.unclosedQuoteLine() != 0) {
    import.problem =
        CsvProblem{"line " + std::to_string(table.unclosedQuoteLine() + (dialect.sepLine ? 1 : 0)) +
                       ": a quoted field opens here and is never closed",
                   ""};
    return import;
  }
  // Taken before outliers join the skipped lines, so those do not count as bad rows.
  const int bad = static_cast<int>(import.skipped.size());
  // Asked before the general checks, so that a game with higher numbers is told the real cause. Of
  // 100 rows, 10 above the limit pass and 11 stop the import; multiplying avoids the rounding of a
  // division.
  if (10 * reader.aboveLimit() > import.rowsRead) {
    import.problem =
        CsvProblem{"the numbers go up to " + std::to_string(reader.highestAboveLimit()) +
                       "; the program holds numbers from 1 to 60 only",
                   ""};
    return import;
  }
  if (draws.empty()) {
    import.problem =
        CsvProblem{"no row holds a draw the program can keep; " + FirstReason(import.skipped), ""};
    return import;
  }
  if (10 * bad > import.rowsRead) {
    import.problem =
        CsvProblem{GroupedNumber(bad) + " of " + GroupedNumber(import.rowsRead) +
                       " rows are bad, more than one in ten; " + FirstReason(import.skipped),
                   ""};
    return import;
  }

  // Downloads come oldest or newest first: a history newest first, no date twice, turns round.
  const auto earlier = [](const CsvDraw& a, const CsvDraw& b) { return a.date < b.date; };
  // Finding no neighbours with a date equal or rising means the dates strictly fall, and reversing
  // is enough. With a date twice, reversing would also turn round the draws of that day; the
  // stable sort keeps them in file order.
  if (std::adjacent_find(draws.begin(), draws.end(), [](const CsvDraw& a, const CsvDraw& b) {
        return a.date <= b.date;
      }) == draws.end()) {
    std::reverse(draws.begin(), draws.end());
  } else if (!std::is_sorted(draws.begin(), draws.end(), earlier)) {
    std::stable_sort(draws.begin(), draws.end(), earlier);
  }
  import.repeatsDropped = DropRepeats(draws);

  const RuleChanges changes = FindRuleChanges(draws, layout.picks);
  size_t kept = 0;  // the draws kept move to the front, in place
  int drawsBefore = 0;
  int newHighest = 0;
  for (size_t i = 0; i < draws.size(); ++i) {
    const int top = HighestOf(draws[i], layout.picks);
    // Draws under the old rules are counted and left out before the outlier test, so an outlier
    // among them is not listed as skipped.
    if (i < changes.start && !options.keepAll) {
      ++drawsBefore;
      continue;
    }
    // The draw that starts the new rules is never an outlier itself, so it is always kept. The two
    // zeros are filled in after the loop.
    if (i == changes.start && changes.start > 0) {
      import.gameChange = CsvGameChange{draws[i].date, changes.oldHighest, 0, 0, options.keepAll};
    }
    // With a highest number given, the reader has already refused anything above it, so an outlier
    // that got this far is within the game.
    if (changes.outlier[i] && !options.highest) {
      // A number above all others around it, once: kept only when the player names the highest.
      import.skipped.push_back(
          {draws[i].line, std::to_string(top) + " is above every number of the draws around it" +
                              " (--highest " + std::to_string(top) + " keeps it)"});
      continue;
    }
    if (i < changes.start) {
      ++drawsBefore;
    } else {
      newHighest = std::max(newHighest, top);
    }
    // kept is at most i, so the draws ahead are untouched and i still matches its entry in
    // changes.outlier.
    draws[kept++] = draws[i];
  }
  draws.resize(kept);
  if (import.gameChange) {
    import.gameChange->newHighest = newHighest;
    import.gameChange->drawsBefore = drawsBefore;
  }
  if (draws.size() > static_cast<size_t>(kMaxImportedDraws)) {
    import.drawsBeforeCap = static_cast<int>(draws.size());
    // The draws are oldest first, so erasing from the front keeps the latest ones.
    draws.erase(draws.begin(), draws.end() - kMaxImportedDraws);
  }
  import.draws = std::move(draws);
  // Outliers were added after the bad rows and in date order; this brings the list back to the
  // order of the file.
  std::stable_sort(
      import.skipped.begin(), import.skipped.end(),
      [](const CsvSkippedLine& a, const CsvSkippedLine& b) { return a.line < b.line; });
  if (import.draws.empty()) {
    import.problem =
        CsvProblem{"no row holds a draw the program can keep; " + FirstReason(import.skipped), ""};
    return import;
  }
  import.highestNumber = options.highest.value_or(0);
  // Without the option the highest number is the highest among the draws kept, after the cap: a 49
  // game whose draws reach only 47 gets 47.
  if (!options.highest) {
    for (const CsvDraw& draw : import.draws) {
      import.highestNumber = std::max(import.highestNumber, HighestOf(draw, layout.picks));
    }
  }
  // Works on the draws finally kept, so the draw number of a skipped row shows up as missing too.
  FindDrawNumberGaps(import);
  import.title = options.title.value_or(options.fileTitle).substr(0, kMaxTitleLength);
  return import;
}

// Expects an import without a problem. numberCounts is not worked out here; that is the task of
// CountNumbers.
void StoreImport(const CsvImport& import, LotteryDatabase& out) {
  out.clearRecords();
  out.recordCount = static_cast<int16_t>(import.draws.size());
  out.picksPerDraw = static_cast<int16_t>(import.picksPerDraw);
  out.highestNumber = static_cast<int16_t>(import.highestNumber);
  out.lotteryTitle = import.title;
  for (size_t i = 0; i < import.draws.size(); ++i) {
    // Records and their number positions count from 1, the imported ones from 0, hence the shift
    // by one in both.
    DrawRecord& record = out.records[i + 1];
    record.drawDate = tk::formatDate(import.draws[i].date, import.datePattern);
    for (int p = 0; p < import.picksPerDraw; ++p) {
      record.numbers[static_cast<size_t>(p) + 1] = import.draws[i].numbers[static_cast<size_t>(p)];
    }
  }
}

}  // namespace numira
