#pragma once
// What the caller tells the CSV import: the overrides for a layout that cannot be told from the
// file, and the platform's date order and date pattern.
#include <optional>
#include <string>

#include "toolkit/text/dates.h"

namespace numira {

struct CsvNumberColumns {
  int first = 0;  // columns counted from 1; first == last: one column holds all the numbers
  int last = 0;
};

struct CsvImportOptions {
  std::optional<int> picks;    // the count of main numbers; columns after them are ignored
  std::optional<int> highest;  // the game's highest number
  std::optional<CsvNumberColumns> numbers;
  std::optional<int> dateColumn;  // counted from 1
  std::optional<tk::DateOrder> dateOrder;
  std::optional<std::string> title;
  bool keepAll = false;  // keep the draws from before a change of the game's rules
  // Keep every draw, beyond the database's 1,000 and from before each change of the game's rules,
  // and mark where each game era starts: for reading a whole history, not for a database.
  bool keepEveryDraw = false;
  // The title without title: the file's name without its extension.
  std::string fileTitle;
  // Reads day-and-month dates when no row tells the order.
  tk::DateOrder systemOrder = tk::DateOrder::MonthDayYear;
  // The pattern the dates are stored in, as the editor stores a typed date.
  std::string datePattern = "MM-DD-YYYY";
};

}  // namespace numira
