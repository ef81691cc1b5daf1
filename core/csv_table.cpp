#include "core/csv_table.h"

namespace numira {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kEndOfFileMark = '\x1a';

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

CsvTable SplitCsv(std::string_view text, char delimiter, int maxRows) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (const size_t mark = text.find(kEndOfFileMark); mark != std::string_view::npos) {
    text = text.substr(0, mark);
  }
  const auto isBlank = [delimiter](char c) { return (c == ' ' || c == '\t') && c != delimiter; };

  CsvTable table;
  const char* p = text.data();
  const char* const end = p + text.size();
  int line = 1;
  // Takes the line end at p, CR LF counting as one.
  const auto takeLineEnd = [&] {
    if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
    ++p;
    ++line;
  };

  while (p != end && (maxRows < 0 || table.rowCount() < maxRows)) {
    const int rowLine = line;
    const size_t first = table.fields_.size();
    bool empty = true;
    bool rowDone = false;
    while (!rowDone) {
      while (p != end && isBlank(*p)) ++p;
      std::string_view value;
      if (p != end && *p == '"') {
        const int quoteLine = line;
        const char* start = ++p;
        std::string* owned = nullptr;
        for (;;) {
          if (p == end) {
            table.unclosedQuoteLine_ = quoteLine;
            table.fields_.resize(first);
            return table;
          }
          if (*p == '"') {
            if (p + 1 != end && p[1] == '"') {
              // A doubled quote: the text so far plus one quote, then on after the pair.
              if (!owned) owned = &table.unquoted_.emplace_back(start, p);
              owned->push_back('"');
              p += 2;
              start = p;
              continue;
            }
            break;
          }
          if (IsLineEnd(*p)) {
            if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
            ++line;
          }
          ++p;
        }
        if (owned) owned->append(start, p);
        const char* closing = p++;
        // Text after the closing quote belongs to the field, as spreadsheets write it.
        const char* rest = p;
        while (p != end && *p != delimiter && !IsLineEnd(*p)) ++p;
        const char* restEnd = p;
        while (restEnd != rest && isBlank(restEnd[-1])) --restEnd;
        while (rest != restEnd && isBlank(*rest)) ++rest;
        if (rest != restEnd) {
          if (!owned) owned = &table.unquoted_.emplace_back(start, closing);
          owned->append(rest, restEnd);
        }
        value = owned ? std::string_view(*owned) : std::string_view(start, closing - start);
      } else {
        const char* start = p;
        while (p != end && *p != delimiter && !IsLineEnd(*p)) ++p;
        const char* last = p;
        while (last != start && isBlank(last[-1])) --last;
        value = std::string_view(start, last - start);
      }
      if (!value.empty()) empty = false;
      table.fields_.push_back(value);
      if (p != end && *p == delimiter) {
        ++p;
      } else {
        if (p != end) takeLineEnd();
        rowDone = true;
      }
    }
    if (empty) {
      table.fields_.resize(first);
      continue;
    }
    table.rowStart_.push_back(table.fields_.size());
    table.lines_.push_back(rowLine);
    const int count = static_cast<int>(table.fields_.size() - first);
    if (count > table.columns_) table.columns_ = count;
  }
  return table;
}

}  // namespace numira
