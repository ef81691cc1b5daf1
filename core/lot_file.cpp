#include "core/lot_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>

namespace numira {
namespace {

constexpr std::size_t kMaxTextLength = 32767;
constexpr char kEndOfFileMark = '\x1a';
constexpr int kLastRecordRow = kRecordRows - 1;

// The characters the scanner stops at, tested with one table lookup.
enum CharClass : uint8_t { kBlank = 1, kLineEnd = 2, kComma = 4 };

constexpr std::array<uint8_t, 256> kCharClasses = [] {
  std::array<uint8_t, 256> classes{};
  classes[' '] = classes['\t'] = kBlank;
  classes['\r'] = classes['\n'] = kLineEnd;
  classes[','] = kComma;
  return classes;
}();

bool Is(char c, int classes) {
  return (kCharClasses[static_cast<unsigned char>(c)] & classes) != 0;
}

// Hands out the fields of a file one after another, treating a line end like a comma.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text)
      : p_(text.data()), end_(text.data() + std::min(text.find(kEndOfFileMark), text.size())) {}

  bool ReadText(std::string& value) {
    if (!StartField()) return false;
    const char* p = p_;
    const char* first;
    const char* last;
    if (*p == '"') {
      first = ++p;
      while (p != end_ && *p != '"') ++p;
      if (p == end_) return false;
      last = p++;
      // Whatever follows the closing quote up to the separator is dropped.
      while (p != end_ && !Is(*p, kComma | kLineEnd)) ++p;
    } else {
      first = p;
      while (p != end_ && !Is(*p, kComma | kLineEnd)) ++p;
      last = p;
      while (last != first && Is(last[-1], kBlank)) --last;
    }
    if (static_cast<std::size_t>(last - first) > kMaxTextLength) return false;
    value.assign(first, last);
    p_ = p;
    TakeSeparator();
    return true;
  }

  // Reads an optional sign and decimal digits up to a comma, blank or line end, within
  // -32768..32767.
  bool ReadInteger(int16_t& value) {
    if (!StartField()) return false;
    const char* p = p_;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* digits = p;
    int32_t magnitude = 0;
    while (p != end_ && static_cast<unsigned char>(*p - '0') <= 9) {
      magnitude = magnitude * 10 + (*p - '0');
      if (magnitude > 32768) return false;
      ++p;
    }
    if (p == digits || (p != end_ && !Is(*p, kComma | kBlank | kLineEnd))) return false;
    if (negative) magnitude = -magnitude;
    if (magnitude > INT16_MAX) return false;
    value = static_cast<int16_t>(magnitude);
    p_ = p;
    TakeSeparator();
    return true;
  }

 private:
  // Moves to the first character of the next field, past blanks and empty lines, so a blank
  // line anywhere in the file or at its end changes nothing. False when the text has ended.
  bool StartField() {
    const char* p = p_;
    while (p != end_ && Is(*p, kBlank | kLineEnd)) ++p;
    p_ = p;
    return p != end_;
  }

  // Takes the comma that ends a field, after blanks. A line end needs no taking, as the next
  // field's start skips it; with neither, as in "6 49", the blanks alone separate the fields.
  void TakeSeparator() {
    const char* p = p_;
    while (p != end_ && Is(*p, kBlank)) ++p;
    if (p != end_ && *p == ',') ++p;
    p_ = p;
  }

  const char* p_;
  const char* end_;
};

bool InRange(int16_t value, int low, int high) {
  return value >= low && value <= high;
}

constexpr std::size_t kIntegerWidth = 6;  // "-32768"

char* WriteInteger(char* out, int value) {
  return std::to_chars(out, out + kIntegerWidth, value).ptr;
}

// Writes the text between double quotes, replacing the characters the format cannot hold.
char* WriteText(char* out, const std::string& text) {
  *out++ = '"';
  for (const char c : text) {
    if (c == '"') {
      *out++ = '\'';
    } else if (Is(c, kLineEnd) || c == kEndOfFileMark) {
      *out++ = ' ';
    } else {
      *out++ = c;
    }
  }
  *out++ = '"';
  return out;
}

char* WriteLineEnd(char* out) {
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

}  // namespace

bool ParseLotFile(std::string_view text, LotteryDatabase& out) {
  FieldReader reader(text);
  if (!reader.ReadInteger(out.recordCount) || !InRange(out.recordCount, 0, kLastRecordRow) ||
      !reader.ReadInteger(out.picksPerDraw) || !InRange(out.picksPerDraw, 1, kMaxPicks) ||
      !reader.ReadInteger(out.highestNumber) || !InRange(out.highestNumber, 1, kMaxNumber) ||
      !reader.ReadText(out.lotteryTitle)) {
    return false;
  }
  for (int r = 1; r <= out.recordCount; ++r) {
    DrawRecord& record = out.records[r];
    if (!reader.ReadText(record.spareText) || !reader.ReadText(record.drawDate)) return false;
    for (int p = 1; p <= kMaxPicks; ++p) {
      if (!reader.ReadInteger(record.numbers[p])) return false;
    }
  }
  return true;
}

std::string FormatLotFile(const LotteryDatabase& db) {
  // A count outside the table's rows is never held; clamping keeps the writer inside the table
  // and the header consistent with the lines written.
  const int count = std::clamp<int>(db.recordCount, 0, kLastRecordRow);
  std::size_t size = 3 * (kIntegerWidth + 1) + db.lotteryTitle.size() + 4;
  for (int r = 1; r <= count; ++r) {
    const DrawRecord& record = db.records[r];
    size += record.spareText.size() + record.drawDate.size() + 7 + kMaxPicks * (kIntegerWidth + 1);
  }
  std::string out(size, '\0');
  char* p = out.data();
  p = WriteInteger(p, count);
  *p++ = ',';
  p = WriteInteger(p, db.picksPerDraw);
  *p++ = ',';
  p = WriteInteger(p, db.highestNumber);
  *p++ = ',';
  p = WriteLineEnd(WriteText(p, db.lotteryTitle));
  for (int r = 1; r <= count; ++r) {
    const DrawRecord& record = db.records[r];
    p = WriteText(p, record.spareText);
    *p++ = ',';
    p = WriteText(p, record.drawDate);
    for (int n = 1; n <= kMaxPicks; ++n) {
      *p++ = ',';
      p = WriteInteger(p, record.numbers[n]);
    }
    p = WriteLineEnd(p);
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  return out;
}

}  // namespace numira
