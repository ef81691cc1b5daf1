/*
 * Turns a ticket book into CSV text and back. ParseTicketsFile splits the text into rows, lets
 * ReadHeader map the columns, then sends rows to ReadTicket until a "tier,prize" row switches the
 * rest to ReadPrizeRow. These helpers return "" on success or a description of the problem, and
 * the first problem ends the parse with its line. FormatTicketsFile writes what this reader
 * accepts, using the same money, share and tier name forms, so a change to one side needs the
 * matching change on the other.
 */
#include "core/tickets_file.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/csv_dates.h"
#include "core/csv_table.h"
#include "core/lottery_database.h"
#include "toolkit/text/cp437.h"

namespace numira {

namespace {

// The highest amount a prize or a price may be: far above any real one, far below overflow
// when spent and won are summed over every ticket and draw.
constexpr int64_t kMaxCents = int64_t{100'000'000'000};

// Only A to Z are changed, whatever the locale; bytes of UTF-8 sequences pass through as they are.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A field as CSV writes it: quoted when it holds a delimiter, a quote or a line break.
std::string CsvField(std::string_view text) {
  // Blanks around a field are dropped by the reader unless it is quoted.
  const bool plain = text.find_first_of(",\"\r\n") == std::string_view::npos &&
                     (text.empty() || (text.front() != ' ' && text.back() != ' '));
  if (plain) return std::string(text);
  // A quote inside the field is doubled, which is how CSV tells it from the closing one: 5" pool
  // becomes "5"" pool".
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::optional<int> WholeIn(std::string_view text, int low, int high) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12x" is refused, as are a leading blank or plus sign and
  // a value too large for int.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view field) {
  return "\"" + std::string(field) + "\"";
}

// The columns a header names.
struct Columns {
  // -1 means the header does not name the column; the same test lets ReadHeader refuse a column
  // named twice.
  int label = -1;
  int firstDate = -1;
  int draws = -1;
  int share = -1;
  int firstNumber = -1;  // n1; n2 ... follow it
  int numbers = 0;
};

std::string ReadHeader(const CsvTable& table, Columns& cols) {
  for (int c = 0; c < table.fieldCount(0); ++c) {
    const std::string name = Lower(table.field(0, c));
    if (name == "label" && cols.label < 0) {
      cols.label = c;
    } else if (name == "first_date" && cols.firstDate < 0) {
      cols.firstDate = c;
    } else if (name == "draws" && cols.draws < 0) {
      cols.draws = c;
    } else if (name == "share" && cols.share < 0) {
      cols.share = c;
    } else if (name == "n" + std::to_string(cols.numbers + 1) &&
               (cols.numbers == 0 || c == cols.firstNumber + cols.numbers)) {
      // Number columns must be n1, n2 and so on without a gap, since ReadTicket walks them as one
      // block. In n1,n2,draws,n3 the last stands at index 3 where 0 + 2 is expected, and is
      // refused.
      if (cols.numbers == 0) cols.firstNumber = c;
      ++cols.numbers;
    } else {
      return "column " + Quoted(table.field(0, c)) +
             " is not one of label, first_date, draws, share, n1, n2, ...";
    }
  }
  // Label, draws and share may be missing; a ticket then keeps the defaults of its struct.
  if (cols.firstDate < 0 || cols.numbers == 0) {
    return "the header names no first_date and n1 columns (label,first_date,draws,n1,n2,...)";
  }
  if (cols.numbers > kMaxTicketNumbers) {
    return "more than " + std::to_string(kMaxTicketNumbers) + " number columns";
  }
  return "";
}

std::string ReadTicket(const CsvTable& table, int row, const Columns& cols, tk::DateOrder order,
                       Ticket& ticket) {
  // One past the last number column. Other columns may stand to the right of the numbers, so the
  // row's limit is the maximum over all of them.
  const int width = cols.firstNumber + cols.numbers;
  const int columns =
      std::max({width, cols.label + 1, cols.firstDate + 1, cols.draws + 1, cols.share + 1});
  if (table.fieldCount(row) > columns) return "more fields than the header names";
  if (cols.label >= 0) ticket.label = tk::utf8ToCp437(table.field(row, cols.label));
  const std::string_view date = table.field(row, cols.firstDate);
  const std::optional<int32_t> day = ReadDate(date, order);
  if (!day) return Quoted(date) + " is no date (first_date)";
  ticket.firstDate = *day;
  // An empty field counts as not given and leaves the default of one draw; the share below is
  // treated the same way.
  if (cols.draws >= 0 && !table.field(row, cols.draws).empty()) {
    const std::optional<int> draws = WholeIn(table.field(row, cols.draws), 1, kMaxTicketDraws);
    if (!draws) {
      return Quoted(table.field(row, cols.draws)) + " is no number of draws from 1 to " +
             std::to_string(kMaxTicketDraws);
    }
    ticket.draws = static_cast<int16_t>(*draws);
  }
  if (cols.share >= 0 && !table.field(row, cols.share).empty() &&
      !ReadShare(table.field(row, cols.share), ticket)) {
    return Quoted(table.field(row, cols.share)) + " is no share (1, or a fraction such as 1/12)";
  }
  // Bit n is set once number n has been read, so a repeat shows as a bit already set. This holds
  // only while kMaxNumber is below 64.
  uint64_t seen = 0;
  for (int c = cols.firstNumber; c < width; ++c) {
    const std::string_view field = table.field(row, c);
    // A ticket may have fewer numbers than the header has columns; the unused fields are skipped.
    if (field.empty()) continue;
    const std::optional<int> n = WholeIn(field, 1, kMaxNumber);
    if (!n) return Quoted(field) + " is no number from 1 to " + std::to_string(kMaxNumber);
    if (seen & (uint64_t{1} << *n)) return std::to_string(*n) + " is in the ticket twice";
    seen |= uint64_t{1} << *n;
    ticket.numbers.push_back(static_cast<int16_t>(*n));
  }
  if (ticket.numbers.empty()) return "the ticket has no numbers";
  // Ticket keeps its numbers ascending, and its equality compares them in order: 7,3 and 3,7 must
  // come out as the same ticket.
  std::sort(ticket.numbers.begin(), ticket.numbers.end());
  return "";
}

std::string ReadPrizeRow(const CsvTable& table, int row, PrizeTable& prizes, bool& pricedYet) {
  if (table.fieldCount(row) > 2) return "a prize line has two fields, the tier and its prize";
  const std::string name = Lower(table.field(row, 0));
  const std::string_view value = table.field(row, 1);
  if (name == "price") {
    const std::optional<int64_t> cents = ReadMoney(value);
    if (!cents || pricedYet) {
      return pricedYet ? "the price is given twice" : Quoted(value) + " is no price";
    }
    prizes.priceCents = *cents;
    pricedYet = true;
    return "";
  }
  PrizeTier tier;
  std::string_view count = name;
  // The suffix is 6 characters long: "5+bonus" leaves "5" as the match count. The name was lowered
  // before, so case does not matter.
  if (count.ends_with("+bonus")) {
    tier.bonus = true;
    count.remove_suffix(6);
  }
  const std::optional<int> matches = WholeIn(count, 0, kMaxTicketNumbers);
  if (!matches) {
    return Quoted(table.field(row, 0)) + " is no tier (a match count such as 5, or 5+bonus)";
  }
  tier.matches = static_cast<int16_t>(*matches);
  // For "varies" the amount stays nullopt, which is different from a prize of 0.00.
  if (Lower(value) != "varies") {
    tier.cents = ReadMoney(value);
    if (!tier.cents) return Quoted(value) + " is no prize (an amount such as 10.00, or varies)";
  }
  // A tier is identified by its count together with the bonus flag, so 5 and 5+bonus can stand
  // side by side while a second 5 is refused.
  for (const PrizeTier& other : prizes.tiers) {
    if (other.matches == tier.matches && other.bonus == tier.bonus) {
      return "the tier " + TierName(tier) + " is given twice";
    }
  }
  prizes.tiers.push_back(tier);
  return "";
}

}  // namespace

// A dot counts as the start of an extension only after the last slash: "a.b/GAME" becomes
// "a.b/GAME.TKT", while "a.b/GAME.LOT" loses its extension first.
std::string TicketsFileName(std::string_view lotFileName) {
  const size_t slash = lotFileName.rfind('/');
  const size_t dot = lotFileName.rfind('.');
  const bool hasExtension =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  return std::string(hasExtension ? lotFileName.substr(0, dot) : lotFileName) + ".TKT";
}

std::string FormatTicketsFile(const TicketBook& book) {
  // Starts at 1 so that the header names n1 even without tickets; ReadHeader refuses a header that
  // lacks it.
  size_t most = 1;
  for (const Ticket& t : book.tickets) most = std::max(most, t.numbers.size());
  std::string out = "label,first_date,draws,share";
  for (size_t n = 1; n <= most; ++n) out += ",n" + std::to_string(n);
  out += '\n';
  for (const Ticket& t : book.tickets) {
    out += CsvField(tk::cp437ToUtf8(t.label)) + ',' + tk::formatDate(t.firstDate, "YYYY-MM-DD") +
           ',' + std::to_string(t.draws) + ',' + FormatShare(t);
    // Shorter tickets simply end early; their rows are not padded to the width of the header.
    for (const int16_t n : t.numbers) out += ',' + std::to_string(n);
    out += '\n';
  }
  const PrizeTable& prizes = book.prizes;
  // With no price and no tiers the whole section is left out, and reading the file back gives the
  // default prize table.
  if (prizes.priceCents != 0 || !prizes.tiers.empty()) {
    out += "tier,prize\n";
    out += "price," + FormatMoney(prizes.priceCents, false) + '\n';
    for (const PrizeTier& tier : prizes.tiers) {
      out +=
          TierName(tier) + ',' + (tier.cents ? FormatMoney(*tier.cents, false) : "varies") + '\n';
    }
  }
  return out;
}

TicketsRead ParseTicketsFile(std::string_view text, tk::DateOrder order) {
  TicketsRead read;
  const CsvTable table = SplitCsv(text, ',');
  // Drops all that was read before the problem, so a caller gets either the full content or none
  // of it, together with the line and the reason.
  const auto fail = [&](int line, std::string problem) {
    read.tickets.clear();
    read.prizes = PrizeTable{};
    read.line = line;
    read.problem = std::move(problem);
    return read;
  };
  if (table.unclosedQuoteLine() != 0) {
    return fail(table.unclosedQuoteLine(), "a quote opens here and is never closed");
  }
  // A text without rows is valid and gives an empty book, not an error.
  if (table.rowCount() == 0) return read;
  Columns cols;
  if (std::string problem = ReadHeader(table, cols); !problem.empty()) {
    return fail(table.line(0), problem);
  }
  bool prizesYet = false;
  bool pricedYet = false;
  for (int row = 1; row < table.rowCount(); ++row) {
    // Looked for only until it is found: tickets come first, and after this row each remaining row
    // is taken as a prize line.
    if (!prizesYet && Lower(table.field(row, 0)) == "tier" &&
        Lower(table.field(row, 1)) == "prize" && table.fieldCount(row) == 2) {
      prizesYet = true;
      continue;
    }
    std::string problem;
    if (prizesYet) {
      problem = ReadPrizeRow(table, row, read.prizes, pricedYet);
    } else {
      Ticket ticket;
      problem = ReadTicket(table, row, cols, order, ticket);
      if (problem.empty()) read.tickets.push_back(std::move(ticket));
    }
    if (!problem.empty()) return fail(table.line(row), problem);
  }
  // Highest tier first, a bonus tier above the plain one of its count.
  std::stable_sort(read.prizes.tiers.begin(), read.prizes.tiers.end(),
                   [](const PrizeTier& a, const PrizeTier& b) {
                     return a.matches != b.matches ? a.matches > b.matches : a.bonus > b.bonus;
                   });
  return read;
}

// Looser than ReadHeader: it asks only for the two names and ignores other columns, so a text
// accepted here can still be refused by ParseTicketsFile with a precise message.
bool IsTicketsHeader(std::string_view text) {
  const CsvTable table = SplitCsv(text, ',', 1);
  if (table.rowCount() == 0) return false;
  bool date = false;
  bool first = false;
  for (int c = 0; c < table.fieldCount(0); ++c) {
    const std::string name = Lower(table.field(0, c));
    date = date || name == "first_date";
    first = first || name == "n1";
  }
  return date && first;
}

std::string FormatMoney(int64_t cents, bool grouped) {
  const bool negative = cents < 0;
  // Negating in unsigned arithmetic also works for the lowest int64_t value, whose negation does
  // not fit in the signed type.
  const uint64_t magnitude =
      negative ? uint64_t(0) - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  std::string whole = std::to_string(magnitude / 100);
  if (grouped) {
    // Works from the right, so an inserted comma does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567. The loop stops before position 0, so 567 gets no
    // leading comma.
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) {
      whole.insert(static_cast<size_t>(at), ",");
    }
  }
  const uint64_t part = magnitude % 100;
  return (negative ? "-" : "") + whole + '.' + static_cast<char>('0' + part / 10) +
         static_cast<char>('0' + part % 10);
}

// Without a point, substr(0, npos) gives the entire text as the whole part. Signs, grouping
// commas, "2." and ".50" are refused, so text that FormatMoney grouped, such as 1,000.00, cannot
// be read back.
std::optional<int64_t> ReadMoney(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // At most 12 digits before the point keep the sum below overflow even after the factor of 100;
  // the real ceiling is tested at the end.
  if (whole.empty() || whole.size() > 12 || !digits(whole) || decimals.size() > 2 ||
      !digits(decimals) || (point != std::string_view::npos && decimals.empty())) {
    return std::nullopt;
  }
  int64_t cents = 0;
  for (const char c : whole) cents = cents * 10 + (c - '0');
  cents *= 100;
  // The first decimal counts tens of cents: "2.5" gives 200 + 50 = 250.
  if (!decimals.empty()) cents += (decimals[0] - '0') * 10;
  if (decimals.size() == 2) cents += decimals[1] - '0';
  if (cents > kMaxCents) return std::nullopt;
  return cents;
}

std::string FormatShare(const Ticket& ticket) {
  // Any equal pair is a whole ticket, and ReadShare turns "1" back into 1/1.
  if (ticket.shareNumerator == ticket.shareDenominator) return "1";
  return std::to_string(ticket.shareNumerator) + '/' + std::to_string(ticket.shareDenominator);
}

bool ReadShare(std::string_view text, Ticket& ticket) {
  const size_t slash = text.find('/');
  const std::optional<int> top = WholeIn(text.substr(0, slash), 1, kMaxShareDenominator);
  // A text without a slash uses its number for both parts, and the test below then lets only 1
  // through; "2" is refused, as is 3/2. The ticket is left untouched on refusal.
  const std::optional<int> bottom = slash == std::string_view::npos
                                        ? top
                                        : WholeIn(text.substr(slash + 1), 1, kMaxShareDenominator);
  if (!top || !bottom || *top > *bottom || (slash == std::string_view::npos && *top != 1)) {
    return false;
  }
  // Kept in lowest terms: 3/12 is the share 1/4 is, and 3/3 a whole ticket.
  int a = *top;
  int b = *bottom;
  // Euclid's algorithm leaves the greatest common divisor in a: 8 and 12 go to 12 and 8, then 8
  // and 4, then 4 and 0, so 8/12 is kept as 2/3. Both parts are at least 1, so the divisor is
  // never 0.
  while (b != 0) {
    const int r = a % b;
    a = b;
    b = r;
  }
  ticket.shareNumerator = static_cast<int16_t>(*top / a);
  ticket.shareDenominator = static_cast<int16_t>(*bottom / a);
  return true;
}

// This is the form ReadPrizeRow parses, so a tier written to the file reads back as the same one.
std::string TierName(const PrizeTier& tier) {
  return std::to_string(tier.matches) + (tier.bonus ? "+bonus" : "");
}

}  // namespace numira
