#pragma once
// What a header name says its column holds, from the words of the big operators' downloads in
// their languages, and the names that number a set of columns ("N1".."N6", "#1", "boule_1").
#include <cstdint>
#include <string>
#include <string_view>

namespace numira {

enum class ColumnWord : uint8_t {
  None,
  OtherDate,  // a date that is not the draw's: claim deadline, closing, expiry
  DrawDate,
  Weekday,
  Week,
  Bonus,       // a bonus, extra or supplementary number
  DrawNumber,  // the draw's number or id
  Year,
  Month,
  Day,
};

// The letters of a name in lower case, accents left off (UTF-8 or Windows-1252): "Date de
// forclusion" gives "datedeforclusion", "Étoile 1" "etoile".
std::string FoldedLetters(std::string_view name);

// The kind of column the name says: the first row of the word table that the name's letters
// hold (some rows must be the whole name) decides.
ColumnWord WordOf(std::string_view name);

// A name made of a stem and an index of one or two digits: "N1", "Ball 6", "#3", "boule_2",
// "Zahl 10". The stem is the name's folded letters, or its other signs when it has none ("#");
// index 0 when the name is not of that form.
struct IndexedName {
  std::string stem;
  int index = 0;
};
IndexedName SplitIndexedName(std::string_view name);

}  // namespace numira
