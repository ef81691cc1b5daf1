#include "csv/csv_header_words.h"

#include <array>
#include <cstdint>

namespace numira {
namespace {

enum class Match : uint8_t {
  Part,     // the name's letters hold the word
  Whole,    // the name's letters are the word
  Indexed,  // ... and the name numbers it: "S1", not "S"
};

struct HeaderWord {
  std::string_view letters;  // folded, as FoldedLetters gives them
  ColumnWord kind;
  Match match;
};

// Read from the top: the first row a name holds decides, so the other dates come before the
// draw date ("Closing Date") and the weekday before the day.
constexpr std::array kHeaderWords = {
    HeaderWord{"forclusion", ColumnWord::OtherDate, Match::Part},
    HeaderWord{"closing", ColumnWord::OtherDate, Match::Part},
    HeaderWord{"closes", ColumnWord::OtherDate, Match::Part},
    HeaderWord{"expir", ColumnWord::OtherDate, Match::Part},
    HeaderWord{"claim", ColumnWord::OtherDate, Match::Part},
    HeaderWord{"verfall", ColumnWord::OtherDate, Match::Part},
    HeaderWord{"deadline", ColumnWord::OtherDate, Match::Part},
    HeaderWord{"caducidad", ColumnWord::OtherDate, Match::Part},
    HeaderWord{"scadenza", ColumnWord::OtherDate, Match::Part},
    HeaderWord{"payable", ColumnWord::OtherDate, Match::Part},
    HeaderWord{"drawdate", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"drawday", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"datedraw", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"dateofthedraw", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"dateofdraw", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"datedutirage", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"datedetirage", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"datetirage", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"ziehungsdatum", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"ziehungdatum", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"ziehungstag", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"fechasorteo", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"fechadelsorteo", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"dataestrazione", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"datadelsorteio", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"huzasdatum", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"huzasidatum", ColumnWord::DrawDate, Match::Part},
    HeaderWord{"drawn", ColumnWord::DrawDate, Match::Whole},
    HeaderWord{"date", ColumnWord::DrawDate, Match::Whole},
    HeaderWord{"datum", ColumnWord::DrawDate, Match::Whole},
    HeaderWord{"fecha", ColumnWord::DrawDate, Match::Whole},
    HeaderWord{"data", ColumnWord::DrawDate, Match::Whole},
    HeaderWord{"dato", ColumnWord::DrawDate, Match::Whole},
    HeaderWord{"weekday", ColumnWord::Weekday, Match::Part},
    HeaderWord{"dayofweek", ColumnWord::Weekday, Match::Part},
    HeaderWord{"wochentag", ColumnWord::Weekday, Match::Part},
    HeaderWord{"jourdelasemaine", ColumnWord::Weekday, Match::Part},
    HeaderWord{"diadelasemana", ColumnWord::Weekday, Match::Part},
    HeaderWord{"giornodellasettimana", ColumnWord::Weekday, Match::Part},
    HeaderWord{"week", ColumnWord::Week, Match::Part},
    HeaderWord{"woche", ColumnWord::Week, Match::Part},
    HeaderWord{"semaine", ColumnWord::Week, Match::Part},
    HeaderWord{"settimana", ColumnWord::Week, Match::Part},
    HeaderWord{"semana", ColumnWord::Week, Match::Whole},
    HeaderWord{"kw", ColumnWord::Week, Match::Whole},
    HeaderWord{"het", ColumnWord::Week, Match::Whole},
    HeaderWord{"supplementary", ColumnWord::Bonus, Match::Part},
    HeaderWord{"supp", ColumnWord::Bonus, Match::Part},
    HeaderWord{"bonus", ColumnWord::Bonus, Match::Part},
    HeaderWord{"extra", ColumnWord::Bonus, Match::Part},
    HeaderWord{"additional", ColumnWord::Bonus, Match::Part},
    HeaderWord{"addl", ColumnWord::Bonus, Match::Part},
    HeaderWord{"powerball", ColumnWord::Bonus, Match::Part},
    HeaderWord{"megaball", ColumnWord::Bonus, Match::Part},
    HeaderWord{"thunderball", ColumnWord::Bonus, Match::Part},
    HeaderWord{"star", ColumnWord::Bonus, Match::Part},
    HeaderWord{"etoile", ColumnWord::Bonus, Match::Part},
    HeaderWord{"lucky", ColumnWord::Bonus, Match::Part},
    HeaderWord{"zusatz", ColumnWord::Bonus, Match::Part},
    HeaderWord{"superzahl", ColumnWord::Bonus, Match::Part},
    HeaderWord{"powerplay", ColumnWord::Bonus, Match::Part},
    HeaderWord{"megaplier", ColumnWord::Bonus, Match::Part},
    HeaderWord{"multiplier", ColumnWord::Bonus, Match::Part},
    HeaderWord{"special", ColumnWord::Bonus, Match::Part},
    HeaderWord{"chance", ColumnWord::Bonus, Match::Part},
    HeaderWord{"joker", ColumnWord::Bonus, Match::Part},
    HeaderWord{"jolly", ColumnWord::Bonus, Match::Part},
    HeaderWord{"complementario", ColumnWord::Bonus, Match::Part},
    HeaderWord{"complementary", ColumnWord::Bonus, Match::Part},
    HeaderWord{"reintegro", ColumnWord::Bonus, Match::Part},
    HeaderWord{"eurozahl", ColumnWord::Bonus, Match::Part},
    HeaderWord{"euronumber", ColumnWord::Bonus, Match::Part},
    HeaderWord{"s", ColumnWord::Bonus, Match::Indexed},
    HeaderWord{"e", ColumnWord::Bonus, Match::Indexed},
    HeaderWord{"sz", ColumnWord::Bonus, Match::Indexed},
    HeaderWord{"zz", ColumnWord::Bonus, Match::Indexed},
    HeaderWord{"pb", ColumnWord::Bonus, Match::Indexed},
    HeaderWord{"mb", ColumnWord::Bonus, Match::Indexed},
    HeaderWord{"ls", ColumnWord::Bonus, Match::Indexed},
    HeaderWord{"numerodetirage", ColumnWord::DrawNumber, Match::Part},
    HeaderWord{"numerotirage", ColumnWord::DrawNumber, Match::Part},
    HeaderWord{"drawnumber", ColumnWord::DrawNumber, Match::Part},
    HeaderWord{"drawno", ColumnWord::DrawNumber, Match::Part},
    HeaderWord{"drawnr", ColumnWord::DrawNumber, Match::Part},
    HeaderWord{"ziehungsnummer", ColumnWord::DrawNumber, Match::Part},
    HeaderWord{"concurso", ColumnWord::DrawNumber, Match::Whole},
    HeaderWord{"year", ColumnWord::Year, Match::Part},
    HeaderWord{"jahr", ColumnWord::Year, Match::Part},
    HeaderWord{"annee", ColumnWord::Year, Match::Part},
    HeaderWord{"anno", ColumnWord::Year, Match::Whole},
    HeaderWord{"ano", ColumnWord::Year, Match::Whole},
    HeaderWord{"anio", ColumnWord::Year, Match::Whole},
    HeaderWord{"ev", ColumnWord::Year, Match::Whole},
    HeaderWord{"ar", ColumnWord::Year, Match::Whole},
    HeaderWord{"month", ColumnWord::Month, Match::Part},
    HeaderWord{"monat", ColumnWord::Month, Match::Part},
    HeaderWord{"mois", ColumnWord::Month, Match::Whole},
    HeaderWord{"mes", ColumnWord::Month, Match::Whole},
    HeaderWord{"mese", ColumnWord::Month, Match::Whole},
    HeaderWord{"day", ColumnWord::Day, Match::Whole},
    HeaderWord{"dayofmonth", ColumnWord::Day, Match::Part},
    HeaderWord{"tag", ColumnWord::Day, Match::Whole},
    HeaderWord{"jour", ColumnWord::Day, Match::Whole},
    HeaderWord{"dia", ColumnWord::Day, Match::Whole},
    HeaderWord{"giorno", ColumnWord::Day, Match::Whole},
    HeaderWord{"nap", ColumnWord::Day, Match::Whole},
};

// The plain letters of the Latin-1 letters U+00C0 to U+00FF, in lower case ('.' for none).
constexpr std::string_view kLatin1Letters =
    "aaaaaaaceeeeiiiidnooooo.ouuuuyts"
    "aaaaaaaceeeeiiiidnooooo.ouuuuyty";

char LowerLetter(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  if (c >= 'a' && c <= 'z') return static_cast<char>(c);
  return 0;
}

}  // namespace

std::string FoldedLetters(std::string_view name) {
  std::string letters;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    char plain = LowerLetter(c);
    if (c == 0xC3 && i + 1 < name.size()) {
      // UTF-8 of U+00C0 to U+00FF.
      const auto next = static_cast<unsigned char>(name[i + 1]);
      if (next >= 0x80 && next <= 0xBF) {
        plain = kLatin1Letters[next - 0x80];
        ++i;
      }
    } else if (c == 0xC5 && i + 1 < name.size()) {
      // The Hungarian double acute letters.
      const auto next = static_cast<unsigned char>(name[i + 1]);
      plain = next == 0x90 || next == 0x91 ? 'o' : next == 0xB0 || next == 0xB1 ? 'u' : 0;
      ++i;
    } else if (c >= 0xC0) {
      plain = kLatin1Letters[c - 0xC0];  // Windows-1252
    }
    if (plain != 0 && plain != '.') letters.push_back(plain);
  }
  return letters;
}

ColumnWord WordOf(std::string_view name) {
  const std::string letters = FoldedLetters(name);
  if (letters.empty()) return ColumnWord::None;
  const bool indexed = SplitIndexedName(name).index > 0;
  for (const HeaderWord& word : kHeaderWords) {
    const bool found = word.match == Match::Part ? letters.find(word.letters) != std::string::npos
                                                 : letters == word.letters;
    if (found && (word.match != Match::Indexed || indexed)) return word.kind;
  }
  return ColumnWord::None;
}

IndexedName SplitIndexedName(std::string_view name) {
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.remove_suffix(1);
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  if (digits == name.size() || name.size() - digits > 2) return {};
  IndexedName split{FoldedLetters(name.substr(0, digits)), 0};
  if (split.stem.empty()) {
    for (const char c : name.substr(0, digits)) {
      if (c != ' ' && c != '_' && c != '-' && c != '.') split.stem.push_back(c);
    }
  }
  for (const char c : name.substr(digits)) split.index = split.index * 10 + (c - '0');
  return split;
}

}  // namespace numira
