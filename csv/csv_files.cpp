/*
 * Small conversions between what the user, the disk and the screen use for CSV files. They derive
 * database names, titles and import options from file names, turn UTF-8 messages into PC text with
 * CR LF line ends, and read a column range from an option's text. None keeps any state; the range
 * reader reports failure through the text it returns.
 */
#include "csv/csv_files.h"

#include <stdexcept>

#include "toolkit/platform/paths.h"
#include "toolkit/text/cp437.h"

namespace numira {
namespace {

std::string_view WithoutExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  // Only the last extension goes, so "a.b.csv" gives "a.b"; a name whose only dot comes first is
  // kept whole.
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

std::string LotNameFor(std::string_view name) {
  return std::string(WithoutExtension(name)) + ".LOT";
}

std::string TitleText(std::string_view title) {
  return tk::cp437ToUtf8(title);
}

std::string ScreenText(std::string_view utf8) {
  std::string text;
  size_t start = 0;
  // With <=, a text ending in a line feed still yields its empty last line, and an empty text ends
  // after one pass.
  while (start <= utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string line(utf8.substr(start, end - start));
    // The en dash of ranges has no PC character.
    for (size_t dash; (dash = line.find("\xE2\x80\x93")) != std::string::npos;) {
      line.replace(dash, 3, "-");
    }
    if (start > 0) text += "\r\n";
    text += tk::utf8ToCp437(line);
    start = end + 1;
  }
  return text;
}

std::string DatePatternFor(tk::DateOrder order) {
  switch (order) {
    case tk::DateOrder::MonthDayYear:
      return "MM-DD-YYYY";
    case tk::DateOrder::DayMonthYear:
      return "DD-MM-YYYY";
    case tk::DateOrder::YearMonthDay:
      return "YYYY-MM-DD";
  }
  return "";
}

std::string ReadNumberColumns(const std::string& text, CsvNumberColumns& columns) {
  const size_t dash = text.find('-');
  try {
    size_t used = 0;
    columns.first = std::stoi(text.substr(0, dash), &used);
    // stoi stops quietly at the first character it cannot use, so "3x" would pass as 3 without
    // this check.
    if (used != text.substr(0, dash).size()) throw std::invalid_argument(text);
    // A single column is a range of one: "5" gives 5 to 5.
    columns.last = columns.first;
    if (dash != std::string::npos) {
      columns.last = std::stoi(text.substr(dash + 1), &used);
      if (used != text.size() - dash - 1) throw std::invalid_argument(text);
    }
  } catch (const std::exception&) {
    // An empty side, as in "-3" or "3-", also ends here, since stoi throws on it. The columns may
    // already be partly set, so they count only when "" is returned.
    return "--numbers: " + text + " is not FIRST-LAST (such as 3-8) or one column";
  }
  if (columns.first < 1 || columns.last < columns.first) {
    return "--numbers: " + text + " needs 1 <= FIRST <= LAST";
  }
  return "";
}

CsvImportOptions ImportOptionsFor(std::string_view diskPath, tk::DateOrder systemOrder) {
  CsvImportOptions options;
  options.fileTitle = tk::utf8ToCp437(WithoutExtension(tk::baseName(diskPath)));
  options.systemOrder = systemOrder;
  options.datePattern = DatePatternFor(systemOrder);
  return options;
}

}  // namespace numira
