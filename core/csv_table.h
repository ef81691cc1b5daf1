#pragma once
// The rows and fields of a CSV text as RFC 4180 has them: quoted fields with doubled quotes,
// delimiters and line breaks inside quotes, CR LF, LF or CR line ends, blanks around fields.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv_numbers.h"

namespace numira {

class CsvTable {
  // Where a field's text is: in the text split, or (with the top bit) in unquoted_; and its
  // value when it is a whole number.
  struct Field {
    uint32_t offset = 0;
    uint32_t length = 0;
    int32_t whole = kNotWhole;
  };
  static constexpr uint32_t kUnquoted = 0x80000000u;
  static constexpr int32_t kNotWhole = -1;   // not a whole number
  static constexpr int32_t kLongWhole = -2;  // digits only, too many for whole: read when asked

  static std::string_view TextOf(const Field& f, const char* text, const char* unquoted) {
    return {(f.offset & kUnquoted ? unquoted : text) + (f.offset & ~kUnquoted), f.length};
  }

 public:
  // The fields of one row, for a pass over all of them.
  class Row {
   public:
    int size() const { return size_; }
    // As CsvTable::field and wholeNumber, for col below size(); isEmpty tells an empty field
    // without finding its text.
    std::string_view field(int col) const { return TextOf(fields_[col], text_, unquoted_); }
    bool isEmpty(int col) const { return fields_[col].length == 0; }
    std::optional<int64_t> wholeNumber(int col) const {
      const Field& f = fields_[col];
      if (f.whole >= 0) return f.whole;
      if (f.whole == kNotWhole) return std::nullopt;
      return ReadWholeNumber(TextOf(f, text_, unquoted_));
    }

   private:
    friend class CsvTable;
    Row(const Field* fields, int size, const char* text, const char* unquoted)
        : fields_(fields), size_(size), text_(text), unquoted_(unquoted) {}
    const Field* fields_;
    int size_;
    const char* text_;
    const char* unquoted_;
  };

  int rowCount() const { return static_cast<int>(lines_.size()); }
  // The line of the text the row starts on, counting from 1.
  int line(int row) const { return lines_[static_cast<size_t>(row)]; }
  int fieldCount(int row) const {
    return static_cast<int>(rowStart_[static_cast<size_t>(row) + 1] -
                            rowStart_[static_cast<size_t>(row)]);
  }
  Row row(int row) const {
    return Row(fields_.data() + rowStart_[static_cast<size_t>(row)], fieldCount(row), text_.data(),
               unquoted_.data());
  }
  // The field without its quotes and the blanks around it; "" past the row's end.
  std::string_view field(int row, int col) const {
    return col < fieldCount(row) ? this->row(row).field(col) : std::string_view();
  }
  // ReadWholeNumber of the field, told while splitting: every field is asked for it, some
  // several times.
  std::optional<int64_t> wholeNumber(int row, int col) const {
    return col < fieldCount(row) ? this->row(row).wholeNumber(col) : std::nullopt;
  }
  // The most fields any row has.
  int columnCount() const { return columns_; }
  // The line on which a quoted field opens that the text never closes; 0 when none does. The
  // table ends before the row holding it.
  int unclosedQuoteLine() const { return unclosedQuoteLine_; }

 private:
  friend CsvTable SplitCsv(std::string_view, char, int);
  friend class CsvSplitter;
  // What whole holds for a field of these bytes.
  static int32_t WholeOf(const char* text, size_t length);

  std::string_view text_;
  std::vector<Field> fields_;
  std::vector<uint32_t> rowStart_{0};
  std::vector<int> lines_;
  std::string unquoted_;  // the fields whose doubled quotes were undone, one after another
  int columns_ = 0;
  int unclosedQuoteLine_ = 0;
};

// The longest text SplitCsv takes.
inline constexpr size_t kMaxCsvText = size_t{1} << 30;

// Splits the text into rows at the delimiter, at most maxRows rows (all when negative). Rows whose
// fields are all empty (blank lines, lines of delimiters only) are left out. A UTF-8
// byte-order mark at the start and everything from a byte 26 (the old end-of-file mark) on are
// left out; other bytes, UTF-8 or not, are field content. The table points into text, which
// must outlive it; a text longer than kMaxCsvText is split up to there.
CsvTable SplitCsv(std::string_view text, char delimiter, int maxRows = -1);

}  // namespace numira
