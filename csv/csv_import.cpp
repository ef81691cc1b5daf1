#include "csv/csv_import.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <utility>

#include "core/csv_dates.h"
#include "core/csv_numbers.h"
#include "core/csv_table.h"
#include "csv/csv_dialect.h"
#include "csv/csv_report_text.h"

namespace numira {
namespace {

constexpr size_t kMaxTitleLength = 32767;
// A rise of the highest number is a change of rules when it recurs in the draws that follow.
constexpr int kGameChangeWindow = 100;
constexpr int kGameChangeRecurrences = 3;
// A number of the game recurs this many times, on average, in the draws around a lone one.
constexpr int kExpectedRecurrences = 12;
// The skipped lines a problem's message names.
constexpr size_t kProblemLines = 5;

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
  // dates: the fields of the date column's dates, by row from the first.
  RowReader(const CsvTable& table, const CsvLayout& layout, const CsvImportOptions& options,
            const std::vector<DateParts>& dates)
      : table_(table), layout_(layout), options_(options), dates_(dates) {}

  std::optional<std::string> read(int row, CsvDraw& draw) {
    const CsvTable::Row fields = table_.row(row);
    const auto field = [&fields](int col) {
      return col < fields.size() ? fields.field(col) : std::string_view();
    };
    draw.line = table_.line(row);
    if (std::optional<std::string> reason = checkWidth(fields)) return reason;
    if (const int col = layout_.drawNumberColumn; col >= 0 && col < fields.size()) {
      draw.drawNumber = fields.wholeNumber(col);
    }
    if (layout_.dateParts[0] >= 0) {
      // A date in parts: year, month (a number or a name) and day.
      const std::string_view year = field(layout_.dateParts[0]);
      const std::string_view month = field(layout_.dateParts[1]);
      const std::string_view day = field(layout_.dateParts[2]);
      if (year.empty() && month.empty() && day.empty()) return "no date";
      const auto y = ReadWholeNumber(year);
      const auto d = ReadWholeNumber(day);
      const auto m = ReadWholeNumber(month);
      const int64_t monthValue = m ? *m : MonthOfName(month);
      const std::optional<int32_t> date =
          y && d ? tk::serialOfDate(static_cast<int>(std::clamp<int64_t>(*y, 0, 9999)),
                                    static_cast<int>(std::clamp<int64_t>(monthValue, 0, 99)),
                                    static_cast<int>(std::clamp<int64_t>(*d, 0, 99)))
                 : std::nullopt;
      if (!date) return Quoted(year) + ", " + Quoted(month) + ", " + Quoted(day) + " is not a date";
      draw.date = *date;
      return readNumbers(fields, draw);
    }
    const std::string_view dateField = field(layout_.dateColumn);
    if (dateField.empty()) return "no date";
    const DateParts& parts = dates_[static_cast<size_t>(row - layout_.firstRow())];
    const std::optional<int32_t> date = layout_.compactDates
                                            ? ReadCompactDate(dateField)
                                            : ReadDate(parts, layout_.dateOrder.order);
    if (!date) {
      if (parts.style == DateStyle::DayMonth && layout_.dateOrder.basis != DateOrderBasis::Option &&
          ReadDate(parts, OtherOrder())) {
        return Quoted(dateField) + " is not a " + OrderName() + " date";
      }
      return Quoted(dateField) + " is not a date";
    }
    draw.date = *date;
    return readNumbers(fields, draw);
  }

  int aboveLimit() const { return aboveLimit_; }
  int64_t highestAboveLimit() const { return highestAboveLimit_; }

