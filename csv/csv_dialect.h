#pragma once
// The delimiter of a CSV text, sniffed from its first rows.
#include <string_view>

namespace numira {

struct CsvDialect {
  char delimiter = 0;    // ',', ';', '\t' or '|'; 0 when none splits the rows alike
  bool sepLine = false;  // the first line is a spreadsheet's "sep=;" naming the delimiter
};

// Tries each delimiter on the first rows (a bounded sample) and takes the one that splits the
// most of them into the same number of fields, at least two; a split that yields a column of
// dates goes before one that does not, then more fields before fewer.
CsvDialect DetectDialect(std::string_view text);

}  // namespace numira
