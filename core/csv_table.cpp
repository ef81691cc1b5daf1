#include "core/csv_table.h"

#include <algorithm>
#include <array>

namespace numira {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kEndOfFileMark = '\x1a';

// What a byte is to the splitter, told with one table lookup.
enum ByteClass : uint8_t {
  kEndsField = 1,   // the delimiter, CR, LF
  kBlank = 2,       // a blank around a field; never the delimiter
  kEndsQuoted = 4,  // a quote or a line end, inside quotes
  kQuote = 8,
};

unsigned char Byte(char c) {
  return static_cast<unsigned char>(c);
}

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

int32_t CsvTable::WholeOf(const char* text, size_t length) {
  // Most fields of a draw history are numbers of one or two digits.
  if (length <= 2) {
    if (length == 0) return kNotWhole;
    const auto high = static_cast<uint32_t>(Byte(text[0]) - '0');
    if (length == 1) return high <= 9 ? static_cast<int32_t>(high) : kNotWhole;
    const auto low = static_cast<uint32_t>(Byte(text[1]) - '0');
    return high <= 9 && low <= 9 ? static_cast<int32_t>(high * 10 + low) : kNotWhole;
  }
  // As ReadWholeNumber has it: one to 18 digits.
  if (length > 18) return kNotWhole;
  uint32_t value = 0;  // wraps round past nine digits, where it is not kept
  for (size_t i = 0; i < length; ++i) {
    const auto digit = static_cast<uint32_t>(Byte(text[i]) - '0');
    if (digit > 9) return kNotWhole;
    value = value * 10 + digit;
  }
  return length > 9 ? kLongWhole : static_cast<int32_t>(value);
}

// Splits one text into a table; the fields of most files are short and unquoted, and take the
// short way.
class CsvSplitter {
 public:
  CsvSplitter(std::string_view text, char delimiter, CsvTable& table)
      : begin_(text.data()),
        end_(text.data() + text.size()),
        endsInLineEnd_(begin_ != end_ && IsLineEnd(end_[-1])),
        delimiter_(delimiter),
        table_(table) {
    classes_[' '] = classes_['\t'] = kBlank;
    classes_['\r'] = classes_['\n'] = kEndsField | kEndsQuoted;
    classes_['"'] = kEndsQuoted | kQuote;
    classes_[Byte(delimiter)] = kEndsField;
    table.text_ = text;
  }

  void split(int maxRows) {
    const bool endsInLineEnd = endsInLineEnd_;
    // ... and numbers of one or two digits before a delimiter that is no digit are told at once.
    const bool shortNumbers = endsInLineEnd && Digit(delimiter_) > 9;
    std::vector<CsvTable::Field>& fields = table_.fields_;
    const char* p = begin_;
    while (p != end_ && (maxRows < 0 || table_.rowCount() < maxRows)) {
      const int rowLine = line_;
      const size_t first = fields.size();
      uint32_t filled = 0;  // not 0 once a field is not empty
      for (;;) {
        const char* start = p;
        bool isQuoted = false;  // told only for a field that starts with a blank or a quote
        if (p != end_ && is(*p, kBlank | kQuote)) {
          while (p != end_ && is(*p, kBlank)) ++p;
          start = p;
          isQuoted = p != end_ && *p == '"';
        }
        if (isQuoted) {
          const std::optional<CsvTable::Field> field = quoted(p);
          if (!field) {
            fields.resize(first);
            return;
          }
          filled |= field->length;
          fields.push_back(*field);
        } else if (const uint32_t digits = shortNumbers ? ShortNumberAt(p) : 0; digits != 0) {
          // Most fields of a draw history are numbers of one or two digits: read at once.
          const uint32_t lead = Digit(p[0]);
          const auto value = static_cast<int32_t>(digits == 2 ? lead * 10 + Digit(p[1]) : lead);
          filled |= digits;
          fields.push_back({offset(p), digits, value});
          p += digits;
        } else {
          if (endsInLineEnd) {
            while (!is(*p, kEndsField)) ++p;
          } else {
            while (p != end_ && !is(*p, kEndsField)) ++p;
          }
          const char* last = p;
          while (last != start && is(last[-1], kBlank)) --last;
          const auto length = static_cast<uint32_t>(last - start);
          filled |= length;
          fields.push_back(
              {offset(start), length, CsvTable::WholeOf(start, static_cast<size_t>(length))});
        }
        if (p == end_) break;
        const char c = *p++;
        if (c == delimiter_) continue;
        // A line end, CR LF counting as one.
        if (c == '\r' && p != end_ && *p == '\n') ++p;
        ++line_;
        break;
      }
      if (filled == 0) {
        fields.resize(first);
        continue;
      }
      const size_t count = fields.size() - first;
      table_.rowStart_.push_back(static_cast<uint32_t>(fields.size()));
      table_.lines_.push_back(rowLine);
      table_.columns_ = std::max(table_.columns_, static_cast<int>(count));
    }
  }

