/*
 * Checks the text form of a ticket book: formatting it, reading it back, the problem and line
 * reported for damaged text, and the helpers for money and shares. Sample() builds the book that
 * RoundTrip formats and parses again; the other tests feed hand-written text to the parser. Valid
 * and damaged texts are also passed to CheckTicketsFileInvariants, which returns an empty string
 * when it has no complaint.
 */
#include "core/tickets_file.h"

#include <gtest/gtest.h>

#include "fuzz/tickets_file_invariants.h"

namespace numira {
namespace {

// The two tickets differ where the format has a choice. The comma in the first label forces
// quotes, and the eight numbers of the second widen the header to n8 while the first row simply
// ends after six. The second ticket leaves label, draws and share at their defaults, written as an
// empty field, 1 and 1.
TicketBook Sample() {
  TicketBook book;
  Ticket office;
  office.label = "Office, 3rd floor";
  office.numbers = {3, 15, 22, 31, 40, 49};
  office.firstDate = tk::daySerial(2026, 1, 3);
  office.draws = 4;
  office.shareNumerator = 1;
  office.shareDenominator = 12;
  Ticket system;
  system.numbers = {1, 2, 3, 4, 5, 6, 7, 8};
  system.firstDate = tk::daySerial(2026, 2, 7);
  book.tickets = {office, system};
  book.prizes.priceCents = 200;
  // A tier without an amount is written as "varies". Amounts are in cents, so 100000 becomes
  // 1000.00.
  book.prizes.tiers = {PrizeTier{6, false, std::nullopt}, PrizeTier{5, true, std::nullopt},
                       PrizeTier{5, false, 100000}, PrizeTier{3, false, 1000}};
  return book;
}

TEST(TicketsFile, RoundTrip) {
  const TicketBook book = Sample();
  const std::string text = FormatTicketsFile(book);
  EXPECT_EQ(text,
            "label,first_date,draws,share,n1,n2,n3,n4,n5,n6,n7,n8\n"
            "\"Office, 3rd floor\",2026-01-03,4,1/12,3,15,22,31,40,49\n"
            ",2026-02-07,1,1,1,2,3,4,5,6,7,8\n"
            "tier,prize\n"
            "price,2.00\n"
            "6,varies\n"
            "5+bonus,varies\n"
            "5,1000.00\n"
            "3,10.00\n");
  const TicketsRead read = ParseTicketsFile(text, tk::DateOrder::MonthDayYear);
  ASSERT_TRUE(read.ok()) << read.line << ": " << read.problem;
  EXPECT_EQ(CheckTicketsFileInvariants(text), "");
  EXPECT_EQ(read.tickets, book.tickets);
  EXPECT_EQ(read.prizes, book.prizes);
  EXPECT_EQ(TicketsFileName("/home/me/SAMPLE.LOT"), "/home/me/SAMPLE.TKT");
  // The dot in the folder name is no extension, so .TKT is appended instead of replacing
  // everything after "a.".
  EXPECT_EQ(TicketsFileName("a.b/NOEXT"), "a.b/NOEXT.TKT");
}

TEST(TicketsFile, ReadsATicketsCsvInOtherDateStyles) {
  const TicketsRead read = ParseTicketsFile(
      "Label,First_Date,Draws,n1,n2,n3,n4,n5,n6\r\n"
      "A,13/01/2026,2,49,1,2,3,4,5\r\n"
      "B,2026-01-20,,7,8,9,10,11,12\r\n",
      tk::DateOrder::DayMonthYear);
  ASSERT_TRUE(read.ok()) << read.problem;
  ASSERT_EQ(read.tickets.size(), 2u);
  EXPECT_EQ(read.tickets[0].firstDate, tk::daySerial(2026, 1, 13));
  // The row lists 49 first; the parser puts a ticket's numbers in ascending order. This file has
  // no share column, its header is in mixed case and its lines end in CRLF, all of which are
  // accepted.
  EXPECT_EQ(read.tickets[0].numbers, (std::vector<int16_t>{1, 2, 3, 4, 5, 49}));
  EXPECT_EQ(read.tickets[1].draws, 1);
  EXPECT_TRUE(IsTicketsHeader("label,first_date,draws,n1\n"));
  EXPECT_FALSE(IsTicketsHeader("date,n1,n2\n"));
}

TEST(TicketsFile, DamageIsReportedWithItsLine) {
  const std::string header = "label,first_date,draws,share,n1,n2,n3\n";
  const struct {
    std::string text;
    int line;
    const char* problem;
  } cases[] = {
      {"label,when,n1\n", 1, "column \"when\" is not one of"},
      {"label,draws\n", 1, "no first_date"},
      {header + "a,2026-01-03,1,1,1,2,3\nb,2026-02-30,1,1,1,2,3\n", 3, "\"2026-02-30\" is no date"},
      {header + "a,2026-01-03,0,1,1,2,3\n", 2, "\"0\" is no number of draws"},
      {header + "a,2026-01-03,1,2/1,1,2,3\n", 2, "\"2/1\" is no share"},
      {header + "a,2026-01-03,1,1,1,61,3\n", 2, "\"61\" is no number from 1 to 60"},
      {header + "a,2026-01-03,1,1,1,3,3\n", 2, "3 is in the ticket twice"},
      {header + "a,2026-01-03,1,1,,,\n", 2, "no numbers"},
      {header + "a,2026-01-03,1,1,1,2,3,4\n", 2, "more fields"},
      {header + "\"a,2026-01-03,1,1,1,2,3\n", 2, "never closed"},
      {header + "tier,prize\nprice,2.001\n", 3, "\"2.001\" is no price"},
      {header + "tier,prize\n5,lots\n", 3, "\"lots\" is no prize"},
      {header + "tier,prize\nfive,1.00\n", 3, "\"five\" is no tier"},
      {header + "tier,prize\n5,1.00\n5,2.00\n", 4, "5 is given twice"},
  };
  for (const auto& c : cases) {
    const TicketsRead read = ParseTicketsFile(c.text, tk::DateOrder::MonthDayYear);
    EXPECT_EQ(read.line, c.line) << c.text;
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.text << " -> " << read.problem;
    EXPECT_TRUE(read.tickets.empty());
    EXPECT_EQ(CheckTicketsFileInvariants(c.text), "") << c.text;
  }
  EXPECT_TRUE(ParseTicketsFile("", tk::DateOrder::MonthDayYear).ok());
}

TEST(TicketsFile, MoneyAndShares) {
  EXPECT_EQ(FormatMoney(123456789, true), "1,234,567.89");
  EXPECT_EQ(FormatMoney(5, false), "0.05");
  EXPECT_EQ(FormatMoney(-250, true), "-2.50");
  EXPECT_EQ(ReadMoney("2"), 200);
  EXPECT_EQ(ReadMoney("2.5"), 250);
  // Reading is stricter than writing: the grouping commas that FormatMoney can add are refused
  // here, so grouped output is for display and not for the file.
  for (const char* bad : {"", ".5", "2.", "-1", "1,000", "1e3", "99999999999999"}) {
    EXPECT_FALSE(ReadMoney(bad)) << bad;
  }
  Ticket t;
  EXPECT_TRUE(ReadShare("3/12", t));
  EXPECT_EQ(FormatShare(t), "1/4");
  EXPECT_TRUE(ReadShare("3/3", t));
  EXPECT_EQ(FormatShare(t), "1");
  EXPECT_TRUE(ReadShare("1", t));
  EXPECT_EQ(FormatShare(t), "1");
  // A share is more than 0 and at most 1, which rules out "0/3", "2" and "5/4" although they are
  // well formed.
  for (const char* bad : {"0/3", "2", "5/4", "1/", "/2", "1/0"})
    EXPECT_FALSE(ReadShare(bad, t)) << bad;
}

}  // namespace
}  // namespace numira
