/*
 * Writes the draws out as CSV text in two passes over the records. The first gathers the stored
 * dates to settle one reading order for the whole column; the second reads each date again in that
 * order and appends its row. A failure leaves text empty and problem set.
 */
#include "core/csv_export.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "core/csv_dates.h"
#include "core/csv_report_text.h"

namespace numira {

CsvExport FormatCsvFile(const LotteryDatabase& db, tk::DateOrder systemOrder) {
  CsvExport result;
  const int count = std::clamp<int>(db.recordCount, 0, kRecordRows - 1);
  const int picks = std::clamp<int>(db.picksPerDraw, 1, kMaxPicks);

  DateOrderEvidence evidence;
  for (int r = 1; r <= count; ++r) evidence.add(ShapeOfDate(db.records[r].drawDate));
  const DateOrderDecision order = evidence.decide(std::nullopt, systemOrder);
  if (order.basis == DateOrderBasis::Mixed || order.basis == DateOrderBasis::Undecided) {
    result.problem = "the dates do not tell whether the day or the month comes first";
    return result;
  }

  std::string& out = result.text;
  // A row takes 10 date characters and a line end, plus a comma and up to three digits per number:
  // 35 bytes with 6 picks. The 40 covers the header, 36 bytes at 10 picks.
  out.reserve(static_cast<size_t>(count) * (11 + 4 * picks) + 40);
  out += "date";
  for (int p = 1; p <= picks; ++p) out += ",n" + std::to_string(p);
  out += '\n';
  for (int r = 1; r <= count; ++r) {
    const DrawRecord& record = db.records[r];
    const std::optional<int32_t> date = ReadDate(record.drawDate, order.order);
    if (!date) {
      result.text.clear();
      result.problem = "record " + std::to_string(r) + ": \"" + ReportableText(record.drawDate) +
                       "\" is not a date";
      return result;
    }
    out += tk::formatDate(*date, "YYYY-MM-DD");
    for (int p = 1; p <= picks; ++p) {
      char digits[8];
      const auto end = std::to_chars(digits, digits + sizeof digits, record.numbers[p]).ptr;
      out += ',';
      out.append(digits, end);
    }
    out += '\n';
  }
  return result;
}

}  // namespace numira