 private:
  bool is(char c, uint8_t byteClass) const { return (classes_[Byte(c)] & byteClass) != 0; }
  static uint32_t Digit(char c) { return static_cast<uint32_t>(Byte(c) - '0'); }
  // The length of a number of one or two digits that is a whole field at p, 0 when there is
  // none. The text ends in a line end: the bytes read are in it.
  uint32_t ShortNumberAt(const char* p) const {
    if (Digit(p[0]) > 9) return 0;
    // Without a branch on the count of digits, which a history's numbers leave to chance.
    const uint32_t length = Digit(p[1]) <= 9 ? 2 : 1;
    return is(p[length], kEndsField) ? length : 0;
  }
  uint32_t offset(const char* at) const { return static_cast<uint32_t>(at - begin_); }

  // The quoted field at p, which is left after it; nullopt when the text ends before its closing
  // quote.
  std::optional<CsvTable::Field> quoted(const char*& p) {
    const char* start = ++p;
    // Most quoted fields hold no quote and no line end, and end at their closing quote.
    const char* closing = start;
    if (endsInLineEnd_) {
      while (!is(*closing, kEndsQuoted)) ++closing;
    } else {
      while (closing != end_ && !is(*closing, kEndsQuoted)) ++closing;
    }
    if (closing != end_ && *closing == '"' && (closing + 1 == end_ || is(closing[1], kEndsField))) {
      p = closing + 1;
      const auto length = static_cast<uint32_t>(closing - start);
      return CsvTable::Field{offset(start), length, CsvTable::WholeOf(start, length)};
    }
    CsvTable::Field field;
    std::string& unquoted = table_.unquoted_;
    const int quoteLine = line_;
    // Set once the field needs its own copy: a doubled quote or text after the closing one.
    bool owned = false;
    const auto own = [&](const char* upTo) {
      if (!owned) {
        field.offset = static_cast<uint32_t>(unquoted.size()) | CsvTable::kUnquoted;
        owned = true;
      }
      unquoted.append(start, upTo);
    };
    for (;;) {
      while (p != end_ && !is(*p, kEndsQuoted)) ++p;
      if (p == end_) {
        table_.unclosedQuoteLine_ = quoteLine;
        return std::nullopt;
      }
      if (*p == '"') {
        if (p + 1 != end_ && p[1] == '"') {
          // A doubled quote: the text so far and one quote, then on after the pair.
          own(p + 1);
          p += 2;
          start = p;
          continue;
        }
        break;
      }
      // A line end, CR LF counting as one.
      if (*p == '\r' && p + 1 != end_ && p[1] == '\n') ++p;
      ++line_;
      ++p;
    }
    closing = p++;
    // Text after the closing quote belongs to the field, as spreadsheets write it.
    const char* rest = p;
    while (p != end_ && !is(*p, kEndsField)) ++p;
    const char* restEnd = p;
    while (restEnd != rest && is(restEnd[-1], kBlank)) --restEnd;
    while (rest != restEnd && is(*rest, kBlank)) ++rest;
    if (owned || rest != restEnd) {
      own(closing);
      unquoted.append(rest, restEnd);
      field.length = static_cast<uint32_t>(unquoted.size() - (field.offset & ~CsvTable::kUnquoted));
    } else {
      field.offset = offset(start);
      field.length = offset(closing) - offset(start);
    }
    const std::string_view text =
        CsvTable::TextOf(field, table_.text_.data(), table_.unquoted_.data());
    field.whole = CsvTable::WholeOf(text.data(), text.size());
    return field;
  }

  std::array<uint8_t, 256> classes_{};
  const char* const begin_;
  const char* const end_;
  // A text that ends in a line end (as nearly every file does) stops every unquoted field and
  // every scan inside quotes there: their bytes need no test for the end of the text.
  const bool endsInLineEnd_;
  const char delimiter_;
  CsvTable& table_;
  int line_ = 1;
};

CsvTable SplitCsv(std::string_view text, char delimiter, int maxRows) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (const size_t mark = text.find(kEndOfFileMark); mark != std::string_view::npos) {
    text = text.substr(0, mark);
  }
  text = text.substr(0, kMaxCsvText);
  CsvTable table;
  // Room for a table of short numbers, so that it seldom moves while it grows.
  if (maxRows < 0) {
    table.fields_.reserve(text.size() / 5 + 16);
    table.rowStart_.reserve(text.size() / 32 + 2);
    table.lines_.reserve(text.size() / 32 + 1);
  }
  CsvSplitter(text, delimiter, table).split(maxRows);
  return table;
}

}  // namespace numira
