#include "csv/csv_files.h"

#include "toolkit/platform/paths.h"
#include "toolkit/text/cp437.h"

namespace numira {
namespace {

std::string_view WithoutExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

std::string LotNameFor(std::string_view name) {
  return std::string(WithoutExtension(name)) + ".LOT";
}

std::string TitleText(std::string_view title) {
  return tk::cp437ToUtf8(title);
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

CsvImportOptions ImportOptionsFor(std::string_view diskPath, tk::DateOrder systemOrder) {
  CsvImportOptions options;
  options.fileTitle = tk::utf8ToCp437(WithoutExtension(tk::baseName(diskPath)));
  options.systemOrder = systemOrder;
  options.datePattern = DatePatternFor(systemOrder);
  return options;
}

}  // namespace numira
