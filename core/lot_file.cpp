#include "core/lot_file.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>

namespace numira {
namespace {

constexpr std::size_t kMaxTextLength = 32767;
constexpr char kEndOfFileMark = '\x1a';
constexpr int kLastRecordRow = kRecordRows - 1;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Accepts an optional sign and at least one decimal digit, within -32768..32767.
bool ParseInt16(std::string_view token, int16_t& value) {
  bool negative = false;
  if (!token.empty() && (token.front() == '-' || token.front() == '+')) {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return false;
  int32_t magnitude = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 32768) return false;
  }
  if (negative) magnitude = -magnitude;
  if (magnitude > INT16_MAX) return false;
  value = static_cast<int16_t>(magnitude);
  return true;
}

// Hands out the fields of a file one after another, treating a line end like a comma.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text.substr(0, text.find(kEndOfFileMark))) {}

  bool ReadText(std::string& value) {
    if (!StartField()) return false;
    std::string_view field;
    if (text_[pos_] == '"') {
      const std::size_t close = text_.find('"', pos_ + 1);
      if (close == std::string_view::npos) return false;
      field = text_.substr(pos_ + 1, close - pos_ - 1);
      // Whatever follows the closing quote up to the separator is dropped.
      pos_ = std::min(text_.find_first_of(",\r\n", close + 1), text_.size());
    } else {
      const std::size_t end = std::min(text_.find_first_of(",\r\n", pos_), text_.size());
      field = text_.substr(pos_, end - pos_);
      pos_ = end;
      while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
    }
    if (field.size() > kMaxTextLength) return false;
    value.assign(field);
    TakeSeparator();
    return true;
  }

  bool ReadInteger(int16_t& value) {
    if (!StartField()) return false;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !IsBlank(text_[pos_]) &&
           !IsLineEnd(text_[pos_])) {
      ++pos_;
    }
    if (!ParseInt16(text_.substr(start, pos_ - start), value)) return false;
    TakeSeparator();
    return true;
  }

 private:
  // Moves to the first character of the next field, past blanks and empty lines, so a blank
  // line anywhere in the file or at its end changes nothing. False when the text has ended.
  bool StartField() {
    while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
    return pos_ < text_.size();
  }

  // Takes the comma that ends a field, after blanks. A line end needs no taking, as the next
  // field's start skips it; with neither, as in "6 49", the blanks alone separate the fields.
  void TakeSeparator() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool InRange(int16_t value, int low, int high) {
  return value >= low && value <= high;
}

void AppendInteger(std::string& out, int value) {
  char digits[8];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// Writes the text between double quotes, replacing the characters the format cannot hold.
void AppendText(std::string& out, const std::string& text) {
  out += '"';
  const std::size_t from = out.size();
  out += text;
  for (std::size_t i = from; i < out.size(); ++i) {
    char& c = out[i];
    if (c == '"') {
      c = '\'';
    } else if (IsLineEnd(c) || c == kEndOfFileMark) {
      c = ' ';
    }
  }
  out += '"';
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
  constexpr std::size_t kIntegerWidth = 7;  // "-32768,"
  std::size_t size = 3 * kIntegerWidth + db.lotteryTitle.size() + 4;
  for (int r = 1; r <= count; ++r) {
    const DrawRecord& record = db.records[r];
    size += record.spareText.size() + record.drawDate.size() + 6 + kMaxPicks * kIntegerWidth + 1;
  }
  std::string out;
  out.reserve(size);

  AppendInteger(out, count);
  out += ',';
  AppendInteger(out, db.picksPerDraw);
  out += ',';
  AppendInteger(out, db.highestNumber);
  out += ',';
  AppendText(out, db.lotteryTitle);
  out += "\r\n";
  for (int r = 1; r <= count; ++r) {
    const DrawRecord& record = db.records[r];
    AppendText(out, record.spareText);
    out += ',';
    AppendText(out, record.drawDate);
    for (int p = 1; p <= kMaxPicks; ++p) {
      out += ',';
      AppendInteger(out, record.numbers[p]);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace numira