 private:
  std::optional<std::string> readNumbers(const CsvTable::Row& fields, CsvDraw& draw) {
    const auto field = [&fields](int col) {
      return col < fields.size() ? fields.field(col) : std::string_view();
    };
    // At most ten numbers: a draw's picks.
    std::array<int64_t, kMaxPicks> values;
    const auto picks = static_cast<size_t>(layout_.picks);
    if (layout_.numberList) {
      const std::string_view list = field(layout_.numbersColumn);
      if (list.empty()) return "no numbers";
      if (!ReadNumberList(list, list_)) {
        const std::optional<int64_t> one = ReadWholeNumber(list);
        if (!one) return Quoted(list) + " is not a list of numbers";
        list_.assign(1, *one);
      }
      const auto count = static_cast<int>(list_.size());
      if (count < layout_.picks || (count > layout_.picks && !options_.picks)) {
        return std::to_string(count) + (count == 1 ? " number, " : " numbers, ") +
               std::to_string(layout_.picks) + " expected";
      }
      std::copy_n(list_.begin(), picks, values.begin());
    } else {
      // The columns the row has of the numbers'; any after them are missing.
      const size_t present = static_cast<size_t>(
          std::clamp(fields.size() - layout_.numbersColumn, 0, static_cast<int>(picks)));
      for (size_t i = 0; i < present; ++i) {
        const int col = layout_.numbersColumn + static_cast<int>(i);
        const std::optional<int64_t> value = fields.wholeNumber(col);
        if (!value) {
          if (field(col).empty()) return "number " + std::to_string(i + 1) + " is missing";
          return Quoted(field(col)) + " is not a number";
        }
        values[i] = *value;
      }
      if (present < picks) return "number " + std::to_string(present + 1) + " is missing";
    }
    // The options are checked: the highest number asked for is at most the program's.
    const int64_t highest = options_.highest.value_or(kMaxNumber);
    // The numbers as bits, which come out in ascending order: at most ten, from 1 to 60.
    uint64_t seen = 0;
    uint64_t twice = 0;
    for (size_t i = 0; i < picks; ++i) {
      const int64_t value = values[i];
      if (value < 1) return std::to_string(value) + " is below 1";
      if (value > highest) {
        if (value > kMaxNumber) {
          ++aboveLimit_;
          highestAboveLimit_ = std::max(highestAboveLimit_, value);
          return std::to_string(value) + " is above 60, the highest number the program holds";
        }
        return std::to_string(value) + " is above the highest number " + std::to_string(highest);
      }
      const uint64_t bit = uint64_t{1} << value;
      twice |= seen & bit;
      seen |= bit;
    }
    if (twice != 0) return std::to_string(std::countr_zero(twice)) + " appears twice";
    for (size_t i = 0; seen != 0; ++i, seen &= seen - 1) {
      draw.numbers[i] = static_cast<int16_t>(std::countr_zero(seen));
    }
    return std::nullopt;
  }

