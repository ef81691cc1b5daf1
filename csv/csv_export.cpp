/*
 * Turns the stored draws into CSV text and works out how an import would alter them. Formatting
 * first settles one day and month order for all the dates and stops with a problem if it cannot.
 * It then goes through the records once, writing each row as stored and noting what an import
 * would do to it. The draws that are kept are then searched for repeats, and the rest for dates
 * out of order. The notes only put those results into words, so they need the same database the
 * export was made from.
 */
#include "csv/csv_export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <tuple>
#include <vector>

#include "core/csv_dates.h"
#include "csv/csv_report_text.h"

namespace numira {
namespace {

constexpr size_t kListedRecords = 5;

std::string Quoted(const std::string& date) {
  return "\"" + ReportableText(date) + "\"";
}

const char* OrderName(tk::DateOrder order) {
  return order == tk::DateOrder::DayMonthYear ? "day-first" : "month-first";
}

// Why the stored dates cannot be read in one order: the first record that puts the day first
// and the first that puts the month first.
std::string DisagreeingRecords(const LotteryDatabase& db, int count) {
  // 0 means not found yet, which works because records count from 1.
  int dayFirst = 0;
  int monthFirst = 0;
  for (int r = 1; r <= count && (dayFirst == 0 || monthFirst == 0); ++r) {
    const DateShape shape = ShapeOfDate(db.records[r].drawDate);
    if (shape.style != DateStyle::DayMonth) continue;
    // 25-05 can only put the day first and 05-25 only the month; 05-06 fits both orders and proves
    // nothing.
    if (dayFirst == 0 && shape.first > 12 && shape.second <= 12) dayFirst = r;
    if (monthFirst == 0 && shape.second > 12 && shape.first <= 12) monthFirst = r;
  }
  return "record " + std::to_string(dayFirst) + " (" + Quoted(db.records[dayFirst].drawDate) +
         ") has the day first, record " + std::to_string(monthFirst) + " (" +
         Quoted(db.records[monthFirst].drawDate) + ") the month first";
}

// "records 1, 4, 5, 8, 11 and 3 more"
std::string RecordList(const std::vector<int>& records) {
  std::string text = records.size() == 1 ? "record " : "records ";
  const size_t listed = std::min(records.size(), kListedRecords);
  for (size_t i = 0; i < listed; ++i) {
    // The last number gets "and" only when the list is complete: "1, 4 and 5". With six records
    // the five listed keep their commas, and the "and" is left for "and 1 more".
    if (i > 0) text += i + 1 == listed && listed == records.size() ? " and " : ", ";
    text += std::to_string(records[i]);
  }
  if (records.size() > listed) {
    text += " and " + GroupedNumber(static_cast<int64_t>(records.size() - listed)) + " more";
  }
  return text;
}

}  // namespace

CsvExport FormatCsvFile(const LotteryDatabase& db, tk::DateOrder systemOrder,
                        std::optional<tk::DateOrder> dateOrder) {
  CsvExport result;
  // Both counts index fixed arrays below, so they are held to the rows and numbers those arrays
  // have.
  const int count = std::clamp<int>(db.recordCount, 0, kRecordRows - 1);
  const int picks = std::clamp<int>(db.picksPerDraw, 1, kMaxPicks);

  DateOrderEvidence evidence;
  // All the dates are weighed before the first row is written, since a single late record can
  // settle how the earlier ones are read.
  for (int r = 1; r <= count; ++r) evidence.add(ShapeOfDate(db.records[r].drawDate));
  const DateOrderDecision order = evidence.decide(dateOrder, systemOrder);
  if (order.basis == DateOrderBasis::Mixed) {
    result.problem = DisagreeingRecords(db, count);
    result.option = "--date-order dmy|mdy";
    return result;
  }
  if (order.basis == DateOrderBasis::Undecided) {
    result.problem = "the dates do not tell whether the day or the month comes first";
    result.option = "--date-order dmy|mdy";
    return result;
  }

  std::string& out = result.text;
  // An estimate per row: ten characters of date and a line feed, then a comma and up to three
  // digits for each number. A longer row only makes the string grow.
  out.reserve(static_cast<size_t>(count) * (11 + 4 * picks) + 40);
  out += "date";
  for (int p = 1; p <= picks; ++p) out += ",n" + std::to_string(p);
  out += '\n';
  // The draws an import keeps, in record order, to find those it drops or moves.
  struct Draw {
    int32_t date = 0;
    // Places past the picks in use stay 0 in every draw, so whole arrays can be compared.
    std::array<int16_t, kMaxPicks> numbers{};
    int record = 0;
  };
  std::vector<Draw> draws;
  draws.reserve(static_cast<size_t>(count));
  for (int r = 1; r <= count; ++r) {
    const DrawRecord& record = db.records[r];
    const std::optional<int32_t> date = ReadDate(record.drawDate, order.order);
    if (!date) {
      const tk::DateOrder other = order.order == tk::DateOrder::DayMonthYear
                                      ? tk::DateOrder::MonthDayYear
                                      : tk::DateOrder::DayMonthYear;
      // Tells a date of the other order from text that is no date: 25-05-2024 fails month-first
      // but reads day-first, so naming the order can help.
      const bool otherOrder = ShapeOfDate(record.drawDate).style == DateStyle::DayMonth &&
                              ReadDate(record.drawDate, other);
      // Starting afresh drops the rows and record lists gathered so far, so a problem never comes
      // with half a file.
      result = CsvExport();
      result.problem = "record " + std::to_string(r) + ": " + Quoted(record.drawDate) +
                       (otherOrder ? std::string(" is not a ") + OrderName(order.order) + " date"
                                   : std::string(" is not a date"));
      if (otherOrder && order.basis == DateOrderBasis::Option) {
        result.problem += " (--date-order)";
      } else if (otherOrder) {
        result.option = "--date-order dmy|mdy";
      }
      return result;
    }
    out += tk::formatDate(*date, "YYYY-MM-DD");
    Draw draw{*date, {}, r};
    for (int p = 1; p <= picks; ++p) {
      char digits[8];
      // to_chars writes no terminating zero, hence the end pointer; the longest int16_t, -32768,
      // takes six of the eight places.
      const auto end = std::to_chars(digits, digits + sizeof digits, record.numbers[p]).ptr;
      out += ',';
      out.append(digits, end);
      draw.numbers[static_cast<size_t>(p - 1)] = record.numbers[p];
    }
    out += '\n';

    const auto numbers = draw.numbers.begin();
    // The row is already in the text; from here on only the import's view counts. A record that
    // fails this test or the next is left out of draws, so it affects neither repeats nor date
    // order, and it is listed under one reason only.
    if (std::any_of(numbers, numbers + picks, [](int16_t n) { return n < 1 || n > kMaxNumber; })) {
      result.outOfRange.push_back(r);
      continue;
    }
    // Must be asked before the sort below, which destroys the answer. The sort in turn brings
    // equal numbers side by side for adjacent_find and puts the highest last.
    const bool sorted = std::is_sorted(numbers, numbers + picks);
    std::sort(numbers, numbers + picks);
    if (std::adjacent_find(numbers, numbers + picks) != numbers + picks) {
      result.repeatedNumber.push_back(r);
      continue;
    }
    if (!sorted) result.unsortedNumbers.push_back(r);
    result.highestHeld = std::max<int>(result.highestHeld, numbers[picks - 1]);
    draws.push_back(draw);
  }

  // Exact repeats: the first in record order stays. A database in date order holds them among
  // the records of one date; any other is sorted to find them.
  std::vector<bool> repeat(static_cast<size_t>(count) + 1, false);
  // The numbers are sorted by now, so 5, 3, 9 and 3, 5, 9 on one date count as the same draw.
  const auto same = [](const Draw& a, const Draw& b) {
    return a.date == b.date && a.numbers == b.numbers;
  };
  if (std::is_sorted(draws.begin(), draws.end(),
                     [](const Draw& a, const Draw& b) { return a.date < b.date; })) {
    for (size_t i = 1; i < draws.size(); ++i) {
      // Walks back from the draw just before i and stops at the first other date, so only
      // neighbours of the same date are compared.
      for (size_t k = i; k-- > 0 && draws[k].date == draws[i].date;) {
        if (same(draws[k], draws[i])) {
          repeat[static_cast<size_t>(draws[i].record)] = true;
          break;
        }
      }
    }
  } else {
    std::vector<const Draw*> byDate;
    byDate.reserve(draws.size());
    for (const Draw& draw : draws) byDate.push_back(&draw);
    // Pointers are sorted so that draws itself keeps record order for the last pass. The record
    // number as the final key puts the earliest of equal draws first, and each one after it is
    // marked.
    std::sort(byDate.begin(), byDate.end(), [](const Draw* a, const Draw* b) {
      return std::tie(a->date, a->numbers, a->record) < std::tie(b->date, b->numbers, b->record);
    });
    for (size_t i = 1; i < byDate.size(); ++i) {
      if (same(*byDate[i], *byDate[i - 1])) repeat[static_cast<size_t>(byDate[i]->record)] = true;
    }
  }
  std::optional<int32_t> latest;
  for (const Draw& draw : draws) {
    if (repeat[static_cast<size_t>(draw.record)]) {
      result.exactRepeats.push_back(draw.record);
      continue;
    }
    // Compared with the latest date so far, not with the previous record: for days 1, 5, 3, 4 both
    // 3 and 4 are listed, as both come after 5.
    if (latest && draw.date < *latest) result.earlierDates.push_back(draw.record);
    latest = std::max(latest.value_or(draw.date), draw.date);
  }
  return result;
}

std::string ExportNotes(const CsvExport& csv, const LotteryDatabase& db) {
  std::string notes;
  const auto note = [&notes](const std::vector<int>& records, const char* what) {
    if (records.empty()) return;
    notes += GroupedNumber(static_cast<int64_t>(records.size())) +
             (records.size() == 1 ? " record " : " records ") + what + ": " + RecordList(records) +
             "\n";
  };
  note(csv.repeatedNumber, "with a number twice, skipped");
  note(csv.outOfRange,
       "with a number outside 1\xE2\x80\x93"
       "60, skipped");
  note(csv.unsortedNumbers, "with numbers not ascending, sorted");
  note(csv.earlierDates, "dated before a record above, moved into date order");
  note(csv.exactRepeats, "the same as a record above, dropped");
  // No record is in both lists, so the sum counts each skipped one once.
  const int skipped = static_cast<int>(csv.repeatedNumber.size() + csv.outOfRange.size());
  // Exactly a tenth still passes: 10 skipped of 100 gives no line, 11 does.
  if (10 * skipped > db.recordCount) {
    notes += "more than one record in ten is skipped: an import refuses the file\n";
  }
  // highestHeld stays 0 when no draw was kept, and then there is no highest number to report.
  if (csv.highestHeld > 0 && csv.highestHeld < db.highestNumber) {
    notes += "no record holds " + std::to_string(db.highestNumber) +
             ", the highest number: " + "an import takes " + std::to_string(csv.highestHeld) +
             " (--highest " + std::to_string(db.highestNumber) + " keeps it)\n";
  }
  if (notes.empty()) return "";
  return "an import of the file does not give back the database as it is:\n" + notes;
}

}  // namespace numira
