#include "core/csv_table.h"

#include <array>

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
  text = text.substr(0, kMaxCsvText);
  const auto isBlank = [delimiter](char c) { return (c == ' ' || c == '\t') && c != delimiter; };
  // The bytes that end an unquoted field, tested with one table lookup.
  std::array<bool, 256> ends{};
  ends['\r'] = ends['\n'] = ends[static_cast<unsigned char>(delimiter)] = true;
  const auto endsField = [&ends](char c) { return ends[static_cast<unsigned char>(c)]; };

  CsvTable table;
  table.text_ = text;
  // Room for the fields of a table of short numbers, so that it seldom moves while it grows.
  if (maxRows < 0) table.fields_.reserve(text.size() / 5 + 16);
  const char* const begin = text.data();
  const char* p = begin;
  const char* const end = p + text.size();
  const auto offset = [begin](const char* at) { return static_cast<uint32_t>(at - begin); };
  int line = 1;

  while (p != end && (maxRows < 0 || table.rowCount() < maxRows)) {
    const int rowLine = line;
    const size_t first = table.fields_.size();
    bool empty = true;
    bool rowDone = false;
    while (!rowDone) {
      while (p != end && isBlank(*p)) ++p;
      CsvTable::Span span;
      if (p != end && *p == '"') {
        const int quoteLine = line;
        const char* start = ++p;
        // Set once the field needs its own copy: a doubled quote or text after the closing one.
        bool owned = false;
        const auto own = [&](const char* upTo) {
          if (!owned) {
            span.offset = static_cast<uint32_t>(table.unquoted_.size()) | CsvTable::kUnquoted;
            owned = true;
          }
          table.unquoted_.append(start, upTo);
        };
        for (;;) {
          if (p == end) {
            table.unclosedQuoteLine_ = quoteLine;
            table.fields_.resize(first);
            return table;
          }
          if (*p == '"') {
            if (p + 1 != end && p[1] == '"') {
              // A doubled quote: the text so far and one quote, then on after the pair.
              own(p + 1);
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
        const char* closing = p++;
        // Text after the closing quote belongs to the field, as spreadsheets write it.
        const char* rest = p;
        while (p != end && !endsField(*p)) ++p;
        const char* restEnd = p;
        while (restEnd != rest && isBlank(restEnd[-1])) --restEnd;
        while (rest != restEnd && isBlank(*rest)) ++rest;
        if (owned || rest != restEnd) {
          own(closing);
          table.unquoted_.append(rest, restEnd);
          span.length =
              static_cast<uint32_t>(table.unquoted_.size() - (span.offset & ~CsvTable::kUnquoted));
        } else {
          span = {offset(start), offset(closing) - offset(start)};
        }
      } else {
        const char* start = p;
        while (p != end && !endsField(*p)) ++p;
        const char* last = p;
        while (last != start && isBlank(last[-1])) --last;
        span = {offset(start), offset(last) - offset(start)};
      }
      if (span.length != 0) empty = false;
      table.fields_.push_back(span);
      if (p != end && *p == delimiter) {
        ++p;
      } else {
        if (p != end) {
          // A line end, CR LF counting as one.
          if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
          ++p;
          ++line;
        }
        rowDone = true;
      }
    }
    if (empty) {
      table.fields_.resize(first);
      continue;
    }
    table.rowStart_.push_back(static_cast<uint32_t>(table.fields_.size()));
    table.lines_.push_back(rowLine);
    const int count = static_cast<int>(table.fields_.size() - first);
    if (count > table.columns_) table.columns_ = count;
  }
  return table;
}

}  // namespace numira