  // A row with more fields than the table (two draws joined on one line, or a row of an older
  // layout) is read as no draw; the guess of two draws is named only when the row is about twice
  // as wide, the last field of one draw and the first of the next run together. A row with fewer
  // says which field it lacks as it is read; one short of fields after those read (an empty bonus
  // left out, as players' copies do) is a draw.
  std::optional<std::string> checkWidth(const CsvTable::Row& fields) const {
    const int width = layout_.tableWidth;
    const int size = fields.size();
    for (int col = width; col < size; ++col) {
      if (!fields.field(col).empty()) {
        return std::to_string(size) + " fields where the table has " + std::to_string(width) +
               (size >= 2 * width - 1 ? " (two draws on one line?)" : "");
      }
    }
    return std::nullopt;
  }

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
  const std::vector<DateParts>& dates_;
  std::vector<int64_t> list_;  // the numbers of a list field
  int aboveLimit_ = 0;
  int64_t highestAboveLimit_ = 0;
};

// The numbers of a draw read are ascending.
int HighestOf(const CsvDraw& draw, int picks) {
  return draw.numbers[static_cast<size_t>(picks) - 1];
}

bool SameDraw(const CsvDraw& a, const CsvDraw& b) {
  return a.date == b.date && a.numbers == b.numbers;
}

// Drops the exact repeats of draws sorted by date, in place; returns how many.
int DropRepeats(std::vector<CsvDraw>& draws) {
  size_t kept = 0;
  size_t sameDate = 0;  // the first kept draw of the current date
  for (size_t i = 0; i < draws.size(); ++i) {
    if (kept > 0 && draws[kept - 1].date != draws[i].date) sameDate = kept;
    const auto first = draws.begin() + static_cast<std::ptrdiff_t>(sameDate);
    const auto last = draws.begin() + static_cast<std::ptrdiff_t>(kept);
    if (std::none_of(first, last, [&](const CsvDraw& k) { return SameDraw(k, draws[i]); })) {
      if (kept != i) draws[kept] = draws[i];  // most histories repeat no draw: none moves
      ++kept;
    }
  }
  const int dropped = static_cast<int>(draws.size() - kept);
  draws.resize(kept);
  return dropped;
}

// How many of the draws before and after a draw to look at: enough that a number as high as its
// highest would recur in them kExpectedRecurrences times on average, if the game had it (each
// draw holds a given number of 1 to N with the chance picks / N), as evenly as the history
// allows. False when the history holds fewer.
bool WindowAround(size_t before, size_t after, size_t needed, size_t& earlier, size_t& later) {
  if (before + after < needed) return false;
  later = std::min(after, needed / 2);
  earlier = std::min(before, needed - later);
  later = std::min(after, needed - earlier);
  return true;
}

// The indices of the draws whose highest number stands alone: no draw in the window around
// holds one as high. The nearest draws before and after with a highest number as high or
// higher come from two passes over a stack of ever lower ones.
void FindLoneHighNumbers(const std::vector<CsvDraw>& draws, int picks,
                         const std::array<size_t, kMaxNumber + 1>& needed,
                         std::vector<size_t>& lone) {
  constexpr uint32_t kNone = UINT32_MAX;
  const auto n = static_cast<uint32_t>(draws.size());
  std::vector<uint8_t> tops(n);
  for (uint32_t i = 0; i < n; ++i) tops[i] = static_cast<uint8_t>(HighestOf(draws[i], picks));
  std::vector<uint32_t> before(n, kNone);
  std::vector<uint32_t> stack;
  stack.reserve(64);
  for (uint32_t i = 0; i < n; ++i) {
    while (!stack.empty() && tops[stack.back()] < tops[i]) stack.pop_back();
    if (!stack.empty()) before[i] = stack.back();
    stack.push_back(i);
  }
  stack.clear();
  lone.clear();
  for (uint32_t i = n; i-- > 0;) {
    while (!stack.empty() && tops[stack.back()] < tops[i]) stack.pop_back();
    const uint32_t after = stack.empty() ? kNone : stack.back();
    stack.push_back(i);
    size_t earlier = 0;
    size_t later = 0;
    if (WindowAround(i, n - 1 - i, needed[tops[i]], earlier, later) &&
        (before[i] == kNone || before[i] < i - earlier) && (after == kNone || after > i + later)) {
      lone.push_back(i);
    }
  }
  std::reverse(lone.begin(), lone.end());
}

// Takes out the draws whose highest number stands alone: above every number of the draws around
// it and held by none of them, though there are enough of them that a number of the game would
// recur. Such a number is a typing error, wherever it stands in the history; a change of the
// game's rules shows in many draws. Repeats until none is left, since one taken out may have
// hidden another.
void SkipLoneHighNumbers(std::vector<CsvDraw>& draws, int picks,
                         std::vector<CsvSkippedLine>& skipped) {
  std::array<size_t, kMaxNumber + 1> needed{};
  for (int top = 1; top <= kMaxNumber; ++top) {
    needed[static_cast<size_t>(top)] =
        static_cast<size_t>((kExpectedRecurrences * top + picks - 1) / picks);
  }
  std::vector<size_t> lone;
  FindLoneHighNumbers(draws, picks, needed, lone);
  if (lone.empty()) return;

  struct Lone {
    size_t origin;  // the index among the draws given
    int line;
    int top;
  };
  std::vector<Lone> found;
  std::vector<size_t> origin(draws.size());
  for (size_t i = 0; i < origin.size(); ++i) origin[i] = i;
  while (!lone.empty()) {
    size_t kept = 0;
    size_t next = 0;
    for (size_t i = 0; i < draws.size(); ++i) {
      if (next < lone.size() && lone[next] == i) {
        found.push_back({origin[i], draws[i].line, HighestOf(draws[i], picks)});
        ++next;
        continue;
      }
      origin[kept] = origin[i];
      draws[kept++] = draws[i];
    }
    draws.resize(kept);
    origin.resize(kept);
    FindLoneHighNumbers(draws, picks, needed, lone);
  }
  // Each is told with the highest number of the draws kept around it.
  const size_t n = draws.size();
  for (const Lone& l : found) {
    // The draws kept before it: [0, at).
    const auto at = static_cast<size_t>(std::lower_bound(origin.begin(), origin.end(), l.origin) -
                                        origin.begin());
    size_t earlier = at;
    size_t later = n - at;
    WindowAround(at, n - at, needed[static_cast<size_t>(l.top)], earlier, later);
    int established = 0;
    for (size_t k = at - earlier; k < at + later; ++k) {
      established = std::max(established, HighestOf(draws[k], picks));
    }
    const std::string top = std::to_string(l.top);
    skipped.push_back({l.line, top + " is above every other number (" +
                                   std::to_string(established) +
                                   ") and does not recur; --highest " + top + " keeps it"});
  }
}

// Finds where the game's numbers rose above every number of the 200 or more draws before, in a
// rise that recurs in the draws that follow: the first draw under the latest rules.
struct RuleChange {
  size_t start = 0;
  int oldHighest = 0;
  std::vector<size_t> starts;  // every change found, oldest first
};

RuleChange FindRuleChange(const std::vector<CsvDraw>& draws, int picks) {
  RuleChange found;
  int highest = 0;
  const size_t n = draws.size();
  for (size_t i = 0; i < n; ++i) {
    const int top = HighestOf(draws[i], picks);
    if (top > highest && i - found.start >= kDrawsBeforeGameChange) {
      int recurrences = 0;
      for (size_t j = i; j < std::min(n, i + kGameChangeWindow); ++j) {
        if (HighestOf(draws[j], picks) > highest) ++recurrences;
      }
      if (recurrences >= kGameChangeRecurrences) {
        found.start = i;
        found.oldHighest = highest;
        found.starts.push_back(i);
      }
    }
    highest = std::max(highest, top);
  }
  return found;
}

// Sorts draw numbers, which a history mostly holds in order, rising or falling.
void SortNumbers(std::vector<int64_t>& numbers) {
  if (std::is_sorted(numbers.begin(), numbers.end())) return;
  if (std::is_sorted(numbers.rbegin(), numbers.rend())) {
    std::reverse(numbers.begin(), numbers.end());
    return;
  }
  std::sort(numbers.begin(), numbers.end());
}

// Draw numbers missing between the oldest and newest kept draw: those that no row read holds
// (a skipped row is reported as skipped, not as missing); and those held by two kept draws.
// year is the year of a count that restarts each year, 0 for numbers that run on.
void FindGapsAmong(CsvImport& import, std::vector<int64_t>& kept, std::vector<int64_t>& read,
                   int year) {
  if (kept.empty()) return;
  SortNumbers(kept);
  for (size_t i = 1; i < kept.size(); ++i) {
    if (year == 0 && kept[i] == kept[i - 1] &&
        (import.repeatedDrawNumbers.empty() || import.repeatedDrawNumbers.back() != kept[i])) {
      import.repeatedDrawNumbers.push_back(kept[i]);
    }
  }
  SortNumbers(read);
  read.erase(std::unique(read.begin(), read.end()), read.end());
  const auto first = std::lower_bound(read.begin(), read.end(), kept.front());
  const auto last = std::upper_bound(first, read.end(), kept.back());
  for (auto it = first; it != last && it + 1 != last; ++it) {
    if (it[1] > it[0] + 1) import.missingDrawNumbers.push_back({it[0] + 1, it[1] - 1, year});
  }
}

int YearOf(int32_t date) {
  return tk::civilFromSerial(date).year;
}

// How the draw numbers count: on and on, a year and a number in one (2017021 for the 21st draw
// of 2017), or a count that restarts each year; told from the kept draws, oldest first.
enum class DrawNumberScheme : uint8_t { Running, YearAndNumber, CountPerYear, Unknown };

DrawNumberScheme SchemeOf(const std::vector<CsvDraw>& draws) {
  int numbered = 0;
  int yearAndNumber = 0;
  int steps = 0;
  int up = 0;
  int down = 0;
  int restarts = 0;  // falls where the year changes
  const CsvDraw* last = nullptr;
  for (const CsvDraw& draw : draws) {
    if (!draw.drawNumber) continue;
    ++numbered;
    const int64_t n = *draw.drawNumber;
    // The calendar is asked only about numbers that may hold a year, and about falls.
    if (n >= 1900000 && n < 2101000 && n / 1000 == YearOf(draw.date) && n % 1000 != 0) {
      ++yearAndNumber;
    }
    if (last) {
      ++steps;
      const int64_t before = *last->drawNumber;
      if (n > before) ++up;
      if (n < before) {
        if (YearOf(last->date) != YearOf(draw.date)) {
          ++restarts;
        } else {
          ++down;
        }
      }
    }
    last = &draw;
  }
  if (numbered == 0) return DrawNumberScheme::Running;
  if (10 * yearAndNumber >= 9 * numbered) return DrawNumberScheme::YearAndNumber;
  if (restarts == 0) {
    // Numbers that rise or fall with the dates but here and there.
    return 10 * std::min(up, down) <= steps ? DrawNumberScheme::Running : DrawNumberScheme::Unknown;
  }
  return 10 * down <= steps ? DrawNumberScheme::CountPerYear : DrawNumberScheme::Unknown;
}

void FindDrawNumberGaps(CsvImport& import, std::vector<std::pair<int64_t, int32_t>>& read) {
  const DrawNumberScheme scheme = SchemeOf(import.draws);
  if (scheme == DrawNumberScheme::Unknown) return;  // no gap can be told
  // The key that numbers count within: the year of a per-year count, else one for all.
  const auto keyOf = [scheme](int64_t number, int32_t date) -> int {
    if (scheme == DrawNumberScheme::YearAndNumber) return static_cast<int>(number / 1000);
    if (scheme == DrawNumberScheme::CountPerYear) return date == 0 ? -1 : YearOf(date);
    return 0;
  };
  // The draw numbers kept and read, by key.
  using Group = std::pair<std::vector<int64_t>, std::vector<int64_t>>;
  std::map<int, Group> groups;
  // Neighbouring draws nearly always share a key: the group of the last one is tried first.
  int lastKey = 0;
  Group* lastGroup = nullptr;
  const auto groupOf = [&](int key, bool add) {
    if (lastGroup == nullptr || key != lastKey) {
      const auto it = add ? groups.try_emplace(key).first : groups.find(key);
      lastKey = key;
      lastGroup = it == groups.end() ? nullptr : &it->second;
    }
    return lastGroup;
  };
  for (const CsvDraw& draw : import.draws) {
    if (draw.drawNumber) {
      groupOf(keyOf(*draw.drawNumber, draw.date), true)->first.push_back(*draw.drawNumber);
    }
  }
  lastGroup = nullptr;
  for (const auto& [number, date] : read) {
    if (Group* const group = groupOf(keyOf(number, date), false)) group->second.push_back(number);
  }
  for (auto& [key, numbers] : groups) {
    FindGapsAmong(import, numbers.first, numbers.second,
                  scheme == DrawNumberScheme::CountPerYear ? key : 0);
  }
}

// The first few skipped lines with their reasons, for a problem's message.
std::string FirstReasons(const std::vector<CsvSkippedLine>& skipped) {
  std::string text;
  const size_t listed = std::min(skipped.size(), kProblemLines);
  for (size_t i = 0; i < listed; ++i) {
    if (i > 0) text += "; ";
    text += "line " + std::to_string(skipped[i].line) + ": " + skipped[i].reason;
  }
  if (skipped.size() > listed) {
    text += "; and " + GroupedNumber(static_cast<int64_t>(skipped.size() - listed)) + " more";
  }
  return text;
}

// A text saved as UTF-16: a byte-order mark, or a NUL in nearly every other byte of its start.
bool IsUtf16(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
  const size_t pairs = std::min<size_t>(bytes.size(), 512) / 2;
  if (pairs < 2) return false;
  size_t evenNuls = 0;
  size_t oddNuls = 0;
  for (size_t i = 0; i < pairs; ++i) {
    evenNuls += bytes[2 * i] == '\0' ? 1 : 0;
    oddNuls += bytes[2 * i + 1] == '\0' ? 1 : 0;
  }
  return 4 * std::max(evenNuls, oddNuls) >= 3 * pairs;
}

// Why no delimiter splits the text, when it holds nothing to split.
std::optional<CsvProblem> EmptyText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  bytes = bytes.substr(0, bytes.find('\x1a'));
  if (bytes.empty()) return CsvProblem{"the file is empty", ""};
  if (bytes.find_first_not_of(" \t\r\n,;|") == std::string_view::npos) {
    return CsvProblem{"the file holds only blank lines", ""};
  }
  return std::nullopt;
}

// When numbers repeat in so many draws that the import fails for them alone (and in three or
// more, so that chance does not tell), one column fewer at either end that holds no number
// twice: the columns read take in a code as well.
std::string ColumnsWithoutRepeats(const CsvTable& table, const CsvLayout& layout, int rowsRead) {
  if (layout.numberList || layout.numberColumns < 3) return "";
  const auto repeats = [&](int first, int last) {
    int rows = 0;
    std::vector<int64_t> values;
    for (int row = layout.firstRow(); row < table.rowCount(); ++row) {
      values.clear();
      for (int col = first; col <= last; ++col) {
        if (const auto value = table.wholeNumber(row, col)) values.push_back(*value);
      }
      std::sort(values.begin(), values.end());
      if (std::adjacent_find(values.begin(), values.end()) != values.end()) ++rows;
    }
    return rows;
  };
  const int first = layout.numbersColumn;
  const int last = first + layout.numberColumns - 1;
  if (const int rows = repeats(first, last); rows < 3 || 10 * rows <= rowsRead) return "";
  const std::array<std::pair<int, int>, 2> choices = {{{first + 1, last}, {first, last - 1}}};
  for (const auto& [from, to] : choices) {
    if (repeats(from, to) == 0) {
      return "; columns " + NumberRange(from + 1, to + 1) + " hold no number twice";
    }
  }
  return "";
}

CsvImport ReadCsv(std::string_view bytes, const CsvImportOptions& options) {
  CsvImport import;
  import.datePattern = options.datePattern;
  if ((import.problem = CheckOptions(options))) return import;

  if (bytes.size() > kMaxCsvText) {
    import.problem = CsvProblem{"the file is larger than 1 GiB", ""};
    return import;
  }
  if (IsUtf16(bytes)) {
    import.problem = CsvProblem{"saved as UTF-16; save it as UTF-8 (or Windows-1252) CSV", ""};
    return import;
  }
  const CsvDialect dialect = DetectDialect(bytes);
  if (dialect.delimiter == 0) {
    import.problem = EmptyText(bytes);
    if (!import.problem) {
      import.problem = CsvProblem{
          "no comma, semicolon, tab or \"|\" splits the first rows into the same number of "
          "fields",
          ""};
    }
    return import;
  }
  if (dialect.sepLine) {
    // Its line end stays: the table's lines count from the file's first line.
    const size_t lineEnd = bytes.find_first_of("\r\n");
    bytes.remove_prefix(lineEnd == std::string_view::npos ? bytes.size() : lineEnd);
  }
  const CsvTable table = SplitCsv(bytes, dialect.delimiter);
  import.layout.delimiter = dialect.delimiter;
  std::vector<DateParts> dates;
  if ((import.problem = FindLayout(table, options, import.layout, &dates))) return import;
  const CsvLayout& layout = import.layout;
  import.picksPerDraw = layout.picks;

  RowReader reader(table, layout, options, dates);
  std::vector<CsvDraw> draws;
  draws.reserve(static_cast<size_t>(table.rowCount()));
  std::vector<std::pair<int64_t, int32_t>> drawNumbersRead;  // with the date, 0 when none
  for (int row = layout.firstRow(); row < table.rowCount(); ++row) {
    ++import.rowsRead;
    CsvDraw draw;
    if (const std::optional<std::string> reason = reader.read(row, draw)) {
      import.skipped.push_back({draw.line, *reason});
    } else {
      draws.push_back(draw);
    }
    if (draw.drawNumber) drawNumbersRead.emplace_back(*draw.drawNumber, draw.date);
  }
  import.drawsRead = static_cast<int>(draws.size());

  if (table.unclosedQuoteLine() != 0) {
    import.problem = CsvProblem{"line " + std::to_string(table.unclosedQuoteLine()) +
                                    ": a quoted field opens here and is never closed",
                                ""};
    return import;
  }
  const int bad = static_cast<int>(import.skipped.size());
  if (10 * reader.aboveLimit() > import.rowsRead) {
    import.problem =
        CsvProblem{"the numbers go up to " + std::to_string(reader.highestAboveLimit()) +
                       "; the program holds numbers from 1 to 60 only",
                   ""};
    return import;
  }
  if (draws.empty() || 10 * bad > import.rowsRead) {
    std::string text = draws.empty()
                           ? "no row holds a draw the program can keep; "
                           : GroupedNumber(bad) + " of " + GroupedNumber(import.rowsRead) +
                                 " rows are bad, more than one in ten; ";
    text += FirstReasons(import.skipped);
    const std::string columns = ColumnsWithoutRepeats(table, layout, import.rowsRead);
    import.problem = CsvProblem{text + columns, columns.empty() ? "" : "--numbers FIRST-LAST"};
    return import;
  }

  // Downloads come oldest or newest first: a history newest first, no date twice, turns round.
  const auto earlier = [](const CsvDraw& a, const CsvDraw& b) { return a.date < b.date; };
  if (std::adjacent_find(draws.begin(), draws.end(), [](const CsvDraw& a, const CsvDraw& b) {
        return a.date <= b.date;
      }) == draws.end()) {
    std::reverse(draws.begin(), draws.end());
  } else if (!std::is_sorted(draws.begin(), draws.end(), earlier)) {
    std::stable_sort(draws.begin(), draws.end(), earlier);
  }
  import.repeatsDropped = DropRepeats(draws);
  // A number above all others once is kept only when the player names the highest.
  // ... but in the program's own export, which holds what the player kept.
  if (!options.highest && !layout.ownExport) {
    SkipLoneHighNumbers(draws, layout.picks, import.skipped);
  }

  const RuleChange change = FindRuleChange(draws, layout.picks);
  if (change.start > 0) {
    int newHighest = 0;
    for (size_t i = change.start; i < draws.size(); ++i) {
      newHighest = std::max(newHighest, HighestOf(draws[i], layout.picks));
    }
    import.gameChange = CsvGameChange{draws[change.start].date, change.oldHighest, newHighest,
                                      static_cast<int>(change.start),
                                      options.keepAll || options.keepEveryDraw || layout.ownExport};
    if (!import.gameChange->keptAll) {
      draws.erase(draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(change.start));
    }
  }
  if (options.keepEveryDraw) {
    import.eraStarts.push_back(0);
    import.eraStarts.insert(import.eraStarts.end(), change.starts.begin(), change.starts.end());
  } else if (draws.size() > static_cast<size_t>(kMaxImportedDraws)) {
    import.drawsBeforeCap = static_cast<int>(draws.size());
    draws.erase(draws.begin(), draws.end() - kMaxImportedDraws);
  }
  import.draws = std::move(draws);
  std::stable_sort(
      import.skipped.begin(), import.skipped.end(),
      [](const CsvSkippedLine& a, const CsvSkippedLine& b) { return a.line < b.line; });
  if (import.draws.empty()) {
    import.problem =
        CsvProblem{"no row holds a draw the program can keep; " + FirstReasons(import.skipped), ""};
    return import;
  }
  import.highestNumber = options.highest.value_or(0);
  if (!options.highest) {
    for (const CsvDraw& draw : import.draws) {
      import.highestNumber = std::max(import.highestNumber, HighestOf(draw, layout.picks));
    }
  }
  FindDrawNumberGaps(import, drawNumbersRead);
  import.title = StoredTitle(options.title.value_or(options.fileTitle));
  return import;
}

}  // namespace

std::string StoredTitle(std::string_view title) {
  std::string stored(title.substr(0, kMaxTitleLength));
  for (char& c : stored) {
    if (c == '"') c = '\'';
    if (c == '\r' || c == '\n' || c == '\x1a') c = ' ';
  }
  return stored;
}

CsvImport ImportCsv(std::string_view bytes, const CsvImportOptions& options) {
  CsvImport import = ReadCsv(bytes, options);
  if (import.problem) import.problem->settles = CsvSettingOf(import.problem->option);
  return import;
}

void StoreImport(const CsvImport& import, LotteryDatabase& out) {
  out.clearRecords();
  out.recordCount = static_cast<int16_t>(import.draws.size());
  out.picksPerDraw = static_cast<int16_t>(import.picksPerDraw);
  out.highestNumber = static_cast<int16_t>(import.highestNumber);
  out.lotteryTitle = import.title;
  for (size_t i = 0; i < import.draws.size(); ++i) out.records[i + 1] = StoredRecord(import, i);
}

DrawRecord StoredRecord(const CsvImport& import, size_t index) {
  const CsvDraw& draw = import.draws[index];
  DrawRecord record;
  record.drawDate = tk::formatDate(draw.date, import.datePattern);
  for (int p = 0; p < import.picksPerDraw; ++p) {
    record.numbers[static_cast<size_t>(p) + 1] = draw.numbers[static_cast<size_t>(p)];
  }
  return record;
}

}  // namespace numira
